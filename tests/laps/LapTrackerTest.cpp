/*
 * Drives a LapTracker with made-up samples and checks the laps and sessions it reports. The table
 * turns scripts of stretches into samples, feeds them all, and compares each ended lap with the
 * expected one, along with the session count and the last complete lap. The LapFigures tests
 * instead alter single samples of one whole lap before feeding it, to pin averages, end values and
 * the source of the lap time. The last tests look at what begins a session and what it records. A
 * lap is reported only once a later sample ends it, so the scripts run past the lap they are
 * about.
 */
#include "screen/laps/LapTracker.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "tests/laps/LapScript.h"

namespace telvane {
namespace {

using testing::Samples;
using testing::Stretch;
using testing::Track;

// Stands for a fuel figure the table leaves open. The amounts checked here are zero or more, so -1
// cannot be mistaken for one.
constexpr float kNotChecked = -1;

// What one ended lap must look like. The number is the host's lap count plus one: samples with a
// count of 3 belong to lap 4. Flags left out of a row are expected to be false, not ignored.
struct ExpectedLap {
    std::int32_t number;
    bool complete;
    float fuelUsed = kNotChecked;
    float refuelled = kNotChecked;
    bool inLap = false;
    bool outLap = false;
    bool garage = false;
};

// A drive and its outcome. The laps are listed in the order they ended, and the one still running
// when the script stops is not among them. A change of session does end the running lap, as an
// incomplete one.
struct ScriptCase {
    const char* name;
    std::vector<Stretch> script;
    std::vector<ExpectedLap> laps;
    // The first sample already begins a session, so 1 means that nothing later in the script began
    // another.
    int sessions = 1;
    std::int32_t lastComplete = 0;  // its number; 0 for none
};

// GoogleTest finds this by the type's namespace and uses it to print the parameter. Without it a
// failure would show the struct as raw bytes.
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

// The lap before the first one seen whole: the panel starts three quarters into lap 4.
const Stretch kJoin{.lap = 3, .from = 3000, .to = 4000, .fuelFrom = 50.4f, .fuelTo = 50, .samples = 11};

// Many scripts open with kJoin, which ends as an incomplete lap 4 and lets lap 5 be seen from its
// line. In "clean laps" count 4 burns 50 - 46.8 = 3.2 l and becomes lap 5, count 5 becomes lap 6,
// and the two samples of count 6 are there only to end it. Some rows come in pairs that mark a
// limit: 20 m backwards leaves the lap complete, 1000 m backwards does not. Keep fuel continuous
// between stretches unless the step is meant, because a step counts as burnt or refuelled.
const ScriptCase kScripts[] = {
    {"clean laps",
     {kJoin, {.lap = 4, .from = 0, .to = 4000, .fuelFrom = 50, .fuelTo = 46.8f},
      {.lap = 5, .from = 0, .to = 4000, .fuelFrom = 46.8f, .fuelTo = 43.7f}, {.lap = 6, .from = 0, .to = 50, .fuelFrom = 43.7f, .fuelTo = 43.6f, .samples = 2}},
     {{4, false}, {5, true, 3.2f, 0}, {6, true, 3.1f, 0}},
     1, 6},
    {"panel started mid-lap",
     {{.lap = 5, .from = 2000, .to = 4000, .fuelFrom = 30, .fuelTo = 28.4f}, {.lap = 6, .from = 0, .to = 100, .fuelFrom = 28.4f, .fuelTo = 28.3f}},
     {{6, false, 1.6f}},
     1, 0},
    {"refuel at the box before the line: burnt is what went down",
     {kJoin, {.lap = 4, .from = 0, .to = 3900, .fuelFrom = 50, .fuelTo = 46.9f},
      {.lap = 4, .from = 3900, .to = 3932, .fuelFrom = 46.9f, .fuelTo = 46.8f, .samples = 5, .inPits = true},
      {.lap = 4, .from = 3932, .to = 3932, .fuelFrom = 46.8f, .fuelTo = 80, .samples = 30, .inPits = true},
      {.lap = 4, .from = 3932, .to = 4012, .fuelFrom = 80, .fuelTo = 79.9f, .samples = 10, .inPits = true},
      {.lap = 5, .from = 0, .to = 200, .fuelFrom = 79.9f, .fuelTo = 79.7f, .samples = 10, .inPits = true},
      {.lap = 5, .from = 200, .to = 4000, .fuelFrom = 79.7f, .fuelTo = 76.6f},
      {.lap = 6, .from = 0, .to = 10, .fuelFrom = 76.6f, .fuelTo = 76.6f, .samples = 2}},
     {{4, false}, {5, true, 3.3f, 33.2f, true, false}, {6, true, 3.3f, 0, false, true}},
     1, 6},
    {"garage spell: out of real time leaves the lap incomplete",
     {kJoin, {.lap = 4, .from = 0, .to = 4000, .fuelFrom = 50, .fuelTo = 46.8f},
      {.lap = 5, .from = 0, .to = 3932, .fuelFrom = 46.8f, .fuelTo = 43.7f},
      {.lap = 5, .from = 3932, .to = 3932, .fuelFrom = 43.7f, .fuelTo = 60, .samples = 20, .inPits = true, .inRealtime = false},
      {.lap = 5, .from = 3932, .to = 4012, .fuelFrom = 60, .fuelTo = 59.9f, .samples = 5, .inPits = true},
      {.lap = 6, .from = 0, .to = 150, .fuelFrom = 59.9f, .fuelTo = 59.8f, .samples = 5, .inPits = true},
      {.lap = 6, .from = 150, .to = 4000, .fuelFrom = 59.8f, .fuelTo = 56.8f},
      {.lap = 7, .from = 0, .to = 10, .fuelFrom = 56.8f, .fuelTo = 56.8f, .samples = 2}},
     {{4, false}, {5, true, 3.2f}, {6, false, kNotChecked, kNotChecked, true, false, true}, {7, true, 3.1f, 0, false, true}},
     1, 7},
    {"car change: a new session, and the last car's laps are gone",
     {kJoin, {.lap = 4, .from = 0, .to = 4000, .fuelFrom = 50, .fuelTo = 46.8f},
      {.lap = 5, .from = 0, .to = 2000, .fuelFrom = 46.8f, .fuelTo = 45.2f},
      {.lap = 0, .from = 0, .to = 300, .fuelFrom = 90, .fuelTo = 89.8f, .vehicle = "Touring Coupe"}},
     {{4, false}, {5, true, 3.2f}, {6, false, 1.6f, 0}},
     2, 0},
    {"session restart: the lap count goes back",
     {kJoin, {.lap = 4, .from = 0, .to = 4000, .fuelFrom = 50, .fuelTo = 46.8f},
      {.lap = 5, .from = 0, .to = 1000, .fuelFrom = 46.8f, .fuelTo = 46}, {.lap = 0, .from = 0, .to = 2000, .fuelFrom = 90, .fuelTo = 88.5f}},
     {{4, false}, {5, true, 3.2f}, {6, false, 0.8f}},
     2, 0},
    {"session restart within the first lap: the lap start time goes back",
     {{.lap = 0, .from = 0, .to = 2000, .fuelFrom = 90, .fuelTo = 88.4f, .lapStart = 30},
      {.lap = 0, .from = 0, .to = 1000, .fuelFrom = 90, .fuelTo = 89.2f, .lapStart = 0}},
     {{1, false, 1.6f}},
     2, 0},
    {"the first crossing of the line keeps the lap count: the lap start time ends the lap",
     {{.lap = 0, .from = 3932, .to = 4012, .fuelFrom = 90, .fuelTo = 89.9f, .samples = 5, .inPits = true, .lapStart = 0},
      {.lap = 0, .from = 0, .to = 4000, .fuelFrom = 89.9f, .fuelTo = 86.7f, .lapStart = 12},
      {.lap = 1, .from = 0, .to = 10, .fuelFrom = 86.7f, .fuelTo = 86.7f, .samples = 2, .lapStart = 110}},
     {{1, false, kNotChecked, kNotChecked, false, true}, {1, true, 3.2f}},
     1, 1},
    {"lap count jumping by two: the lap in progress saw two lines",
     {kJoin, {.lap = 4, .from = 0, .to = 4000, .fuelFrom = 50, .fuelTo = 46.8f},
      {.lap = 6, .from = 0, .to = 4000, .fuelFrom = 43.6f, .fuelTo = 40.4f}, {.lap = 7, .from = 0, .to = 10, .fuelFrom = 40.4f, .fuelTo = 40.4f, .samples = 2}},
     {{4, false}, {5, false}, {7, true, 3.2f}},
     1, 7},
    {"tick clock going back mid-lap",
     {kJoin, {.lap = 4, .from = 0, .to = 2000, .fuelFrom = 50, .fuelTo = 48.4f},
      {.lap = 4, .from = 2000, .to = 4000, .fuelFrom = 48.4f, .fuelTo = 46.8f, .clockJumpMs = -5000},
      {.lap = 5, .from = 0, .to = 4000, .fuelFrom = 46.8f, .fuelTo = 43.7f}, {.lap = 6, .from = 0, .to = 10, .fuelFrom = 43.7f, .fuelTo = 43.7f, .samples = 2}},
     {{4, false}, {5, false, 3.2f}, {6, true, 3.1f}},
     1, 6},
    {"tick clock going back at the line: the next lap was not seen begin",
     {kJoin, {.lap = 4, .from = 0, .to = 4000, .fuelFrom = 50, .fuelTo = 46.8f},
      {.lap = 5, .from = 0, .to = 4000, .fuelFrom = 46.8f, .fuelTo = 43.7f, .clockJumpMs = -5000},
      {.lap = 6, .from = 0, .to = 10, .fuelFrom = 43.7f, .fuelTo = 43.7f, .samples = 2}},
     {{4, false}, {5, false, 3.2f}, {6, false, 3.1f}},
     1, 0},
    {"lap distance jumping back without a new lap",
     {kJoin, {.lap = 4, .from = 0, .to = 2000, .fuelFrom = 50, .fuelTo = 48.4f},
      {.lap = 4, .from = 1000, .to = 4000, .fuelFrom = 48.4f, .fuelTo = 46}, {.lap = 5, .from = 0, .to = 10, .fuelFrom = 46, .fuelTo = 46, .samples = 2}},
     {{4, false}, {5, false, 4.0f}},
     1, 0},
    {"lap distance a few metres back is noise",
     {kJoin, {.lap = 4, .from = 0, .to = 2000, .fuelFrom = 50, .fuelTo = 48.4f},
      {.lap = 4, .from = 1980, .to = 4000, .fuelFrom = 48.4f, .fuelTo = 46.8f}, {.lap = 5, .from = 0, .to = 10, .fuelFrom = 46.8f, .fuelTo = 46.8f, .samples = 2}},
     {{4, false}, {5, true, 3.2f}},
     1, 5},
    {"gap in the data",
     {kJoin, {.lap = 4, .from = 0, .to = 2000, .fuelFrom = 50, .fuelTo = 48.4f},
      {.lap = 4, .from = 2100, .to = 4000, .fuelFrom = 48.3f, .fuelTo = 46.8f, .clockJumpMs = 3000},
      {.lap = 5, .from = 0, .to = 10, .fuelFrom = 46.8f, .fuelTo = 46.8f, .samples = 2}},
     {{4, false}, {5, false, 3.2f}},
     1, 0},
};

class LapScripts : public ::testing::TestWithParam<ScriptCase> {};

// Runs one script through a fresh tracker, so no lap or session carries over between rows.
TEST_P(LapScripts, EndEachLapAsThePanelSawIt) {
    const ScriptCase& c = GetParam();
    // Track hands back the pointer it got from LastCompleteLap, so the tracker has to stay in
    // scope until the checks below are done.
    LapTracker tracker;
    const auto t = Track(tracker, Samples(c.script));
    EXPECT_EQ(t.sessions, c.sessions);
    // The loop indexes both lists with the same i, so a difference in length must stop the test
    // here.
    ASSERT_EQ(t.laps.size(), c.laps.size());
    for (std::size_t i = 0; i < c.laps.size(); ++i) {
        // This is the place in the list, counted from 0, and not the lap number. Numbers can
        // repeat: the script for the first crossing of the line ends two laps numbered 1.
        SCOPED_TRACE("lap " + std::to_string(i));
        const ExpectedLap& want = c.laps[i];
        const LapRecord& got = t.laps[i];
        EXPECT_EQ(got.Number, want.number);
        EXPECT_EQ(got.Complete, want.complete);
        EXPECT_EQ(got.InLap, want.inLap);
        EXPECT_EQ(got.OutLap, want.outLap);
        EXPECT_EQ(got.Garage, want.garage);
        if (want.fuelUsed != kNotChecked) {
            EXPECT_NEAR(got.FuelUsed, want.fuelUsed, 1e-3);
        }
        if (want.refuelled != kNotChecked) {
            EXPECT_NEAR(got.Refuelled, want.refuelled, 1e-3);
        }
        // The fuel must balance for every lap, even where the row leaves the figures open. For the
        // stop at the box: 50 - 3.3 + 33.2 = 79.9.
        EXPECT_NEAR(got.FuelStart - got.FuelUsed + got.Refuelled, got.FuelEnd, 1e-3);
        // An incomplete lap must carry no trace at all, and the checks below need a first and a
        // last point.
        if (!got.Complete) {
            EXPECT_TRUE(got.Trace.empty());
            continue;
        }
        // A complete lap's trace runs in order of distance, points at least 10 m apart,
        // time moving on, from the start line to the end.
        ASSERT_FALSE(got.Trace.empty());
        // Exact, because a complete lap's first sample in these scripts is on the line and time is
        // counted from it.
        EXPECT_EQ(got.Trace.front().Distance, 0);
        EXPECT_EQ(got.Trace.front().Elapsed, 0);
        // The laps run to 4000 m or slightly beyond, so the trace has to reach the last stretch
        // before the line.
        EXPECT_GT(got.Trace.back().Distance, 3900);
        for (std::size_t p = 1; p < got.Trace.size(); ++p) {
            // The samples alone would not pass this: the pit script rolls 8 m a sample and then
            // stands at 3932 m for 30 samples. Such samples must be left out of the trace, as must
            // those that repeat ground after a small step back.
            EXPECT_GE(got.Trace[p].Distance, got.Trace[p - 1].Distance + 10) << p;
            EXPECT_GT(got.Trace[p].Elapsed, got.Trace[p - 1].Elapsed) << p;
        }
    }
    // Null is expected both when no lap was seen whole and when a new session dropped the earlier
    // ones. After the car change lap 5 had been complete, yet there is no last complete lap.
    if (c.lastComplete == 0) {
        EXPECT_EQ(t.lastComplete, nullptr);
    } else {
        ASSERT_NE(t.lastComplete, nullptr);
        EXPECT_EQ(t.lastComplete->Number, c.lastComplete);
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, LapScripts, ::testing::ValuesIn(kScripts),
                         [](const ::testing::TestParamInfo<ScriptCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name, so spaces and punctuation are dropped: "clean laps" becomes
                             // cleanlaps. Two scripts must still differ after that, since names
                             // may not repeat.
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p) {
                                 // The cast keeps a negative char out of isalnum, where it would
                                 // be undefined behaviour.
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             }
                             return name;
                         });

// One lap seen whole, with tyres, brakes and speed that change along it.
class LapFigures : public ::testing::Test {
protected:
    // Makes seven samples: 0 and 1 end lap 3, 2 to 5 are lap 4, and 6 lies across the line and
    // ends it. The tests and the loop below rely on these positions, so a change to a sample count
    // has to be followed there.
    LapFigures() {
        samples = Samples({testing::Stretch{.lap = 2, .from = 3990, .to = 4000, .fuelFrom = 20, .fuelTo = 20, .samples = 2},
                           {.lap = 3, .from = 0, .to = 4000, .fuelFrom = 20, .fuelTo = 17, .samples = 4},
                           {.lap = 4, .from = 0, .to = 10, .fuelFrom = 17, .fuelTo = 17, .samples = 1}});
        for (std::size_t i = 2; i < 6; ++i) {
            // The mean of k over the four samples is 1.5, which gives the expected averages:
            // pressure 180 + 2 * 1.5 = 183, brakes 300 + 100 * 1.5 = 450.
            const auto k = static_cast<float>(i - 2);  // 0..3 along lap 4
            LapSample& s = samples[i];
            for (std::size_t w = 0; w < kLapWheels; ++w) {
                // Each wheel has three neighbouring readings, so wheel w starts at w * 3. Adding w
                // to the third makes the wheels differ, and a mix-up between them shows in the
                // average.
                s.TyreTemp[w * 3] = 80 + k;
                s.TyreTemp[w * 3 + 1] = 90 + k;
                s.TyreTemp[w * 3 + 2] = 100 + k + w;
                s.TyrePressure[w] = 180 + 2 * k;
                s.BrakeTemp[w] = 300 + 100 * k;
                s.TyreWear[w] = 1 - 0.01f * k;
            }
            // The peak is on the third of four samples, so neither the first nor the last speed
            // passes for the top speed.
            s.SpeedKmh = i == 4 ? 291.5f : 150;
        }
        samples[6].TyreWear.fill(0.5f);  // across the line: the next lap's
    }

    // Feeds the samples until lap 4 ends and returns its record. Tests change the samples before
    // calling it, and call it once, since the tracker keeps its state. Feeding stops at the match,
    // so the tracker is not fed again while the caller reads the record.
    const LapRecord& LapFour() {
        for (const LapSample& s : samples) {
            const LapEvents e = tracker.Feed(s);
            // The first lap to end is the partial lap 3, at sample 2, and it must be passed over.
            if (e.LapEnded && e.LapEnded->Number == 4) return *e.LapEnded;
        }
        // There is no record to refer to here. GoogleTest reports the exception as a failure of
        // the test that called.
        throw std::logic_error("lap 4 never ended");
    }

    // Both members are built anew for each test, so one test's changes to the samples do not reach
    // the next.
    std::vector<LapSample> samples;
    LapTracker tracker;
};

TEST_F(LapFigures, AveragesOverTheLapAndWearAtItsEnd) {
    const LapRecord& lap = LapFour();
    ASSERT_TRUE(lap.Complete);
    for (std::size_t w = 0; w < kLapWheels; ++w) {
        SCOPED_TRACE(w);
        EXPECT_FLOAT_EQ(lap.TyreTempAverage[w], 91.5f + static_cast<float>(w) / 3);  // (80+90+100+w)/3 + 1.5
        EXPECT_FLOAT_EQ(lap.TyrePressureAverage[w], 183);
        EXPECT_FLOAT_EQ(lap.BrakeTempAverage[w], 450);
        EXPECT_FLOAT_EQ(lap.TyreWearEnd[w], 0.97f);
    }
    EXPECT_FLOAT_EQ(lap.TopSpeedKmh, 291.5f);
    EXPECT_FLOAT_EQ(lap.FuelUsed, 3);
    // One point for each sample of the lap, at least 1300 m apart. The sample across the line
    // belongs to the next lap's trace.
    EXPECT_EQ(lap.Trace.size(), 4u);
}

TEST_F(LapFigures, LapTimeFromTheHostWhenItGivesOneElseFromTheTickClock) {
    // Set on the sample that ends the lap, which is where the tracker must look for the finished
    // lap's time.
    samples[6].LastLapTime = 92.345f;
    // The f suffix is needed: LapTime is compared as a double, and 92.345f widened to double is
    // not equal to 92.345.
    EXPECT_DOUBLE_EQ(LapFour().LapTime, 92.345f);
}

TEST_F(LapFigures, LapTimeFromTheTickClockWithoutTheHostsFigure) {
    // Four samples of the lap and the one across the line, 100 ms apart.
    EXPECT_DOUBLE_EQ(LapFour().LapTime, 0.4);
}

// The samples still carry lap count and start time, so the lap ends and counts as complete. Only
// the trace depends on distance.
TEST_F(LapFigures, NoTraceWithoutLapDistance) {
    for (LapSample& s : samples) {
        s.HasLapDistance = false;
        s.LapDistance = 0;
    }
    const LapRecord& lap = LapFour();
    EXPECT_TRUE(lap.Complete);
    EXPECT_TRUE(lap.Trace.empty());
    EXPECT_FLOAT_EQ(lap.FuelUsed, 3);
}

TEST(LapTrackerSession, SessionTakesTheFirstSamplesNamesAndClock) {
    auto samples = Samples({{.lap = 2, .from = 0, .to = 100, .fuelFrom = 20, .fuelTo = 20, .samples = 2}});
    // Only the first sample gets this clock and phase. The second keeps the defaults, and that
    // difference must not begin another session.
    samples[0].UnixMs = 1798848000000;
    samples[0].SessionPhase = 5;
    LapTracker tracker;
    // Before the first sample there is no session, and callers get null.
    EXPECT_EQ(tracker.Session(), nullptr);
    const LapEvents first = tracker.Feed(samples[0]);
    // The pointer is dereferenced below, so a null must stop the test here.
    ASSERT_NE(first.SessionStarted, nullptr);
    EXPECT_EQ(first.LapEnded, nullptr);
    EXPECT_EQ(*first.SessionStarted, (SessionInfo{1798848000000, "Monza", testing::kCar, "Ann", 5}));
    const LapEvents second = tracker.Feed(samples[1]);
    EXPECT_EQ(second.SessionStarted, nullptr);
    EXPECT_EQ(second.LapEnded, nullptr);
    // The host's count of 2 means that the third lap is running.
    EXPECT_EQ(tracker.CurrentLap().Number(), 3);
    EXPECT_FLOAT_EQ(tracker.CurrentLap().FuelStart(), 20);
}

TEST(LapTrackerSession, ADriverChangeBeginsASession) {
    auto samples = Samples({{.lap = 2, .from = 0, .to = 100, .fuelFrom = 20, .fuelTo = 20, .samples = 3}});
    // Car, track, lap count and clock carry on as before, so the name alone has to begin the
    // second session.
    samples[2].DriverName = "Bea";
    LapTracker tracker;
    const auto t = Track(tracker, samples);
    EXPECT_EQ(t.sessions, 2);
    // The current session must be the new one, with the name from the sample that began it.
    EXPECT_EQ(tracker.Session()->DriverName, "Bea");
}

}  // namespace
}  // namespace telvane
