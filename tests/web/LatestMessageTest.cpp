#include "screen/web/LatestMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace telvane {
namespace {

TEST(LatestMessage, HoldsOnlyTheNewestAndTellsWhenTheTakerMustBeWoken) {
    LatestMessage slot;
    EXPECT_EQ(slot.Take(), nullptr);
    EXPECT_TRUE(slot.Put("one"));
    EXPECT_FALSE(slot.Put("two")) << "replacing a message not yet taken wakes nobody";
    EXPECT_FALSE(slot.Put("three"));
    const auto taken = slot.Take();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, "three");
    EXPECT_EQ(slot.Take(), nullptr) << "a message is taken once";
    EXPECT_TRUE(slot.Put("four")) << "after a take the next message wakes the taker again";
    EXPECT_EQ(*slot.Take(), "four");
}

// The panel's thread puts, the server's takes: the taker never sees an older message
// after a newer one, and the last one put is the last one it sees.
TEST(LatestMessage, ATakerOnAnotherThreadSeesMessagesInOrderAndTheLastOne) {
    constexpr int kMessages = 20000;
    LatestMessage slot;
    std::thread producer([&] {
        for (int i = 1; i <= kMessages; ++i) slot.Put(std::to_string(i));
    });
    int seen = 0;
    int takes = 0;
    bool ordered = true;
    while (seen != kMessages) {
        if (const auto message = slot.Take()) {
            const int number = std::stoi(*message);
            ordered = ordered && number > seen;
            seen = number;
            ++takes;
        } else {
            std::this_thread::yield();
        }
    }
    producer.join();
    EXPECT_TRUE(ordered);
    EXPECT_LE(takes, kMessages);
    EXPECT_EQ(slot.Take(), nullptr);
}

}  // namespace
}  // namespace telvane
