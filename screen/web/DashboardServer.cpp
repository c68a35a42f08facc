// Boost.Beast over Boost.Asio, on one thread with one io_context: every handler runs on
// that thread, so the server's own state needs no lock; only the message slot, the
// counters and the failure log are shared with the panel's thread.
#include "screen/web/DashboardServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <thread>
#include <utility>

#include "screen/web/ApiQuery.h"
#include "screen/web/HistoryEndpoints.h"
#include "screen/web/LatestMessage.h"

namespace telvane {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Request = http::request<http::empty_body>;

namespace {

constexpr std::string_view kSocketPath = "/ws";
constexpr std::string_view kServerName = "TelvaneScreen";
constexpr std::size_t kMaxFailuresKept = 16;
// The page's own files and the socket to the same host; nothing else may load.
constexpr std::string_view kContentPolicy =
    "default-src 'self'; connect-src 'self' ws: wss:; img-src 'self'; frame-ancestors 'none'";

// Counts one open connection for as long as it lives, whichever object holds it.
class ConnectionTicket {
public:
    explicit ConnectionTicket(std::atomic<std::size_t>& count) : count_(&count) { ++*count_; }
    ConnectionTicket(ConnectionTicket&& other) noexcept : count_(std::exchange(other.count_, nullptr)) {}
    ConnectionTicket& operator=(ConnectionTicket&&) = delete;
    ~ConnectionTicket() {
        if (count_) --*count_;
    }

private:
    std::atomic<std::size_t>* count_;
};

std::string_view PathOf(beast::string_view target) {
    const std::string_view whole(target.data(), target.size());
    return whole.substr(0, whole.find('?'));
}

bool SameText(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// A browser names the page that opens a socket; only our own page may read the panel,
// not a script of some other site that the phone happens to show.
bool FromOwnPage(const Request& request) {
    const auto origin = request.find(http::field::origin);
    if (origin == request.end()) return true;  // not a browser
    const auto host = request.find(http::field::host);
    if (host == request.end()) return false;
    const std::string expected = "http://" + std::string(host->value());
    return SameText(std::string_view(origin->value().data(), origin->value().size()), expected);
}

SocketFailure FailureKind(const beast::error_code& ec) {
    if (ec == asio::error::access_denied) return SocketFailure::PermissionDenied;
    if (ec == asio::error::address_in_use) return SocketFailure::AddressInUse;
    return SocketFailure::Other;
}

}  // namespace

class Page;

class DashboardServer::Impl {
public:
    Impl(DashboardServer& owner, const std::vector<PageFile>& files, const DashboardLimits& limits,
         std::filesystem::path sessionFile)
        : owner_(owner), files_(files), limits_(limits), history_(std::move(sessionFile)) {}

    ~Impl() {
        ioc_.stop();
        if (thread_.joinable()) thread_.join();
    }

    std::optional<ListenFailure> Listen(std::string_view host, std::uint16_t port);
    void StartThread() {
        thread_ = std::thread([this] { Run(); });
    }
    std::uint16_t port() const { return port_; }
    std::size_t pageCount() const { return pages_.load(); }

    void Publish(std::string message) {
        if (slot_.Put(std::move(message))) asio::post(ioc_, [this] { Fanout(); });
    }

    // For the connections, on the server's thread.
    const DashboardLimits& limits() const { return limits_; }
    const PageFile* FindFile(std::string_view path) const {
        const auto found = std::find_if(files_.begin(), files_.end(), [&](const PageFile& f) { return f.path == path; });
        return found == files_.end() ? nullptr : &*found;
    }
    std::shared_ptr<const PageFile> FindDocument(std::string_view path) const { return owner_.FindDocument(path); }
    ConnectionTicket NewPageTicket() { return ConnectionTicket(pages_); }
    ApiAnswer AnswerApi(std::string_view target) {
        if (SplitTarget(target).path == "/api/texts") return {200, "application/json; charset=utf-8", owner_.PageTexts(), {}};
        return history_.Answer(target, owner_.imperialPages_);
    }
    void AddPage(const std::shared_ptr<Page>& page);
    void RemovePage(const Page* page);

private:
    void Run() {
        // A handler's exception ends run(); the server reports it and carries on.
        for (;;) {
            try {
                ioc_.run();
                return;
            } catch (...) {
                owner_.NoteFailure("DashboardServer");
            }
        }
    }
    void Accept();
    void OnAccept(const beast::error_code& ec, tcp::socket socket);
    void Fanout();

    DashboardServer& owner_;
    const std::vector<PageFile>& files_;
    const DashboardLimits& limits_;
    // Declared before the io_context: connections that its handlers still hold end
    // with it, and count themselves out on the way.
    std::atomic<std::size_t> connections_{0};
    std::atomic<std::size_t> pages_{0};
    LatestMessage slot_;
    std::uint16_t port_ = 0;
    HistoryEndpoints history_;  // used on the server's thread only

    asio::io_context ioc_{1};
    tcp::acceptor acceptor_{ioc_};
    asio::steady_timer acceptPause_{ioc_};
    std::vector<std::shared_ptr<Page>> open_;  // pages whose socket is open
    LatestMessage::Message current_;           // what a page that opens now gets first
    std::thread thread_;
};

// One page with its socket open: every message goes out whole, one at a time; while one
// is on its way, only the newest of those that come after it waits.
class Page : public std::enable_shared_from_this<Page> {
public:
    Page(DashboardServer::Impl& server, beast::tcp_stream stream, ConnectionTicket ticket)
        : server_(server), ws_(std::move(stream)), ticket_(std::move(ticket)), sendDeadline_(ws_.get_executor()),
          incoming_(server.limits().maxPageMessage) {}

    void Open(Request request) {
        const DashboardLimits& limits = server_.limits();
        websocket::stream_base::timeout timeouts{};
        timeouts.handshake_timeout = limits.requestDeadline;
        timeouts.idle_timeout = limits.idleLimit;
        timeouts.keep_alive_pings = true;
        beast::get_lowest_layer(ws_).expires_never();  // the socket's own timeouts from here on
        ws_.set_option(timeouts);
        ws_.set_option(websocket::stream_base::decorator(
            [](websocket::response_type& response) { response.set(http::field::server, kServerName); }));
        ws_.read_message_max(server_.limits().maxPageMessage);
        ws_.text(true);
        ws_.async_accept(request, [self = shared_from_this()](const beast::error_code& ec) {
            if (ec) return;
            self->pageTicket_.emplace(self->server_.NewPageTicket());
            self->server_.AddPage(self);
            self->Read();
        });
    }

    void Offer(const LatestMessage::Message& message) {
        if (sending_) {
            waiting_ = message;
        } else {
            Send(message);
        }
    }

    void Drop() {
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

private:
    // Whatever a page sends is read and thrown away: the socket must be read for its
    // pings and its close to be answered.
    void Read() {
        ws_.async_read(incoming_, [self = shared_from_this()](const beast::error_code& ec, std::size_t) {
            if (ec) {
                self->server_.RemovePage(self.get());
                self->Drop();
                return;
            }
            self->incoming_.consume(self->incoming_.size());
            self->Read();
        });
    }

    void Send(const LatestMessage::Message& message) {
        sending_ = message;
        const std::uint64_t send = ++sends_;
        sendDeadline_.expires_after(server_.limits().sendDeadline);
        sendDeadline_.async_wait([self = shared_from_this(), send](const beast::error_code& ec) {
            // A page that takes no data is dropped; a deadline that fired just as its
            // send completed is no longer this send's.
            if (!ec && self->sends_ == send && self->sending_) self->Drop();
        });
        ws_.async_write(asio::buffer(*sending_), [self = shared_from_this()](const beast::error_code& ec, std::size_t) {
            self->sendDeadline_.cancel();
            self->sending_.reset();
            if (ec) {
                self->Drop();
                return;
            }
            if (self->waiting_) self->Send(std::exchange(self->waiting_, nullptr));
        });
    }

    DashboardServer::Impl& server_;
    websocket::stream<beast::tcp_stream> ws_;
    ConnectionTicket ticket_;
    std::optional<ConnectionTicket> pageTicket_;
    asio::steady_timer sendDeadline_;
    beast::flat_buffer incoming_;
    LatestMessage::Message sending_;
    LatestMessage::Message waiting_;
    std::uint64_t sends_ = 0;
};

// A connection before it becomes a page: plain requests for the page's files, one after
// another, each within the request deadline, until the browser opens the socket.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    HttpConnection(DashboardServer::Impl& server, tcp::socket socket, ConnectionTicket ticket)
        : server_(server),
          stream_(std::move(socket)),
          ticket_(std::move(ticket)),
          buffer_(server.limits().maxRequestBytes + 1024) {}

    void Read() {
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(server_.limits().maxRequestBytes));
        stream_.expires_after(server_.limits().requestDeadline);
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](const beast::error_code& ec, std::size_t) { self->OnRequest(ec); });
    }

private:
    void OnRequest(const beast::error_code& ec) {
        if (ec == http::error::header_limit || ec == http::error::buffer_overflow) {
            return Answer(http::status::request_header_fields_too_large, false);
        }
        if (ec == http::error::unexpected_body || ec == http::error::body_limit) {
            return Answer(http::status::payload_too_large, false);
        }
        if (ec) return Close();
        Request request = parser_->release();
        const std::string_view path = PathOf(request.target());
        if (websocket::is_upgrade(request)) {
            if (path != kSocketPath) return Answer(http::status::not_found, false);
            if (!FromOwnPage(request)) return Answer(http::status::forbidden, false);
            auto page = std::make_shared<Page>(server_, std::move(stream_), std::move(ticket_));
            return page->Open(std::move(request));
        }
        if (request.method() != http::verb::get) return Answer(http::status::method_not_allowed, request.keep_alive());
        const std::string_view target(request.target().data(), request.target().size());
        // A document stays with the connection until its answer is written, however soon it is replaced.
        document_ = server_.FindDocument(path);
        if (!document_ && IsApiTarget(target)) return ServeApi(server_.AnswerApi(target), request.keep_alive());
        const PageFile* file = document_ ? document_.get() : server_.FindFile(path);
        if (file == nullptr) return Answer(http::status::not_found, request.keep_alive());
        Serve(*file, request.keep_alive());
    }

    void Prepare(http::status status, bool keepAlive) {
        response_.emplace(status, 11);
        response_->set(http::field::server, kServerName);
        response_->set(http::field::cache_control, "no-store");
        response_->set("X-Content-Type-Options", "nosniff");
        response_->set("Content-Security-Policy", kContentPolicy);
        response_->set("Referrer-Policy", "no-referrer");
        response_->keep_alive(keepAlive);
    }

    void Serve(const PageFile& file, bool keepAlive) {
        Prepare(http::status::ok, keepAlive);
        response_->set(http::field::content_type, file.contentType);
        response_->body() = http::span_body<const char>::value_type(file.body.data(), file.body.size());
        Write();
    }

    void ServeApi(ApiAnswer answer, bool keepAlive) {
        Prepare(static_cast<http::status>(answer.status), keepAlive);
        response_->set(http::field::content_type, answer.contentType);
        if (!answer.fileName.empty()) {
            response_->set(http::field::content_disposition, "attachment; filename=\"" + answer.fileName + "\"");
        }
        apiBody_ = std::move(answer.body);
        response_->body() = http::span_body<const char>::value_type(apiBody_.data(), apiBody_.size());
        Write();
    }

    void Answer(http::status status, bool keepAlive) {
        Prepare(status, keepAlive);
        if (status == http::status::method_not_allowed) response_->set(http::field::allow, "GET");
        response_->body() = {};
        Write();
    }

    void Write() {
        response_->prepare_payload();
        stream_.expires_after(server_.limits().requestDeadline);
        http::async_write(stream_, *response_, [self = shared_from_this()](const beast::error_code& ec, std::size_t) {
            if (ec || !self->response_->keep_alive()) return self->Close();
            self->Read();
        });
    }

    void Close() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream_.close();
    }

    DashboardServer::Impl& server_;
    beast::tcp_stream stream_;
    ConnectionTicket ticket_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::empty_body>> parser_;
    std::optional<http::response<http::span_body<const char>>> response_;
    std::string apiBody_;  // what an endpoint's response points at while it is written
    std::shared_ptr<const PageFile> document_;
};

std::optional<ListenFailure> DashboardServer::Impl::Listen(std::string_view host, std::uint16_t port) {
    beast::error_code ec;
    const asio::ip::address address = asio::ip::make_address(std::string(host), ec);
    if (ec) return ListenFailure{SocketFailure::Other, "\"" + std::string(host) + "\": " + ec.message()};
    const tcp::endpoint endpoint(address, port);
    acceptor_.open(endpoint.protocol(), ec);
#ifndef _WIN32
    // A panel started again rebinds at once; on Windows the same option would let a
    // second program take a port in use.
    if (!ec) acceptor_.set_option(asio::socket_base::reuse_address(true), ec);
#endif
    if (!ec) acceptor_.bind(endpoint, ec);
    if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) return ListenFailure{FailureKind(ec), ec.message()};
    port_ = acceptor_.local_endpoint().port();
    Accept();
    return std::nullopt;
}

void DashboardServer::Impl::Accept() {
    acceptor_.async_accept([this](const beast::error_code& ec, tcp::socket socket) { OnAccept(ec, std::move(socket)); });
}

void DashboardServer::Impl::OnAccept(const beast::error_code& ec, tcp::socket socket) {
    if (ec == asio::error::operation_aborted) return;
    if (ec) {
        // Out of descriptors, say: try again shortly rather than spin.
        acceptPause_.expires_after(std::chrono::milliseconds(100));
        acceptPause_.async_wait([this](const beast::error_code& waited) {
            if (!waited) Accept();
        });
        return;
    }
    if (connections_.load() >= limits_.maxConnections) {
        beast::error_code ignored;
        socket.close(ignored);
    } else {
        beast::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        socket.set_option(asio::socket_base::send_buffer_size(limits_.sendBufferBytes), ignored);
        std::make_shared<HttpConnection>(*this, std::move(socket), ConnectionTicket(connections_))->Read();
    }
    Accept();
}

void DashboardServer::Impl::AddPage(const std::shared_ptr<Page>& page) {
    open_.push_back(page);
    if (current_) page->Offer(current_);
}

void DashboardServer::Impl::RemovePage(const Page* page) {
    std::erase_if(open_, [page](const std::shared_ptr<Page>& p) { return p.get() == page; });
    // With nobody watching, the last message grows old: the next page waits for a fresh one.
    if (open_.empty()) current_.reset();
}

void DashboardServer::Impl::Fanout() {
    LatestMessage::Message message = slot_.Take();
    if (!message) return;
    current_ = message;
    for (const auto& page : open_) page->Offer(message);
}

DashboardServer::DashboardServer(std::vector<PageFile> files, DashboardLimits limits)
    : files_(std::move(files)), limits_(limits) {}

DashboardServer::~DashboardServer() { Stop(); }

std::optional<ListenFailure> DashboardServer::Start(std::string_view host, std::uint16_t port,
                                                   std::filesystem::path sessionFile) {
    Stop();
    auto impl = std::make_unique<Impl>(*this, files_, limits_, std::move(sessionFile));
    if (auto failure = impl->Listen(host, port)) return failure;
    impl->StartThread();
    impl_ = std::move(impl);
    return std::nullopt;
}

void DashboardServer::Stop() { impl_.reset(); }

std::uint16_t DashboardServer::port() const { return impl_ ? impl_->port() : 0; }

std::size_t DashboardServer::pageCount() const { return impl_ ? impl_->pageCount() : 0; }

void DashboardServer::Publish(std::string message) {
    if (impl_) impl_->Publish(std::move(message));
}

void DashboardServer::SetDocument(const std::string& path, std::string contentType, std::string body) {
    auto document = std::make_shared<const PageFile>(PageFile{path, std::move(contentType), std::move(body)});
    const std::lock_guard lock(documentsMutex_);
    for (auto& held : documents_) {
        if (held->path == path) {
            held = std::move(document);
            return;
        }
    }
    documents_.push_back(std::move(document));
}

std::shared_ptr<const PageFile> DashboardServer::FindDocument(std::string_view path) const {
    const std::lock_guard lock(documentsMutex_);
    for (const auto& held : documents_) {
        if (held->path == path) return held;
    }
    return nullptr;
}

void DashboardServer::NoteFailure(std::string_view name) {
    const std::lock_guard lock(failuresMutex_);
    if (failures_.size() < kMaxFailuresKept) failures_.emplace_back(name);
}

void DashboardServer::SetPageTexts(std::string json) {
    const std::lock_guard lock(textsMutex_);
    pageTexts_ = std::move(json);
}

std::string DashboardServer::PageTexts() {
    const std::lock_guard lock(textsMutex_);
    return pageTexts_;
}

std::vector<std::string> DashboardServer::TakeFailures() {
    const std::lock_guard lock(failuresMutex_);
    return std::exchange(failures_, {});
}

}  // namespace telvane
