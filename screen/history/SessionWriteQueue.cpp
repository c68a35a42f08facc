#include "screen/history/SessionWriteQueue.h"

#include <algorithm>

namespace telvane {
namespace {

bool HasTrace(const WriteItem& item) { return item.lap && !item.lap->Trace.empty(); }

}  // namespace

SessionWriteQueue::SessionWriteQueue(WriteQueueLimits limits)
    : limits_{std::max<std::size_t>(limits.items, 1), limits.traces} {}

void SessionWriteQueue::Push(WriteItem item) {
    {
        std::lock_guard lock(mutex_);
        if (closed_) {
            CountDropped(item);
            return;
        }
        traces_ += HasTrace(item);
        items_.push_back(std::move(item));
        KeepWithinLimits();
    }
    ready_.notify_one();
}

void SessionWriteQueue::KeepWithinLimits() {
    for (auto it = items_.begin(); traces_ > limits_.traces && it != items_.end(); ++it) {
        if (!HasTrace(*it)) continue;
        // The memory goes too: a cleared vector would keep its capacity.
        std::vector<TracePoint>().swap(it->lap->Trace);
        --traces_;
        ++drops_.traces;
    }
    while (items_.size() > limits_.items) {
        traces_ -= HasTrace(items_.front());
        CountDropped(items_.front());
        items_.pop_front();
    }
}

void SessionWriteQueue::CountDropped(const WriteItem& item) { ++(item.lap ? drops_.laps : drops_.sessions); }

std::optional<WriteItem> SessionWriteQueue::Pop() {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [this] { return !items_.empty() || closed_; });
    if (closed_ && std::chrono::steady_clock::now() >= deadline_) {
        for (const WriteItem& item : items_) CountDropped(item);
        items_.clear();
        traces_ = 0;
    }
    if (items_.empty()) return std::nullopt;
    std::optional<WriteItem> item(std::in_place, std::move(items_.front()));
    items_.pop_front();
    traces_ -= HasTrace(*item);
    return item;
}

void SessionWriteQueue::Close(std::chrono::steady_clock::time_point deadline) {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        deadline_ = deadline;
    }
    ready_.notify_all();
}

WriteQueueDrops SessionWriteQueue::drops() const {
    std::lock_guard lock(mutex_);
    return drops_;
}

}  // namespace telvane
