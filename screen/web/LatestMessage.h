// The hand-over from the panel's thread to the dashboard server's: one slot holding the
// newest message. A message not yet taken is replaced, never queued, so the panel never
// waits and never piles up readings that nobody will read.
#pragma once

#include <memory>
#include <mutex>
#include <string>

namespace telvane {

class LatestMessage {
public:
    // Shared by every page that sends it, so a message is built once for all.
    using Message = std::shared_ptr<const std::string>;

    // Puts `message` in the slot. True when the slot was empty, so the taker has to be
    // told; false when it replaced a message not yet taken, whose taker is already due.
    bool Put(std::string message);

    // The newest message, leaving the slot empty; null when none came since the last take.
    Message Take();

private:
    std::mutex mutex_;
    Message message_;
};

}  // namespace telvane
