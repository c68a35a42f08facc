#include "tests/support/WebPeers.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <cctype>
#include <functional>
#include <thread>

namespace telvane::testing {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// Runs `start`, which starts one asynchronous operation on `ioc` and calls its argument
// when done; false when it did not finish within `within`. An operation given up is
// cancelled and run to its end here, so that no handler outlives what it refers to.
bool RunOne(asio::io_context& ioc, const std::function<void(std::function<void()>)>& start,
            std::chrono::milliseconds within, const std::function<void()>& cancel) {
    bool done = false;
    start([&done] { done = true; });
    ioc.restart();
    const auto until = std::chrono::steady_clock::now() + within;
    while (!done && std::chrono::steady_clock::now() < until) ioc.run_one_for(std::chrono::milliseconds(20));
    if (done) return true;
    cancel();
    while (!done) ioc.run_one();
    return false;
}

const auto kLoopback = asio::ip::make_address("127.0.0.1");

}  // namespace

struct HttpPeer::Impl {
    asio::io_context ioc;
    tcp::socket socket{ioc};
    beast::flat_buffer buffer;

    void Close() {
        beast::error_code ignored;
        socket.close(ignored);
    }
};

HttpPeer::HttpPeer(std::uint16_t port) : impl_(std::make_unique<Impl>()) { impl_->socket.connect({kLoopback, port}); }

HttpPeer::~HttpPeer() = default;

void HttpPeer::Send(const std::string& raw) {
    beast::error_code ignored;
    asio::write(impl_->socket, asio::buffer(raw), ignored);
}

std::optional<HttpAnswer> HttpPeer::Response() {
    http::response<http::string_body> response;
    beast::error_code ec;
    const bool done = RunOne(
        impl_->ioc,
        [&](auto finished) {
            http::async_read(impl_->socket, impl_->buffer, response, [&ec, finished](beast::error_code e, std::size_t) {
                ec = e;
                finished();
            });
        },
        kPeerWait, [this] { impl_->Close(); });
    if (!done || ec) return std::nullopt;
    HttpAnswer answer{response.result_int(), {}, response.body()};
    for (const auto& field : response) {
        std::string name(field.name_string());
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        answer.headers[name] = std::string(field.value());
    }
    return answer;
}

bool HttpPeer::ClosedByServer() {
    char byte = 0;
    for (;;) {
        beast::error_code ec;
        const bool done = RunOne(
            impl_->ioc,
            [&](auto finished) {
                impl_->socket.async_read_some(asio::buffer(&byte, 1), [&ec, finished](beast::error_code e, std::size_t) {
                    ec = e;
                    finished();
                });
            },
            kPeerWait, [this] { impl_->Close(); });
        if (!done) return false;
        if (ec) return ec == asio::error::eof || ec == asio::error::connection_reset;
    }
}

std::string GetRequest(const std::string& target, const std::string& extraLines) {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraLines + "\r\n";
}

struct PageClient::Impl {
    asio::io_context ioc;
    websocket::stream<beast::tcp_stream> ws{ioc};
    // One read at a time, kept across calls to Next: a wait that ends first leaves it
    // outstanding for the next call instead of breaking the stream.
    beast::flat_buffer incoming;
    bool reading = false;
    bool arrived = false;
    beast::error_code readError;

    ~Impl() {
        Close();
        ioc.restart();
        ioc.run();  // the outstanding handlers end here, while what they refer to lives
    }
    void Close() { beast::get_lowest_layer(ws).close(); }
};

PageClient::PageClient(std::uint16_t port, int receiveBuffer) : impl_(std::make_unique<Impl>()) {
    tcp::socket& socket = beast::get_lowest_layer(impl_->ws).socket();
    socket.open(tcp::v4());
    if (receiveBuffer > 0) socket.set_option(asio::socket_base::receive_buffer_size(receiveBuffer));
    socket.connect({kLoopback, port});
}

PageClient::~PageClient() = default;

bool PageClient::Open(const std::string& origin) {
    impl_->ws.set_option(websocket::stream_base::decorator([origin](websocket::request_type& request) {
        if (!origin.empty()) request.set(http::field::origin, origin);
    }));
    beast::error_code ec;
    const bool done = RunOne(
        impl_->ioc,
        [&](auto finished) {
            impl_->ws.async_handshake("127.0.0.1", "/ws", [&ec, finished](beast::error_code e) {
                ec = e;
                finished();
            });
        },
        kPeerWait, [this] { impl_->Close(); });
    return done && !ec;
}

std::optional<std::string> PageClient::Next(std::chrono::milliseconds within) {
    Impl& i = *impl_;
    if (!i.reading && !i.arrived) {
        i.reading = true;
        i.ws.async_read(i.incoming, [&i](beast::error_code e, std::size_t) {
            i.readError = e;
            i.reading = false;
            i.arrived = true;
        });
    }
    i.ioc.restart();
    const auto until = std::chrono::steady_clock::now() + within;
    while (!i.arrived && std::chrono::steady_clock::now() < until) i.ioc.run_one_for(std::chrono::milliseconds(20));
    if (!i.arrived) return std::nullopt;
    i.arrived = false;
    if (i.readError) return std::nullopt;
    std::string message = beast::buffers_to_string(i.incoming.data());
    i.incoming.consume(i.incoming.size());
    return message;
}

bool PageClient::ReadUntil(const std::string& wanted, std::vector<std::string>* seen) {
    while (const auto message = Next()) {
        if (seen) seen->push_back(*message);
        if (*message == wanted) return true;
    }
    return false;
}

void PageClient::Say(const std::string& text) {
    RunOne(
        impl_->ioc,
        [&](auto finished) {
            impl_->ws.async_write(asio::buffer(text), [finished](beast::error_code, std::size_t) { finished(); });
        },
        kPeerWait, [this] { impl_->Close(); });
}

std::unique_ptr<PageClient> OpenPageWhenListening(std::uint16_t port, std::chrono::milliseconds within) {
    const auto until = std::chrono::steady_clock::now() + within;
    do {
        try {
            auto page = std::make_unique<PageClient>(port);
            if (page->Open()) return page;
        } catch (const std::exception&) {
            // refused: not listening yet
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < until);
    return nullptr;
}

}  // namespace telvane::testing
