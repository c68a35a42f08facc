#include "screen/web/LatestMessage.h"

#include <utility>

namespace telvane {

bool LatestMessage::Put(std::string message) {
    // Allocated, and the replaced message freed, outside the lock.
    Message fresh = std::make_shared<const std::string>(std::move(message));
    {
        const std::lock_guard lock(mutex_);
        fresh.swap(message_);
    }
    return fresh == nullptr;
}

LatestMessage::Message LatestMessage::Take() {
    const std::lock_guard lock(mutex_);
    return std::exchange(message_, nullptr);
}

}  // namespace telvane
