// The dashboard's web server: serves the page's own files and pushes each message to
// every open page over a WebSocket, all on a thread of its own, so that no browser can
// hold up the panel. Read-only: a page can ask for the page's files and open the
// socket, and nothing it sends changes anything. Boost stays inside the .cpp.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/core/SocketFailure.h"

namespace telvane {

// One file of the page, served at `path` from memory.
struct PageFile {
    std::string path;
    std::string contentType;
    std::string body;
};

struct DashboardLimits {
    std::size_t maxConnections = 64;          // open connections, pages and plain requests together
    std::size_t maxRequestBytes = 8 * 1024;   // a request's header; requests have no body
    std::size_t maxPageMessage = 1024;        // anything larger that a page sends closes it
    std::chrono::milliseconds requestDeadline{5000};  // to read a request or open the socket
    std::chrono::milliseconds sendDeadline{3000};     // for one message to reach a page
    std::chrono::milliseconds idleLimit{10000};       // a page that answers no ping for this long goes
    // Per page, what the system may hold back for it: a few dozen messages, so that a
    // slow page skips to the newest here rather than reading old ones from the buffer.
    int sendBufferBytes = 16 * 1024;
};

struct ListenFailure {
    SocketFailure kind = SocketFailure::Other;
    std::string reason;  // the system's text
};

class DashboardServer {
public:
    explicit DashboardServer(std::vector<PageFile> files, DashboardLimits limits = {});
    ~DashboardServer();
    DashboardServer(const DashboardServer&) = delete;
    DashboardServer& operator=(const DashboardServer&) = delete;

    // Listens on `host` ("0.0.0.0", "127.0.0.1", "::") and `port` (0: the system
    // chooses) and starts the server's thread; a server already running stops first.
    // The history pages read `sessionFile` (none: every list is empty). On failure
    // nothing runs and the reason is returned.
    std::optional<ListenFailure> Start(std::string_view host, std::uint16_t port,
                                       std::filesystem::path sessionFile = {});
    // Closes every connection and ends the thread.
    void Stop();

    bool running() const { return impl_ != nullptr; }
    // The port listened on; 0 when stopped.
    std::uint16_t port() const;
    // Pages with an open socket.
    std::size_t pageCount() const;

    // From any thread: `message` goes to every open page, and to each page that opens
    // later until the next one. A page still busy with an earlier message gets only the
    // newest once it is free.
    void Publish(std::string message);

    // From any thread: what /api/texts answers (HistoryTextsJson), kept across restarts.
    void SetPageTexts(std::string json);
    // From any thread: the history downloads in imperial units (else metric), as the
    // panel shows its readings; kept across restarts.
    void SetPageUnits(bool imperial) { imperialPages_ = imperial; }
    // From any thread: `body` is served at `path` from now on, in place of what was
    // served there before (a view that other parts of the panel keep up to date, such
    // as /api/team). Kept through Stop and Start.
    void SetDocument(const std::string& path, std::string contentType, std::string body);
    std::shared_ptr<const PageFile> FindDocument(std::string_view path) const;

    // Failures on the server's thread that no connection explains, by name, oldest
    // first; each is taken once. The panel reports them on its own thread.
    std::vector<std::string> TakeFailures();

    class Impl;

private:
    friend class Impl;
    void NoteFailure(std::string_view name);
    std::string PageTexts();

    std::vector<PageFile> files_;
    DashboardLimits limits_;
    mutable std::mutex documentsMutex_;
    std::vector<std::shared_ptr<const PageFile>> documents_;
    std::mutex failuresMutex_;
    std::vector<std::string> failures_;
    std::mutex textsMutex_;
    std::string pageTexts_ = "{}";
    std::atomic<bool> imperialPages_{false};
    std::unique_ptr<Impl> impl_;
};

}  // namespace telvane
