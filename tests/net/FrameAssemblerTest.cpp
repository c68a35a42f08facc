#include "screen/net/FrameAssembler.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/net/TestFrame.h"

namespace telvane {
namespace {

using testing::Frame;

using namespace std::string_literals;

struct Step {
    std::optional<std::string> body;
    bool rejected = false;
};

struct ChunkCase {
    const char* name;
    std::vector<std::string> chunks;
    std::vector<Step> expected;  // one per chunk
};

const std::string kBodyA = "Driver A\0" "96.5\0" "\x80\xE9\0"s;  // NULs and high bytes pass
const std::string kBodyB = "Driver B\0" "97\0"s;
const std::string kBodyC = std::string(512, 'c');                // L = 520
const std::string kFrameA = Frame(kBodyA);
const std::string kFrameB = Frame(kBodyB);
const std::string kFrameC = Frame(kBodyC);

std::vector<ChunkCase> Cases() {
    return {
        {"exact frame", {kFrameA}, {{kBodyA}}},
        {"empty body", {"000008\0"s}, {{""}}},
        {"short chunk", {"00052"}, {{}}},
        {"length field alone waits", {"000520", kFrameC.substr(6)}, {{}, {kBodyC}}},
        {"520 shown at 519 bytes, not before",
         {kFrameC.substr(0, 518), kFrameC.substr(518)},
         {{}, {kBodyC}}},
        {"split frame shown after the second part",
         {kFrameA.substr(0, 10), kFrameA.substr(10)},
         {{}, {kBodyA}}},
        {"split inside the length field",
         {kFrameA.substr(0, 3), kFrameA.substr(3)},
         {{}, {kBodyA}}},
        {"two frames in one chunk: newest shown", {kFrameA + kFrameB}, {{kBodyB}}},
        {"two frames and the start of a third",
         {kFrameA + kFrameB + kFrameA.substr(0, 5), kFrameA.substr(5)},
         {{kBodyB}, {kBodyA}}},
        {"letters in the length field", {"abcdef\0xyz"s}, {{std::nullopt, true}}},
        {"garbage then a good frame", {"garbage!!", kFrameA}, {{std::nullopt, true}, {kBodyA}}},
        {"garbage after a good frame in one chunk",
         {kFrameA + "zzzzzzzz" + kFrameB, kFrameB},
         {{kBodyA, true}, {kBodyB}}},
        {"length below 8", {"000007\0"s, kFrameB}, {{std::nullopt, true}, {kBodyB}}},
        {"length above 32767", {"032768\0"s + "x", kFrameB}, {{std::nullopt, true}, {kBodyB}}},
        {"no NUL after the length field", {"000010xab", kFrameB}, {{std::nullopt, true}, {kBodyB}}},
        {"signed length field", {"-00010\0ab"s}, {{std::nullopt, true}}},
        {"largest frame", {Frame(std::string(32759, 'm'))}, {{std::string(32759, 'm')}}},
    };
}

TEST(FrameAssemblerTest, CutsBodiesOutOfChunkSequences) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.chunks.size(), c.expected.size());
        FrameAssembler assembler;
        for (std::size_t i = 0; i < c.chunks.size(); ++i) {
            SCOPED_TRACE("chunk " + std::to_string(i + 1));
            assembler.Append(c.chunks[i]);
            const auto taken = assembler.TakeNewestBody();
            EXPECT_EQ(taken.body, c.expected[i].body);
            EXPECT_EQ(taken.lengthFieldRejected, c.expected[i].rejected);
        }
    }
}

TEST(FrameAssemblerTest, TakingTwiceGivesNothingNew) {
    FrameAssembler assembler;
    assembler.Append(kFrameA + "nonsense");
    const auto first = assembler.TakeNewestBody();
    ASSERT_EQ(first.body, kBodyA);
    ASSERT_TRUE(first.lengthFieldRejected);
    const auto again = assembler.TakeNewestBody();
    EXPECT_FALSE(again.body.has_value());
    EXPECT_FALSE(again.lengthFieldRejected);
}

TEST(FrameAssemblerTest, ClearForgetsAnIncompleteFrame) {
    FrameAssembler assembler;
    assembler.Append(kFrameC.substr(0, 100));
    assembler.Clear();
    EXPECT_EQ(assembler.PendingSize(), 0u);
    assembler.Append(kFrameA);
    EXPECT_EQ(assembler.TakeNewestBody().body, kBodyA);
}

// Whatever a peer sends, the assembler holds at most one incomplete frame.
TEST(FrameAssemblerTest, TenMegabyteBurstsStayBounded) {
    constexpr std::size_t kBurst = 10 * 1024 * 1024;
    constexpr std::size_t kChunk = 64 * 1024;
    const std::string bigFrame = Frame(std::string(32759, 'b'));
    std::string frames;
    while (frames.size() < kBurst) frames += bigFrame + kFrameA;
    frames += bigFrame.substr(0, 1000);  // ends inside a frame
    const std::string garbage(kBurst, '7');
    const std::pair<const char*, const std::string*> bursts[] = {{"frames", &frames}, {"garbage", &garbage}};
    for (const auto& [name, burst] : bursts) {
        SCOPED_TRACE(name);
        for (std::size_t chunk : {kChunk, burst->size()}) {
            SCOPED_TRACE("chunk size " + std::to_string(chunk));
            FrameAssembler assembler;
            for (std::size_t at = 0; at < burst->size(); at += chunk) {
                assembler.Append(std::string_view(*burst).substr(at, chunk));
                ASSERT_LT(assembler.PendingSize(), FrameAssembler::kMaxLength);
            }
            const auto taken = assembler.TakeNewestBody();
            if (burst == &frames) {
                EXPECT_EQ(taken.body, kBodyA);
            } else {
                EXPECT_TRUE(taken.lengthFieldRejected);
            }
        }
    }
}

}  // namespace
}  // namespace telvane
