// The team view's messages: what a panel writes reads back the same, and what anyone
// else may have put on the broker is refused unless it keeps to the format.
#include "screen/team/TeamMessages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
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

// The format as the README documents it for other tools: each kind's text, member by
// member, with no member left at its default.
TEST(TeamMessagesTest, WritesTheDocumentedText) {
    const std::int64_t at = 1767225700123;
    TeamLive live = SampleLive();
    live.InPits = true;
    TeamLap lap = SampleLap(1);
    lap.InLap = true;
    const struct {
        std::string written;
        const char* expected;
    } cases[] = {
        {WriteTeamMessage(live, at),
         R"({"v":1,"kind":"live","at":1767225700123,"place":3,"lap":4,"speed":212.5,"rpm":8450,"gear":5,)"
         R"("fuel":41.25,"lastLap":92.481,"bestLap":91.9,"inPits":true,"tyreTemps":[80,82,84,81,83,85,78,79,80,77,78,79],)"
         R"("tyrePressures":[180,181,176,177],"brakeTemps":[420,418,350,352]})"},
        {WriteTeamMessage(lap, at),
         R"({"v":1,"kind":"lap","at":1767225700123,"session":1767225600000,"number":1,"time":90.25,"fuelUsed":2.5,)"
         R"("topSpeed":281,"inLap":true,"outLap":true,"tyreTemps":[81,82,78,78],"brakeTemps":[400,401,330,331]})"},
        {WriteTeamMessage(SampleState(), at),
         R"({"v":1,"kind":"state","at":1767225700123,"online":true,"driver":"Núria Puig","vehicle":"GT 3000",)"
         R"("track":"Montmeló","session":1767225600000,"bestLap":91.9,"laps":[{"number":2,"time":92.5},{"number":3,"time":91.9}]})"},
        {WriteTeamMessage(TeamState{}, 0),
         R"({"v":1,"kind":"state","at":0,"online":false,"driver":"","vehicle":"","track":"","session":0,"bestLap":0,"laps":[]})"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.written, c.expected);
}

// Each member on its own, changed from the sample: what is written reads back with the
// change, so no member is written under one name and read under another, or left out.
template <class Body>
struct MemberChange {
    const char* member;
    void (*change)(Body&);
};

template <class Body>
void ExpectEachChangeReadsBack(TeamMessageKind kind, const Body& sample, std::initializer_list<MemberChange<Body>> changes) {
    for (const MemberChange<Body>& c : changes) {
        SCOPED_TRACE(c.member);
        Body changed = sample;
        c.change(changed);
        ASSERT_NE(changed, sample) << "the change changes something";
        EXPECT_EQ(ReadBack<Body>(kind, WriteTeamMessage(changed, 9), 9), changed);
    }
}

TEST(TeamMessagesTest, EveryMemberReadsBackAsWritten) {
    ExpectEachChangeReadsBack<TeamLive>(TeamMessageKind::Live, SampleLive(), {
        {"place", [](TeamLive& b) { b.Place = 17; }},
        {"lap", [](TeamLive& b) { b.LapCount = 321; }},
        {"speed", [](TeamLive& b) { b.SpeedKmh = 99.5f; }},
        {"rpm", [](TeamLive& b) { b.EngineRpm = 12001; }},
        {"gear", [](TeamLive& b) { b.Gear = -1; }},
        {"fuel", [](TeamLive& b) { b.Fuel = 3.75f; }},
        {"lastLap", [](TeamLive& b) { b.LastLapTime = 101.5f; }},
        {"bestLap", [](TeamLive& b) { b.BestLapTime = 88.25f; }},
        {"inPits", [](TeamLive& b) { b.InPits = true; }},
        {"tyreTemps", [](TeamLive& b) { b.TyreTemp[11] = 120; }},
        {"tyrePressures", [](TeamLive& b) { b.TyrePressure[3] = 199; }},
        {"brakeTemps", [](TeamLive& b) { b.BrakeTemp[0] = 777; }},
    });
    ExpectEachChangeReadsBack<TeamLap>(TeamMessageKind::Lap, SampleLap(4), {
        {"session", [](TeamLap& b) { b.SessionStartMs = 1767000000001; }},
        {"number", [](TeamLap& b) { b.Number = 99; }},
        {"time", [](TeamLap& b) { b.LapTime = 123.456; }},
        {"fuelUsed", [](TeamLap& b) { b.FuelUsed = 4.5f; }},
        {"topSpeed", [](TeamLap& b) { b.TopSpeedKmh = 301; }},
        {"inLap", [](TeamLap& b) { b.InLap = true; }},
        {"outLap", [](TeamLap& b) { b.OutLap = true; }},
        {"tyreTemps", [](TeamLap& b) { b.TyreTempAverage[2] = 95; }},
        {"brakeTemps", [](TeamLap& b) { b.BrakeTempAverage[3] = 512; }},
    });
    ExpectEachChangeReadsBack<TeamState>(TeamMessageKind::State, SampleState(), {
        {"online", [](TeamState& b) { b.Online = false; }},
        {"driver", [](TeamState& b) { b.Driver = "Jo"; }},
        {"vehicle", [](TeamState& b) { b.Vehicle = "LMP2"; }},
        {"track", [](TeamState& b) { b.Track = "Spa"; }},
        {"session", [](TeamState& b) { b.SessionStartMs = 1767000000002; }},
        {"bestLap", [](TeamState& b) { b.BestLapTime = 89.5; }},
        {"laps: number", [](TeamState& b) { b.LastLaps[1].Number = 8; }},
        {"laps: time", [](TeamState& b) { b.LastLaps[0].LapTime = 95.125; }},
        {"laps: none", [](TeamState& b) { b.LastLaps.clear(); }},
    });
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
