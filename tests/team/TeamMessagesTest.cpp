// The team view's messages: what a panel writes reads back the same, and what anyone
// else may have put on the broker is refused unless it keeps to the format.
#include "screen/team/TeamMessages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "screen/team/JsonReader.h"
#include "tests/team/TeamSamples.h"

namespace telvane {
namespace {

using testing::SampleLap;
using testing::SampleLive;
using testing::SampleState;

template <class Body>
Body ReadBack(TeamMessageKind kind, const std::string& payload, std::int64_t expectedAt) {
    auto read = ReadTeamMessage(kind, payload);
    EXPECT_TRUE(std::holds_alternative<TeamMessage>(read)) << payload;
    if (!std::holds_alternative<TeamMessage>(read)) return {};
    EXPECT_EQ(std::get<TeamMessage>(read).atUnixMs, expectedAt);
    return std::get<Body>(std::get<TeamMessage>(read).body);
}

TEST(TeamMessagesTest, EachKindReadsBackAsWritten) {
    const std::int64_t at = 1767225700123;
    EXPECT_EQ(ReadBack<TeamLive>(TeamMessageKind::Live, WriteTeamMessage(SampleLive(), at), at), SampleLive());
    EXPECT_EQ(ReadBack<TeamLap>(TeamMessageKind::Lap, WriteTeamMessage(SampleLap(7), at), at), SampleLap(7));
    EXPECT_EQ(ReadBack<TeamState>(TeamMessageKind::State, WriteTeamMessage(SampleState(), at), at), SampleState());
}

TEST(TeamMessagesTest, MessagesCarryVersionKindAndTime) {
    const auto document = ReadJson(WriteTeamMessage(SampleLap(2), 5));
    ASSERT_TRUE(document);
    EXPECT_EQ(document->Find("v")->number, 1);
    EXPECT_EQ(document->Find("kind")->text, "lap");
    EXPECT_EQ(document->Find("at")->number, 5);
    EXPECT_LT(WriteTeamMessage(SampleLive(), 5).size(), 400u) << "a live reading stays small";
}

TEST(TeamMessagesTest, TheWriterKeepsFreakReadingsWithinWhatItsReadersTake) {
    TeamLive live = SampleLive();
    live.TyreTemp[0] = std::numeric_limits<float>::quiet_NaN();
    live.BrakeTemp[1] = 1e9f;
    live.SpeedKmh = -3;
    live.LastLapTime = -1;  // the simulator's "none"
    const TeamLive read = ReadBack<TeamLive>(TeamMessageKind::Live, WriteTeamMessage(live, 1), 1);
    EXPECT_EQ(read.TyreTemp[0], -100);
    EXPECT_EQ(read.BrakeTemp[1], 5000);
    EXPECT_EQ(read.SpeedKmh, 0);
    EXPECT_EQ(read.LastLapTime, 0);

    TeamState state = SampleState();
    state.Driver = std::string(63, 'a') + "\xC3\xA9";  // the 64-byte bound falls inside the é
    for (int i = 1; i <= 9; ++i) state.LastLaps.push_back({i + 3, 90.0 + i});
    const TeamState back = ReadBack<TeamState>(TeamMessageKind::State, WriteTeamMessage(state, 1), 1);
    EXPECT_EQ(back.Driver, std::string(63, 'a'));
    ASSERT_EQ(back.LastLaps.size(), kStateLaps);
    EXPECT_EQ(back.LastLaps.back().Number, 12) << "the newest laps are the ones kept";
}

// Where the member `key` of `text` stands: from its quote to the end of its value.
std::pair<std::size_t, std::size_t> MemberSpan(const std::string& text, const std::string& key) {
    const std::size_t at = text.find("\"" + key + "\":");
    if (at == std::string::npos) return {std::string::npos, std::string::npos};
    std::size_t end = at + key.size() + 3;
    int depth = 0;
    while (end < text.size() && (depth > 0 || (text[end] != ',' && text[end] != '}'))) {
        if (text[end] == '[' || text[end] == '{') ++depth;
        if (text[end] == ']' || text[end] == '}') --depth;
        ++end;
    }
    return {at, end};
}

// A valid live message with the member `key` given `value`, added at the end when absent.
std::string LiveWith(const std::string& key, const std::string& value) {
    std::string text = WriteTeamMessage(SampleLive(), 1);
    const auto [at, end] = MemberSpan(text, key);
    if (at == std::string::npos) return text.substr(0, text.size() - 1) + ",\"" + key + "\":" + value + "}";
    return text.replace(at, end - at, "\"" + key + "\":" + value);
}

// A valid live message without the member `key`.
std::string Without(const std::string& key) {
    std::string text = WriteTeamMessage(SampleLive(), 1);
    const auto [at, end] = MemberSpan(text, key);
    return text[at - 1] == ',' ? text.erase(at - 1, end - at + 1) : text.erase(at, end - at + 1);
}

TEST(TeamMessagesTest, RefusesWhatBreaksTheFormat) {
    const struct {
        const char* why;
        std::string payload;
        TeamMessageFault fault;
    } cases[] = {
        {"over the size bound", std::string(kMaxTeamMessageBytes + 1, ' '), TeamMessageFault::TooLarge},
        {"no JSON", "live!", TeamMessageFault::NotJson},
        {"no object", "[1]", TeamMessageFault::NoVersion},
        {"no version", Without("v"), TeamMessageFault::NoVersion},
        {"version as text", LiveWith("v", "\"1\""), TeamMessageFault::NoVersion},
        {"version 0", LiveWith("v", "0"), TeamMessageFault::NoVersion},
        {"broken version", LiveWith("v", "1.5"), TeamMessageFault::NoVersion},
        {"a later version", LiveWith("v", "2"), TeamMessageFault::NewerVersion},
        {"another kind", LiveWith("kind", "\"lap\""), TeamMessageFault::WrongKind},
        {"no kind", Without("kind"), TeamMessageFault::WrongKind},
        {"no time", Without("at"), TeamMessageFault::BadField},
        {"negative time", LiveWith("at", "-1"), TeamMessageFault::BadField},
        {"no speed", Without("speed"), TeamMessageFault::BadField},
        {"speed as text", LiveWith("speed", "\"fast\""), TeamMessageFault::BadField},
        {"impossible speed", LiveWith("speed", "5000"), TeamMessageFault::BadField},
        {"fractional gear", LiveWith("gear", "2.5"), TeamMessageFault::BadField},
        {"gear out of range", LiveWith("gear", "-2"), TeamMessageFault::BadField},
        {"pits as number", LiveWith("inPits", "1"), TeamMessageFault::BadField},
        {"eleven tyre temperatures", LiveWith("tyreTemps", "[1,2,3,4,5,6,7,8,9,10,11]"), TeamMessageFault::BadField},
        {"a tyre temperature as text", LiveWith("tyreTemps", "[1,2,3,4,5,6,7,8,9,10,11,\"x\"]"), TeamMessageFault::BadField},
        {"brakes as object", LiveWith("brakeTemps", "{}"), TeamMessageFault::BadField},
    };
    for (const auto& c : cases) {
        const auto read = ReadTeamMessage(TeamMessageKind::Live, c.payload);
        ASSERT_TRUE(std::holds_alternative<TeamMessageFault>(read)) << c.why;
        EXPECT_EQ(std::get<TeamMessageFault>(read), c.fault) << c.why;
    }
}

TEST(TeamMessagesTest, TakesMembersItDoesNotKnow) {
    const auto read = ReadTeamMessage(TeamMessageKind::Live, LiveWith("drs", "{\"open\":true}"));
    ASSERT_TRUE(std::holds_alternative<TeamMessage>(read));
    EXPECT_EQ(std::get<TeamLive>(std::get<TeamMessage>(read).body), SampleLive());
}

TEST(TeamMessagesTest, RefusesAStateOfTooLongTextsOrTooManyLaps) {
    std::string state = WriteTeamMessage(SampleState(), 1);
    std::string longName = state;
    longName.replace(longName.find("Núria Puig"), std::string("Núria Puig").size(), std::string(65, 'x'));
    EXPECT_EQ(std::get<TeamMessageFault>(ReadTeamMessage(TeamMessageKind::State, longName)), TeamMessageFault::BadField);

    std::string laps = "[";
    for (int i = 1; i <= 6; ++i) laps += std::string(i > 1 ? "," : "") + "{\"number\":" + std::to_string(i) + ",\"time\":90}";
    laps += "]";
    const std::size_t at = state.find("\"laps\":") + 7;
    std::string sixLaps = state.substr(0, at) + laps + "}";
    EXPECT_EQ(std::get<TeamMessageFault>(ReadTeamMessage(TeamMessageKind::State, sixLaps)), TeamMessageFault::BadField);
    std::string badLap = state.substr(0, at) + "[{\"number\":0,\"time\":90}]}";
    EXPECT_EQ(std::get<TeamMessageFault>(ReadTeamMessage(TeamMessageKind::State, badLap)), TeamMessageFault::BadField);
}

}  // namespace
}  // namespace telvane
