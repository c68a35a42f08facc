// One connection out to the team's broker over libmosquitto, run on a thread of its
// own: the panel's thread only hands messages over and reads the status, so a broker
// that is slow, gone or refusing never holds up a tick. The thread drives the library's
// loop itself (the library's own thread does not work on Windows), makes a fresh client
// for every attempt, so nothing the library kept from an earlier connection is sent
// twice, and tries again after 0.5 s, doubling up to 10 s. It connects without blocking
// and looks at its stop flag at least every 50 ms, so Stop (a change of settings, the
// panel closing) never waits for a broker that does not answer; an attempt that has no
// answer within 10 s ends as Unreachable. The broker's name is looked up first on a worker
// of its own (PendingLookup), which a stopping link leaves behind, so a resolver that
// does not answer that lookup holds up no Stop. mosquitto_connect_async then looks the
// name up again, blocking, on the link's thread (with TLS, in the turn the links take to
// connect): a caching resolver answers that at once, but without one a DNS server that
// answered the first lookup and then stops answering holds a Stop until the system's
// resolver gives up.
//
// A lap counts as sent once the broker confirms it (QoS 1); laps unconfirmed when the
// connection drops go back to the outbox for the next one. The presence (the retained
// state, and the last will the broker sends when this panel vanishes) is sent anew on
// every connection. MQTT 3.1.1 takes a will only with CONNECT, so a state that the armed
// will no longer names (another vehicle, say) goes on a new connection that leaves its
// own will: the link publishes the armed will's offline state itself (what the broker
// would send), waits for it and the laps in flight, disconnects cleanly (the old will is
// dropped) and connects again at once, where the new state says online. The retained
// state is thus always either backed by a will that names the same car or offline, even
// when the link stops or fails to connect in between.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "screen/team/LinkStatus.h"
#include "screen/team/NameLookup.h"
#include "screen/team/TeamOutbox.h"

namespace telvane {

// Where a link reads its password when it first needs it, on its own thread: the desktop's
// keyring may wait for its user to unlock it, which the panel's tick must not. Any two are
// alike: which password it reads goes with the user name beside it.
struct PasswordReader {
    std::function<std::string()> read;
    friend bool operator==(const PasswordReader&, const PasswordReader&) { return true; }
};

struct MqttOptions {
    std::string host;
    std::uint16_t port = 8883;
    bool tls = true;
    std::string caFile;  // empty: the system's certificates
    std::string username;  // empty: none
    std::string password;
    PasswordReader readPassword;  // when set, read into `password` before the first connection
    std::string clientId;
    int keepAliveSeconds = 10;
    std::string subscription;  // a watcher's topic filter; empty for a publisher
    // A watcher's: the broker keeps its subscription while it is away (and, with its
    // persistence on, through a restart) and holds the laps sent meanwhile for it.
    // Needs a client id that stays the same from one connection to the next.
    bool keepSession = false;
    std::size_t inboxLimit = 1024;  // received messages not yet taken; the oldest go first

    friend bool operator==(const MqttOptions&, const MqttOptions&) = default;
};

struct ReceivedMessage {
    std::string topic;
    std::string payload;  // cut one byte past kMaxTeamMessageBytes, which still reads as too large
};

class MqttLink {
public:
    // `lookUp` finds the broker's name before each connection: the system's, or a test's.
    explicit MqttLink(MqttOptions options, OutboxLimits limits = {}, NameLookup lookUp = LookUpName);
    // Stops without a farewell.
    ~MqttLink();
    MqttLink(const MqttLink&) = delete;
    MqttLink& operator=(const MqttLink&) = delete;

    void Start();
    // Sends `farewell` (retained, QoS 1) when connected, waiting at most a second for the
    // broker to confirm it, then disconnects cleanly, so the broker sends no last will.
    void Stop(std::optional<OutgoingMessage> farewell = std::nullopt);

    // From any thread. Laps and live readings wait in the outbox.
    void Send(OutgoingMessage message) { outbox_.Push(std::move(message)); }
    // The retained state to send on this and every later connection, and the last will
    // to leave with the broker from the next connection on. `rearm` when the will names
    // what the armed one does not: the state then goes on a new connection, with this will.
    void SetPresence(OutgoingMessage state, OutgoingMessage will, bool rearm);

    std::vector<ReceivedMessage> TakeReceived();
    LinkReport report() const;
    OutboxCounts counts() const { return outbox_.counts(); }
    // Successful connections since Start, for tests and the debug window.
    std::size_t connections() const;

    class Session;

private:
    friend class Session;
    void Run();
    bool Stopping();
    void SetReport(LinkStatus status, std::string detail);
    void Received(ReceivedMessage message);

    MqttOptions options_;  // its password read on the link's thread, before the first connection
    NameLookup lookUp_;
    TeamOutbox outbox_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::optional<OutgoingMessage> farewell_;
    std::optional<OutgoingMessage> state_;
    std::optional<OutgoingMessage> will_;
    std::uint64_t stateVersion_ = 0;  // bumped by SetPresence, so the thread sends a new state
    std::uint64_t willVersion_ = 0;   // bumped by a SetPresence that re-arms the will
    std::deque<ReceivedMessage> inbox_;
    LinkReport report_;
    std::size_t connections_ = 0;
    std::thread thread_;
};

}  // namespace telvane
