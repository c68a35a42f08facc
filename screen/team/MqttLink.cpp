#include "screen/team/MqttLink.h"

#include <mosquitto.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>

#include "screen/team/SystemTrust.h"
#include "screen/team/ConnectionWait.h"
#include "screen/team/PendingLookup.h"
#include "screen/team/TeamMessages.h"

namespace telvane {
namespace {

using namespace std::chrono_literals;

constexpr auto kFirstRetry = 500ms;
constexpr auto kLastRetry = 10s;
constexpr int kLoopMs = 50;  // how long one turn of the loop waits on the socket
constexpr auto kFarewellWait = 1s;
// From the start of the connection, the name found, to the broker's answer to CONNECT:
// beyond it the broker counts as not answering, as when the system's own connect timeout
// (minutes) ran out.
constexpr auto kConnectTimeout = 10s;

void InitLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { mosquitto_lib_init(); });
}

// libmosquitto sets up OpenSSL for TLS on a client's first TLS connection, behind a flag it
// checks without a lock: two links connecting at once on their own threads both set it
// up, and one of its OpenSSL objects is lost. So the links take turns to connect with TLS.
std::mutex& TlsConnectTurn() {
    static std::mutex turn;
    return turn;
}

// Starts the connection without waiting for it. libmosquitto looks the name up once more,
// blocking, a moment after the same name was found (Session::AwaitName): a caching
// resolver (Windows' DNS client, systemd-resolved) answers at once; without one, a server
// that stops answering after the first lookup holds this, and so a Stop, until the
// system's resolver gives up. It is given the name, not the address found, because its
// TLS sends the name it was given (SNI) and checks the broker's certificate against it.
int StartConnecting(mosquitto* mosq, const MqttOptions& o) {
    std::unique_lock<std::mutex> turn;
    if (o.tls) turn = std::unique_lock(TlsConnectTurn());
    return mosquitto_connect_async(mosq, o.host.c_str(), o.port, o.keepAliveSeconds);
}

// A failure of mosquitto_connect or mosquitto_loop; `wasConnected` tells a lost
// connection from one never made.
LinkStatus StatusOf(int rc, int error, bool wasConnected) {
    switch (rc) {
    case MOSQ_ERR_EAI: return LinkStatus::UnknownHost;
    case MOSQ_ERR_TLS:
    case MOSQ_ERR_TLS_HANDSHAKE: return LinkStatus::BadCertificate;
    case MOSQ_ERR_ERRNO:
        if (wasConnected) return LinkStatus::Lost;
        return error == ECONNREFUSED || error == ETIMEDOUT || error == EHOSTUNREACH || error == ENETUNREACH
                   ? LinkStatus::Unreachable
                   : LinkStatus::Failed;
    case MOSQ_ERR_CONN_LOST:
    case MOSQ_ERR_NO_CONN:
    case MOSQ_ERR_KEEPALIVE: return wasConnected ? LinkStatus::Lost : LinkStatus::Unreachable;
    default: return wasConnected ? LinkStatus::Lost : LinkStatus::Failed;
    }
}

std::string DetailOf(int rc, int error) {
    std::string detail = mosquitto_strerror(rc);
    if (rc == MOSQ_ERR_ERRNO && error != 0) detail += std::string(": ") + std::strerror(error);
    return detail;
}

// MQTT 3.1.1's refusals: 4 bad user name or password, 5 not authorised, which brokers
// give for a wrong password too.
LinkStatus StatusOfRefusal(int connack) {
    return connack == 4 || connack == 5 ? LinkStatus::BadCredentials : LinkStatus::Failed;
}

}  // namespace

// How one attempt ended.
enum class SessionEnd {
    NeverConnected,
    Ended,        // it was connected, then lost, or the link stops
    WillChanged,  // left cleanly for a connection with the new will, to be made at once
};

// One attempt: a fresh client, its connection, and the loop until it ends.
class MqttLink::Session {
public:
    explicit Session(MqttLink& link) : link_(link), mosq_(mosquitto_new(link.options_.clientId.c_str(), !link.options_.keepSession, this)) {}
    ~Session() {
        link_.outbox_.Return(TakeUnconfirmed());
        if (mosq_ != nullptr) mosquitto_destroy(mosq_);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    SessionEnd Run() {
        if (mosq_ == nullptr) {
            link_.SetReport(LinkStatus::Failed, "no client");
            return SessionEnd::NeverConnected;
        }
        if (!Configure()) return SessionEnd::NeverConnected;
        if (!AwaitName()) return SessionEnd::NeverConnected;
        errno = 0;
        const int rc = StartConnecting(mosq_, link_.options_);
        if (rc != MOSQ_ERR_SUCCESS) {
            link_.SetReport(StatusOf(rc, errno, false), DetailOf(rc, errno));
            return SessionEnd::NeverConnected;
        }
        const auto answerBy = std::chrono::steady_clock::now() + kConnectTimeout;
        if (!AwaitConnection(answerBy)) return SessionEnd::NeverConnected;
        while (true) {
            if (link_.Stopping()) {
                if (connected_) Farewell();
                break;
            }
            if (!everConnected_ && !refusal_ && std::chrono::steady_clock::now() >= answerBy) {
                link_.SetReport(LinkStatus::Unreachable, "no answer to the connection");
                break;
            }
            if (connected_ && !Flush()) {
                Rearm();
                return SessionEnd::WillChanged;
            }
            errno = 0;
            const int loop = mosquitto_loop(mosq_, kLoopMs, 1);
            if (refusal_) {
                link_.SetReport(StatusOfRefusal(*refusal_), mosquitto_connack_string(*refusal_));
                break;
            }
            if (loop != MOSQ_ERR_SUCCESS) {
                link_.SetReport(StatusOf(loop, errno, everConnected_), DetailOf(loop, errno));
                break;
            }
        }
        return everConnected_ ? SessionEnd::Ended : SessionEnd::NeverConnected;
    }

private:
    // The broker's name, looked up on a worker that a stopping link leaves behind: the
    // system's lookup cannot be cut short. False when the name is not known or the link
    // is stopping.
    bool AwaitName() {
        const std::optional<PendingLookup> lookup = PendingLookup::Start(link_.lookUp_, link_.options_.host);
        if (!lookup) {
            link_.SetReport(LinkStatus::Failed, "no thread for the name's lookup");
            return false;
        }
        while (!link_.Stopping()) {
            if (const std::optional<NameLookupOutcome> outcome = lookup->Wait(std::chrono::milliseconds(kLoopMs))) {
                if (!outcome->found) link_.SetReport(LinkStatus::UnknownHost, outcome->reason);
                return outcome->found;
            }
        }
        return false;
    }

    // The TCP connection, waited for here rather than in libmosquitto's loop, which with
    // TLS would retry a refused one until its keep-alive ran out. False when it failed,
    // took too long or the link is stopping.
    bool AwaitConnection(std::chrono::steady_clock::time_point answerBy) {
        while (!link_.Stopping()) {
            const ConnectionWait wait = WaitForConnection(mosquitto_socket(mosq_), kLoopMs);
            if (wait.progress == ConnectionProgress::Made) return true;
            if (wait.progress == ConnectionProgress::Failed) {
                link_.SetReport(LinkStatus::Unreachable, wait.reason);
                return false;
            }
            if (std::chrono::steady_clock::now() >= answerBy) {
                link_.SetReport(LinkStatus::Unreachable, "no answer to the connection");
                return false;
            }
        }
        return false;
    }

    bool Configure() {
        const MqttOptions& o = link_.options_;
        mosquitto_int_option(mosq_, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
        mosquitto_connect_callback_set(mosq_, &Session::OnConnect);
        mosquitto_disconnect_callback_set(mosq_, &Session::OnDisconnect);
        mosquitto_publish_callback_set(mosq_, &Session::OnPublish);
        mosquitto_message_callback_set(mosq_, &Session::OnMessage);
        mosquitto_subscribe_callback_set(mosq_, &Session::OnSubscribe);
        if (!o.username.empty()) {
            mosquitto_username_pw_set(mosq_, o.username.c_str(), o.password.empty() ? nullptr : o.password.c_str());
        }
        if (o.tls) {
            const int rc = o.caFile.empty()
                               ? TrustSystemCertificates(mosq_, o.host)
                               : mosquitto_tls_set(mosq_, o.caFile.c_str(), nullptr, nullptr, nullptr, nullptr);
            if (rc != MOSQ_ERR_SUCCESS) {
                const std::string trusted = o.caFile.empty() ? "the system's certificates" : "the CA file " + o.caFile;
                link_.SetReport(LinkStatus::BadCertificate, trusted + ": " + mosquitto_strerror(rc));
                return false;
            }
        }
        {
            const std::lock_guard lock(link_.mutex_);
            armedWill_ = link_.will_;
            armedWillVersion_ = link_.willVersion_;
        }
        if (armedWill_) {
            mosquitto_will_set(mosq_, armedWill_->topic.c_str(), static_cast<int>(armedWill_->payload.size()),
                               armedWill_->payload.data(), 1, true);
        }
        return true;
    }

    // The newest state, if not yet sent on this connection, then whatever waits. False,
    // sending nothing, when this connection's will is no longer the one to leave: the
    // state goes on the next connection, with its will.
    bool Flush() {
        std::optional<OutgoingMessage> state;
        {
            const std::lock_guard lock(link_.mutex_);
            if (link_.willVersion_ != armedWillVersion_) return false;
            if (link_.state_ && link_.stateVersion_ != sentStateVersion_) {
                state = link_.state_;
                sentStateVersion_ = link_.stateVersion_;
            }
        }
        if (state) Publish(*state, 1, true);
        while (std::optional<OutgoingMessage> message = link_.outbox_.Take()) {
            const bool lap = message->kind == TeamMessageKind::Lap;
            const std::optional<int> mid = Publish(*message, lap ? 1 : 0, false);
            if (lap && mid) {
                unconfirmed_.emplace_back(*mid, std::move(*message));
            } else if (lap) {
                link_.outbox_.Return({std::move(*message)});
                return true;
            }
        }
        return true;
    }

    std::optional<int> Publish(const OutgoingMessage& message, int qos, bool retain) {
        int mid = 0;
        const int rc = mosquitto_publish(mosq_, &mid, message.topic.c_str(), static_cast<int>(message.payload.size()),
                                         message.payload.data(), qos, retain);
        if (rc != MOSQ_ERR_SUCCESS) return std::nullopt;
        return mid;
    }

    // Says goodbye in the retained state, then leaves.
    void Farewell() {
        std::optional<OutgoingMessage> farewell;
        {
            const std::lock_guard lock(link_.mutex_);
            farewell = link_.farewell_;
        }
        if (farewell) farewellMid_ = Publish(*farewell, 1, true);
        Leave([this] { return farewellMid_.has_value(); });
    }

    // Leaves for a connection with the new will. The clean disconnect drops the armed will,
    // so its offline state goes first, as the broker would send it: from here until the
    // new connection says online, the retained state says offline, whether the panel
    // closes meanwhile, the laps in flight keep it waiting or the next connection fails.
    void Rearm() {
        if (armedWill_) farewellMid_ = Publish(*armedWill_, 1, true);
        Leave([this] { return !unconfirmed_.empty() || farewellMid_.has_value(); });
    }

    // Waits while `pending` (what the broker has yet to confirm), at most kFarewellWait,
    // then disconnects, which keeps the broker from sending the last will.
    template <class Pending>
    void Leave(Pending&& pending) {
        const auto until = std::chrono::steady_clock::now() + kFarewellWait;
        while (pending() && std::chrono::steady_clock::now() < until) {
            if (mosquitto_loop(mosq_, kLoopMs, 1) != MOSQ_ERR_SUCCESS) break;
        }
        mosquitto_disconnect(mosq_);
        mosquitto_loop(mosq_, kLoopMs, 1);
    }

    std::deque<OutgoingMessage> TakeUnconfirmed() {
        std::deque<OutgoingMessage> laps;
        for (auto& [mid, message] : unconfirmed_) laps.push_back(std::move(message));
        unconfirmed_.clear();
        return laps;
    }

    static Session& Of(void* self) { return *static_cast<Session*>(self); }

    static void OnConnect(mosquitto*, void* self, int rc) {
        Session& s = Of(self);
        if (rc != 0) {
            s.refusal_ = rc;
            return;
        }
        s.connected_ = true;
        s.everConnected_ = true;
        {
            const std::lock_guard lock(s.link_.mutex_);
            ++s.link_.connections_;
        }
        // A watcher is connected once the broker took its subscription.
        const std::string& filter = s.link_.options_.subscription;
        if (filter.empty()) {
            s.link_.SetReport(LinkStatus::Connected, {});
        } else {
            mosquitto_subscribe(s.mosq_, nullptr, filter.c_str(), 1);
        }
    }

    static void OnDisconnect(mosquitto*, void* self, int) { Of(self).connected_ = false; }

    static void OnPublish(mosquitto*, void* self, int mid) {
        Session& s = Of(self);
        if (s.farewellMid_ == mid) s.farewellMid_.reset();
        std::erase_if(s.unconfirmed_, [mid](const auto& entry) { return entry.first == mid; });
    }

    static void OnMessage(mosquitto*, void* self, const mosquitto_message* message) {
        const std::size_t length = std::min(static_cast<std::size_t>(std::max(message->payloadlen, 0)), kMaxTeamMessageBytes + 1);
        Of(self).link_.Received({message->topic, std::string(static_cast<const char*>(message->payload), length)});
    }

    static void OnSubscribe(mosquitto*, void* self, int, int count, const int* granted) {
        const bool refused = count < 1 || granted[0] == 0x80;
        Of(self).link_.SetReport(refused ? LinkStatus::NotAllowed : LinkStatus::Connected, refused ? "subscription refused" : "");
    }

    MqttLink& link_;
    mosquitto* mosq_;
    bool connected_ = false;
    bool everConnected_ = false;
    std::optional<int> refusal_;
    std::uint64_t sentStateVersion_ = 0;
    std::uint64_t armedWillVersion_ = 0;
    std::optional<OutgoingMessage> armedWill_;  // left with the broker on this connection
    std::optional<int> farewellMid_;
    std::deque<std::pair<int, OutgoingMessage>> unconfirmed_;  // laps by message id, in the order sent
};

MqttLink::MqttLink(MqttOptions options, OutboxLimits limits, NameLookup lookUp)
    : options_(std::move(options)), lookUp_(std::move(lookUp)), outbox_(limits) {}

MqttLink::~MqttLink() { Stop(); }

void MqttLink::Start() {
    InitLibrary();
    {
        const std::lock_guard lock(mutex_);
        if (thread_.joinable()) return;
        stopping_ = false;
        farewell_.reset();
    }
    SetReport(LinkStatus::Connecting, {});
    thread_ = std::thread(&MqttLink::Run, this);
}

void MqttLink::Stop(std::optional<OutgoingMessage> farewell) {
    {
        const std::lock_guard lock(mutex_);
        if (!thread_.joinable()) return;
        farewell_ = std::move(farewell);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    SetReport(LinkStatus::Off, {});
}

void MqttLink::SetPresence(OutgoingMessage state, OutgoingMessage will, bool rearm) {
    const std::lock_guard lock(mutex_);
    state_ = std::move(state);
    will_ = std::move(will);
    ++stateVersion_;
    if (rearm) ++willVersion_;
}

void MqttLink::Run() {
    if (options_.readPassword.read) options_.password = options_.readPassword.read();
    auto wait = std::chrono::milliseconds(kFirstRetry);
    while (!Stopping()) {
        const SessionEnd end = Session(*this).Run();
        if (end != SessionEnd::NeverConnected) wait = kFirstRetry;
        if (end == SessionEnd::WillChanged) continue;
        std::unique_lock lock(mutex_);
        if (wake_.wait_for(lock, wait, [this] { return stopping_; })) break;
        wait = std::min<std::chrono::milliseconds>(wait * 2, kLastRetry);
    }
}

bool MqttLink::Stopping() {
    const std::lock_guard lock(mutex_);
    return stopping_;
}

void MqttLink::SetReport(LinkStatus status, std::string detail) {
    const std::lock_guard lock(mutex_);
    report_ = {status, std::move(detail)};
}

void MqttLink::Received(ReceivedMessage message) {
    const std::lock_guard lock(mutex_);
    inbox_.push_back(std::move(message));
    while (inbox_.size() > options_.inboxLimit) inbox_.pop_front();
}

std::vector<ReceivedMessage> MqttLink::TakeReceived() {
    const std::lock_guard lock(mutex_);
    std::vector<ReceivedMessage> taken(std::make_move_iterator(inbox_.begin()), std::make_move_iterator(inbox_.end()));
    inbox_.clear();
    return taken;
}

LinkReport MqttLink::report() const {
    const std::lock_guard lock(mutex_);
    return report_;
}

std::size_t MqttLink::connections() const {
    const std::lock_guard lock(mutex_);
    return connections_;
}

}  // namespace telvane
