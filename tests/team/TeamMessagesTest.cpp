// The team view's messages: what a panel writes reads back the same, and what anyone
// else may have put on the broker is refused unless it keeps to the format.
#include "screen/team/TeamMessages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

#include "screen/core/WholeNumbers.h"
#include "screen/readings/NumberFormat.h"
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

constexpr const char* kLiveV1 = testing::kSampleLiveV1;

TeamLiveUpdate LiveBack(const std::string& payload) { return ReadBack<TeamLiveUpdate>(TeamMessageKind::Live, payload, 0); }

TEST(TeamMessagesTest, EachKindReadsBackAsWritten) {
    const std::int64_t at = 1767225700123;
    EXPECT_EQ(LiveBack(WriteTeamMessage(WholeLive(SampleLive(), 7))), WholeLive(SampleLive(), 7));
    EXPECT_EQ(ReadBack<TeamLap>(TeamMessageKind::Lap, WriteTeamMessage(SampleLap(7), at), at), SampleLap(7));
    EXPECT_EQ(ReadBack<TeamState>(TeamMessageKind::State, WriteTeamMessage(SampleState(), at), at), SampleState());
}

// The format as the README documents it for other tools: each kind's text, member by
// member, with no member left at its default.
TEST(TeamMessagesTest, WritesTheDocumentedText) {
    const std::int64_t at = 1767225700123;
    TeamLive live = SampleLive();
    live.InPits = true;
    TeamLiveUpdate change = WholeLive(live, 42);
    change.Members.reset().set(2).set(3).set(5).set(11);
    TeamLap lap = SampleLap(1);
    lap.InLap = true;
    const struct {
        std::string written;
        const char* expected;
    } cases[] = {
        {WriteTeamMessage(WholeLive(live, 41)),
         R"({"v":2,"n":41,"p":3,"l":4,"s":212,"r":8450,"g":5,"f":41.25,"ll":92.481,"bl":91.9,"pit":true,)"
         R"("tt":[80,82,84,81,83,85,78,79,80,77,78,79],"tp":[180,181,176,177],"bt":[420,418,350,352]})"},
        {WriteTeamMessage(change), R"({"v":2,"n":42,"s":212,"r":8450,"f":41.25,"bt":[420,418,350,352]})"},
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

// Each live member changed alone, at the precision it is carried: written whole it reads
// back with the change, and as a change it is the one member carried, which applied to
// the sample gives the changed reading.
TEST(TeamMessagesTest, EveryLiveMemberReadsBackWholeAndAsAChange) {
    const MemberChange<TeamLive> changes[] = {
        {"place", [](TeamLive& b) { b.Place = 17; }},
        {"lap", [](TeamLive& b) { b.LapCount = 321; }},
        {"speed", [](TeamLive& b) { b.SpeedKmh = 99; }},
        {"rpm", [](TeamLive& b) { b.EngineRpm = 12001; }},
        {"gear", [](TeamLive& b) { b.Gear = -1; }},
        {"fuel", [](TeamLive& b) { b.Fuel = 3.75f; }},
        {"lastLap", [](TeamLive& b) { b.LastLapTime = 101.5f; }},
        {"bestLap", [](TeamLive& b) { b.BestLapTime = 88.25f; }},
        {"inPits", [](TeamLive& b) { b.InPits = true; }},
        {"tyreTemps", [](TeamLive& b) { b.TyreTemp[11] = 120; }},
        {"tyrePressures", [](TeamLive& b) { b.TyrePressure[3] = 199; }},
        {"brakeTemps", [](TeamLive& b) { b.BrakeTemp[0] = 777; }},
    };
    ASSERT_EQ(std::size(changes), kLiveMembers);
    for (const MemberChange<TeamLive>& c : changes) {
        SCOPED_TRACE(c.member);
        TeamLive changed = SampleLive();
        c.change(changed);
        ASSERT_NE(changed, SampleLive()) << "the change changes something";
        EXPECT_EQ(LiveBack(WriteTeamMessage(WholeLive(changed, 3))).Live, changed);

        TeamLiveUpdate change = WholeLive(changed, 4);
        change.Members = ChangedLive(changed, SampleLive());
        ASSERT_EQ(change.Members.count(), 1u) << "one member differs";
        const TeamLiveUpdate read = LiveBack(WriteTeamMessage(change));
        EXPECT_EQ(read.Members, change.Members);
        EXPECT_EQ(read.Sequence, 4);
        TeamLive applied = SampleLive();
        ApplyLive(read, applied);
        EXPECT_EQ(applied, changed);
    }
}

TEST(TeamMessagesTest, EveryLapAndStateMemberReadsBackAsWritten) {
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
}

// What the panel shows of each live member, in its window's own formats (ReadingsCycle,
// Indicators, LapFuel): a reading carried by the message shows the same.
std::string Wholes(const float* values, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += IntegerText(RoundHalfEven(values[i])) + " ";
    return text;
}

std::string Shown(const TeamLive& l) {
    return "P" + std::to_string(l.Place) + " lap " + std::to_string(l.LapCount) + " " + IntegerText(RoundHalfEven(l.SpeedKmh)) +
           " km/h " + IntegerText(RoundHalfEven(l.EngineRpm)) + " rpm gear " + std::to_string(l.Gear) + " fuel " +
           FormatSingle(l.Fuel, Pattern::Fraction2, '.') + " last " + FormatLapTime(l.LastLapTime, '.') + " best " +
           FormatLapTime(l.BestLapTime, '.') + (l.InPits ? " pits" : " track") + " tyres " +
           Wholes(l.TyreTemp.data(), l.TyreTemp.size()) + "kPa " + Wholes(l.TyrePressure.data(), kTeamWheels) + "brakes " +
           Wholes(l.BrakeTemp.data(), kTeamWheels);
}

TEST(TeamMessagesTest, AWrittenReadingShowsAsTheCarsPanelShowsIt) {
    const struct {
        const char* what;
        void (*change)(TeamLive&);
    } readings[] = {
        {"the sample", [](TeamLive&) {}},
        {"racing, nothing round", [](TeamLive& l) {
             l.SpeedKmh = 287.6384f;
             l.EngineRpm = 11873.49f;
             l.Fuel = 38.41627f;
             l.LastLapTime = 93.48151f;
             l.BestLapTime = 92.9996f;  // shows 1:33.000
             l.TyreTemp = {91.4f, 95.5f, 98.51f, 90.49f, 94.5f, 97.2f, 86.6f, 88.5f, 89.5f, 85.01f, 87.77f, 88.3f};
             l.TyrePressure = {187.6f, 188.5f, 181.49f, 182.5f};
             l.BrakeTemp = {612.5f, 598.4f, 455.5f, 449.51f};
         }},
        {"halves go to the even neighbour, as the window rounds them", [](TeamLive& l) {
             l.SpeedKmh = 212.5f;
             l.EngineRpm = 8451.5f;
             l.TyreTemp.fill(84.5f);
             l.BrakeTemp.fill(85.5f);
         }},
        {"fuel at a single's seven digits, as the window reads it", [](TeamLive& l) { l.Fuel = 2.675f; }},
        {"in the pits, standing, no lap yet", [](TeamLive& l) {
             l.SpeedKmh = 0.004f;
             l.EngineRpm = 0;
             l.Gear = 0;
             l.InPits = true;
             l.LastLapTime = 0;
             l.BestLapTime = 0;
             l.Fuel = 0.004f;
         }},
        {"reverse, cold tyres below zero", [](TeamLive& l) {
             l.Gear = -1;
             l.TyreTemp.fill(-3.5f);
             l.BrakeTemp.fill(-0.4f);
         }},
        {"at the top of the ranges", [](TeamLive& l) {
             l.Place = 255;
             l.LapCount = 99999;
             l.SpeedKmh = 2000;
             l.EngineRpm = 100000;
             l.Fuel = 9999.99f;
             l.LastLapTime = 86399.99f;
         }},
    };
    for (const auto& r : readings) {
        SCOPED_TRACE(r.what);
        TeamLive live = SampleLive();
        r.change(live);
        const TeamLiveUpdate read = LiveBack(WriteTeamMessage(WholeLive(live, 0)));
        EXPECT_TRUE(read.Whole());
        EXPECT_EQ(Shown(read.Live), Shown(live));
        EXPECT_EQ(read.Live, CarriedLive(live)) << "what is read is what the publisher compares";
        EXPECT_EQ(WriteTeamMessage(WholeLive(read.Live, 0)), WriteTeamMessage(WholeLive(live, 0))) << "it settles at once";
    }
}

// A car at racing speed changes its speed, rpm, fuel and brake and tyre temperatures from
// one reading to the next; here at the widest they take (tyres over 100 °C, brakes over
// 1000 °C, 5-digit rpm, over 100 l of fuel). At 10 Hz a second is one whole message and
// nine changes, each with 31 bytes of MQTT (the 26-byte topic of a 4-letter team and a
// 5-letter car, its length and a 3-byte header) and a TLS record's 22: with the bounds
// here at most 10 x 53 + 210 + 9 x 125 = 1865 bytes, 1.82 KB a second all in, under the
// 2 KB/s a phone's hotspot is to carry (version 1 took over 3 KB/s).
TEST(TeamMessagesTest, ALiveReadingAtRacingValuesStaysSmall) {
    TeamLive racing = SampleLive(118);
    racing.Place = 12;
    racing.SpeedKmh = 287.6f;
    racing.EngineRpm = 11873;
    racing.Gear = 6;
    racing.Fuel = 101.37f;
    racing.LastLapTime = 103.417f;
    racing.BestLapTime = 102.986f;
    racing.TyreTemp = {101, 104, 108, 100, 103, 107, 96, 99, 102, 95, 98, 101};
    racing.TyrePressure = {187, 188, 181, 182};
    racing.BrakeTemp = {1012, 998, 855, 849};
    const std::string whole = WriteTeamMessage(WholeLive(racing, 999));
    EXPECT_LE(whole.size(), 210u) << whole;

    TeamLive next = racing;
    next.SpeedKmh = 291.2f;
    next.EngineRpm = 12010;
    next.Fuel = 101.34f;
    for (float& t : next.TyreTemp) t += 1;
    for (float& t : next.BrakeTemp) t -= 12;
    TeamLiveUpdate change = WholeLive(next, 999);
    change.Members = ChangedLive(CarriedLive(next), CarriedLive(racing));
    const std::string changed = WriteTeamMessage(change);
    EXPECT_LE(changed.size(), 125u) << changed;
}

TEST(TeamMessagesTest, TheWriterKeepsFreakReadingsWithinWhatItsReadersTake) {
    TeamLive live = SampleLive();
    live.TyreTemp[0] = std::numeric_limits<float>::quiet_NaN();
    live.BrakeTemp[1] = 1e9f;
    live.SpeedKmh = -3;
    live.LastLapTime = -1;  // the simulator's "none"
    const TeamLive read = LiveBack(WriteTeamMessage(WholeLive(live, 0))).Live;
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

// `text` with the member `key` given `value`, added at the end when absent.
std::string With(std::string text, const std::string& key, const std::string& value) {
    const auto [at, end] = MemberSpan(text, key);
    if (at == std::string::npos) return text.substr(0, text.size() - 1) + ",\"" + key + "\":" + value + "}";
    return text.replace(at, end - at, "\"" + key + "\":" + value);
}

// `text` without the member `key`.
std::string Without(std::string text, const std::string& key) {
    const auto [at, end] = MemberSpan(text, key);
    return text[at - 1] == ',' ? text.erase(at - 1, end - at + 1) : text.erase(at, end - at + 1);
}

struct Refused {
    const char* why;
    std::string payload;
    TeamMessageFault fault;
};

void ExpectRefused(TeamMessageKind kind, std::initializer_list<Refused> cases) {
    for (const Refused& c : cases) {
        const auto read = ReadTeamMessage(kind, c.payload);
        ASSERT_TRUE(std::holds_alternative<TeamMessageFault>(read)) << c.why;
        EXPECT_EQ(std::get<TeamMessageFault>(read), c.fault) << c.why;
    }
}

TEST(TeamMessagesTest, RefusesWhatBreaksTheFormat) {
    const std::string v1 = kLiveV1;
    ExpectRefused(TeamMessageKind::Live, {
        {"over the size bound", std::string(kMaxTeamMessageBytes + 1, ' '), TeamMessageFault::TooLarge},
        {"no JSON", "live!", TeamMessageFault::NotJson},
        {"no object", "[1]", TeamMessageFault::NoVersion},
        {"no version", Without(v1, "v"), TeamMessageFault::NoVersion},
        {"version as text", With(v1, "v", "\"1\""), TeamMessageFault::NoVersion},
        {"version 0", With(v1, "v", "0"), TeamMessageFault::NoVersion},
        {"broken version", With(v1, "v", "1.5"), TeamMessageFault::NoVersion},
        {"a later version", With(v1, "v", "3"), TeamMessageFault::NewerVersion},
        {"another kind", With(v1, "kind", "\"lap\""), TeamMessageFault::WrongKind},
        {"no kind", Without(v1, "kind"), TeamMessageFault::WrongKind},
        {"no time", Without(v1, "at"), TeamMessageFault::BadField},
        {"negative time", With(v1, "at", "-1"), TeamMessageFault::BadField},
        {"no speed", Without(v1, "speed"), TeamMessageFault::BadField},
        {"speed as text", With(v1, "speed", "\"fast\""), TeamMessageFault::BadField},
        {"impossible speed", With(v1, "speed", "5000"), TeamMessageFault::BadField},
        {"fractional gear", With(v1, "gear", "2.5"), TeamMessageFault::BadField},
        {"gear out of range", With(v1, "gear", "-2"), TeamMessageFault::BadField},
        {"pits as number", With(v1, "inPits", "1"), TeamMessageFault::BadField},
        {"eleven tyre temperatures", With(v1, "tyreTemps", "[1,2,3,4,5,6,7,8,9,10,11]"), TeamMessageFault::BadField},
        {"a tyre temperature as text", With(v1, "tyreTemps", "[1,2,3,4,5,6,7,8,9,10,11,\"x\"]"), TeamMessageFault::BadField},
        {"brakes as object", With(v1, "brakeTemps", "{}"), TeamMessageFault::BadField},
    });
}

// Version 2: a whole reading and a change of three members, each broken one way.
TEST(TeamMessagesTest, RefusesALiveMessageOfVersion2ThatBreaksIt) {
    const std::string whole = WriteTeamMessage(WholeLive(SampleLive(), 5));
    TeamLiveUpdate threeMembers = WholeLive(SampleLive(), 6);
    threeMembers.Members.reset().set(2).set(3).set(10);
    const std::string change = WriteTeamMessage(threeMembers);
    ASSERT_EQ(change, R"({"v":2,"n":6,"s":212,"r":8450,"tp":[180,181,176,177]})");
    ExpectRefused(TeamMessageKind::Live, {
        {"a later version", With(whole, "v", "3"), TeamMessageFault::NewerVersion},
        {"no sequence", Without(whole, "n"), TeamMessageFault::BadField},
        {"sequence as text", With(change, "n", "\"6\""), TeamMessageFault::BadField},
        {"sequence past its end", With(change, "n", "1000"), TeamMessageFault::BadField},
        {"negative sequence", With(change, "n", "-1"), TeamMessageFault::BadField},
        {"fractional sequence", With(change, "n", "6.5"), TeamMessageFault::BadField},
        {"a repeated member", change.substr(0, change.size() - 1) + ",\"s\":213}", TeamMessageFault::NotJson},
        {"speed, shown whole, with a fraction", With(change, "s", "212.5"), TeamMessageFault::BadField},
        {"speed as text", With(change, "s", "\"fast\""), TeamMessageFault::BadField},
        {"impossible speed", With(whole, "s", "5000"), TeamMessageFault::BadField},
        {"rpm as null", With(change, "r", "null"), TeamMessageFault::BadField},
        {"place out of range", With(whole, "p", "256"), TeamMessageFault::BadField},
        {"fractional lap count", With(whole, "l", "4.5"), TeamMessageFault::BadField},
        {"gear out of range", With(whole, "g", "-2"), TeamMessageFault::BadField},
        {"negative fuel", With(whole, "f", "-0.01"), TeamMessageFault::BadField},
        {"a lap of over a day", With(whole, "ll", "86400.5"), TeamMessageFault::BadField},
        {"best lap as text", With(whole, "bl", "\"1:31.9\""), TeamMessageFault::BadField},
        {"pits as number", With(whole, "pit", "1"), TeamMessageFault::BadField},
        {"eleven tyre temperatures", With(whole, "tt", "[1,2,3,4,5,6,7,8,9,10,11]"), TeamMessageFault::BadField},
        {"a tyre temperature with a fraction", With(whole, "tt", "[1,2,3,4,5,6,7,8,9,10,11,84.5]"), TeamMessageFault::BadField},
        {"a tyre temperature past its range", With(whole, "tt", "[1,2,3,4,5,6,7,8,9,10,11,3001]"), TeamMessageFault::BadField},
        {"pressures as object", With(change, "tp", "{}"), TeamMessageFault::BadField},
        {"five brake temperatures", With(change, "bt", "[1,2,3,4,5]"), TeamMessageFault::BadField},
    });
    // Lap and state messages keep version 1.
    std::string lap = WriteTeamMessage(SampleLap(1), 1);
    ExpectRefused(TeamMessageKind::Lap, {{"a lap of version 2", With(lap, "v", "2"), TeamMessageFault::NewerVersion},
                                         {"a live reading on the lap topic", whole, TeamMessageFault::NewerVersion}});
}

TEST(TeamMessagesTest, ReadsALiveMessageOfVersion1AsAWholeReading) {
    const auto read = ReadTeamMessage(TeamMessageKind::Live, kLiveV1);
    ASSERT_TRUE(std::holds_alternative<TeamMessage>(read));
    EXPECT_EQ(std::get<TeamMessage>(read).atUnixMs, 1767225700123);
    const TeamLiveUpdate& update = std::get<TeamLiveUpdate>(std::get<TeamMessage>(read).body);
    EXPECT_TRUE(update.Whole());
    EXPECT_FALSE(update.Sequence.has_value()) << "no change can follow it";
    TeamLive expected = SampleLive();
    expected.SpeedKmh = 212.5f;
    expected.InPits = true;
    EXPECT_EQ(update.Live, expected) << "at the precision version 1 carried";
}

TEST(TeamMessagesTest, TakesMembersItDoesNotKnow) {
    const std::string whole = WriteTeamMessage(WholeLive(SampleLive(), 0));
    for (const std::string& payload : {With(kLiveV1, "drs", "{\"open\":true}"), With(whole, "drs", "{\"open\":true}"),
                                       With(whole, "speed", "\"v1's name, not read in v2\"")}) {
        const auto read = ReadTeamMessage(TeamMessageKind::Live, payload);
        ASSERT_TRUE(std::holds_alternative<TeamMessage>(read)) << payload;
        EXPECT_TRUE(std::get<TeamLiveUpdate>(std::get<TeamMessage>(read).body).Whole()) << payload;
    }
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
