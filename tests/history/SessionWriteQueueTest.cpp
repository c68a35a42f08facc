/*
 * Fixes what the write queue gives up, and in which order, when its item or trace limit is passed
 * or its closing deadline is over. Most tests push small items, drain the queue into a short
 * string and then compare the drop counts. The last one pops on a second thread to check that
 * closing ends the wait.
 */
#include "screen/history/SessionWriteQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "tests/history/SampleLaps.h"

namespace telvane {
namespace {

using Clock = std::chrono::steady_clock;

const auto kSession = std::make_shared<const SessionInfo>(testing::SampleSession(1));

WriteItem Lap(std::int32_t number, bool withTrace) {
    return {kSession, std::make_unique<LapRecord>(testing::SampleLap(number, 90, withTrace))};
}

// A null lap marks the item as a session.
WriteItem Session() { return {kSession, nullptr}; }

// What Pop() hands out after closing with time to spare: "S" for a session, the lap's
// number with "t" when it kept its trace.
std::string Drained(SessionWriteQueue& queue) {
    // Closing first lets the loop end: once the queue is empty, Pop() returns nothing instead of
    // waiting for more.
    queue.Close(Clock::now() + std::chrono::hours(1));
    std::string out;
    while (auto item = queue.Pop()) {
        if (!out.empty()) out += ' ';
        out += item->lap ? std::to_string(item->lap->Number) + (item->lap->Trace.empty() ? "" : "t") : "S";
    }
    return out;
}

TEST(SessionWriteQueue, WithinItsLimitsKeepsEverythingInOrder) {
    SessionWriteQueue queue({.items = 4, .traces = 2});
    queue.Push(Session());
    queue.Push(Lap(1, true));
    queue.Push(Lap(2, false));
    queue.Push(Lap(3, true));
    EXPECT_EQ(Drained(queue), "S 1t 2 3t");
    EXPECT_EQ(queue.drops().laps + queue.drops().traces + queue.drops().sessions, 0);
}

TEST(SessionWriteQueue, PastTheTraceLimitTheOldestTracesGoAndTheirLapsStay) {
    SessionWriteQueue queue({.items = 10, .traces = 2});
    // Lap 2 has no trace. Pushing lap 4 makes a third trace and costs lap 1 its own; lap 5 then
    // costs lap 3.
    for (int number = 1; number <= 5; ++number) queue.Push(Lap(number, number != 2));
    EXPECT_EQ(Drained(queue), "1 2 3 4t 5t");
    EXPECT_EQ(queue.drops().traces, 2);
    EXPECT_EQ(queue.drops().laps, 0);
}

TEST(SessionWriteQueue, PastTheItemLimitTheOldestItemsGoAndAreCounted) {
    SessionWriteQueue queue({.items = 3, .traces = 10});
    queue.Push(Session());
    for (int number = 1; number <= 4; ++number) queue.Push(Lap(number, true));
    EXPECT_EQ(Drained(queue), "2t 3t 4t");
    EXPECT_EQ(queue.drops().sessions, 1);
    EXPECT_EQ(queue.drops().laps, 1);
    // Lap 1's trace went with its lap, so it is not counted a second time.
    EXPECT_EQ(queue.drops().traces, 0);
}

TEST(SessionWriteQueue, PastItsDeadlineClosingGivesUpWhatIsLeft) {
    SessionWriteQueue queue;
    queue.Push(Lap(1, true));
    queue.Push(Lap(2, true));
    queue.Close(Clock::now() - std::chrono::seconds(1));
    EXPECT_FALSE(queue.Pop().has_value());
    EXPECT_EQ(queue.drops().laps, 2);
    queue.Push(Lap(3, true));  // after closing: given up at once
    EXPECT_EQ(queue.drops().laps, 3);
}

TEST(SessionWriteQueue, ClosingWakesAWaitingWriter) {
    SessionWriteQueue queue;
    // Starts out holding an item, so the final check passes only if Pop() returned nothing.
    // Close() may run before or after the thread begins to wait; both must end it.
    std::optional<WriteItem> popped = Session();
    std::thread writer([&] { popped = queue.Pop(); });
    queue.Close(Clock::now() + std::chrono::hours(1));
    writer.join();
    EXPECT_FALSE(popped.has_value());
}

}  // namespace
}  // namespace telvane
