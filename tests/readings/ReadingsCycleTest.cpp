#include "screen/readings/ReadingsCycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "screen/readings/ReadingFromRecord.h"
#include "screen/readings/TelemetryFrame.h"
#include "tests/support/DrivingRecord.h"
#include "tests/support/RecordingSurface.h"

namespace telvane {
namespace {

using testing::DrivingRecord;
using testing::RecordingSurface;
using Kind = RecordingSurface::WriteKind;

class FixedClock : public TickClock {
public:
    std::uint32_t TickCount() const override { return now; }
    std::uint32_t now = 0;
};

class ProcedureLog : public ErrorReporter {
public:
    void ReportError(std::string_view source, std::string_view procedure) noexcept override {
        lines.push_back(std::string(source) + " in " + std::string(procedure));
    }
    std::vector<std::string> lines;
};

std::set<Ctl> Controls(const RecordingSurface& surface) {
    std::set<Ctl> controls;
    for (const auto& w : surface.log()) controls.insert(w.control);
    return controls;
}

bool AnyWriteOf(const RecordingSurface& surface, Kind kind) {
    for (const auto& w : surface.log()) {
        if (w.kind == kind) return true;
    }
    return false;
}

// The window as the application object owns it, with the cycle wired to it.
class ReadingsCycleFixture : public ::testing::Test {
protected:
    ReadingsCycleFixture() {
        texts.TextBest = "Best";
        texts.TextLast = "Last";
        texts.ButtonTc = "TC";
        texts.ButtonAbs = "ABS";
        ApplyUnitSystem(units, settings.UnitSystem, settings.Thresholds);
        surface.setText(Ctl::Label1, "Running");
        surface.clearLog();
    }

    void UseUnits(const char* system) {
        settings.UnitSystem = system;
        ApplyUnitSystem(units, system, settings.Thresholds);
    }

    void BeServerWithClient() {
        settings.ConnectionMode = ConnectionMode::Server;
        flags.ServerConnected = true;
        flags.ReadyToSend = true;
    }

    void BeConnectedClient() {
        settings.ConnectionMode = ConnectionMode::Client;
        flags.ClientConnected = true;
        viewPresent = false;  // a client never reads the record
    }

    Settings settings;
    ConnectionFlags flags;
    LanguageTexts texts;
    UnitState units;
    std::int16_t adminMode = 0;
    RecordingSurface surface;
    ProcedureLog reporter;
    FixedClock clock;
    SharedTelemetryRecord record = DrivingRecord();
    bool viewPresent = true;
    int recordRefreshes = 0;
    std::vector<std::string> sent;
    LapFuelFigures lapFigures;
    std::vector<Reading> lapReadings;  // what the lap accounting was handed
    ReadingsCycle cycle{ReadingsCycleDeps{settings, flags, texts, units, adminMode, surface, reporter, clock, ',',
                                          [this]() -> const SharedTelemetryRecord& {
                                              ++recordRefreshes;
                                              if (!viewPresent) throw std::runtime_error("no record view");
                                              return record;
                                          },
                                          [this](std::string_view frame) { sent.emplace_back(frame); },
                                          [this](const Reading& r) {
                                              lapReadings.push_back(r);
                                              return lapFigures;
                                          }}};
};

TEST_F(ReadingsCycleFixture, ALocalCycleShowsEveryReadout) {
    cycle.Lectures();
    EXPECT_TRUE(reporter.lines.empty());
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(recordRefreshes, 1);

    const struct {
        Ctl control;
        const char* text;
    } shown[] = {
        {Ctl::ProgressBar3, "7200"},
        {Ctl::Label35, "46"},
        {Ctl::Label36, "0"},
        {Ctl::Command1_3, "Pos 3 - 0:Ann"},
        {Ctl::Label30, "Formula Renault"},
        {Ctl::Label17, "90"},
        {Ctl::Label18, "120"},
        {Ctl::Label32, "5"},
        {Ctl::Label16, "49,10L"},
        {Ctl::Label34, ""},  // no lap of this session seen whole yet
        {Ctl::Label22, "Best: 1:23,456"},
        {Ctl::Label23, "Last: 2:05,500"},
        {Ctl::Label14, "3"},
        {Ctl::Label2, "90"},
        {Ctl::Label13, "90"},
        {Ctl::Label24, "200kPA"},
        {Ctl::Label46, "400\xC2\xBA" "C"},
        {Ctl::ProgressBar4, "180"},
        {Ctl::Label37, "16,0"},
        {Ctl::Label40, "16,0"},
        {Ctl::Label28, "Monza"},
        {Ctl::Command1_4, "TC"},
        {Ctl::Command1_5, "ABS"},
        {Ctl::Label41, "Amb: 05\xC2\xBA" "C"},
        {Ctl::Label42, "Tr: 32\xC2\xBA" "C"},
    };
    for (const auto& s : shown) {
        SCOPED_TRACE(static_cast<int>(s.control));
        EXPECT_EQ(surface.text(s.control), s.text);
    }
    EXPECT_EQ(cycle.shownVehicleName(), "Formula Renault");
    EXPECT_EQ(surface.enabled(Ctl::Command1_7), true);
    EXPECT_EQ(surface.enabled(Ctl::Command1_6), true);
    EXPECT_EQ(surface.enabled(Ctl::Command1_1), false);
    EXPECT_EQ(surface.background(Ctl::Label17), kGoodColor);
    EXPECT_EQ(surface.background(Ctl::Label18), kHotColor);
    EXPECT_EQ(surface.background(Ctl::Label24), kGoodColor);
    EXPECT_EQ(surface.background(Ctl::Label43), kGoodColor);
    EXPECT_EQ(surface.visible(Ctl::Shape4), true);
    EXPECT_EQ(surface.visible(Ctl::Shape1), false);
    EXPECT_EQ(surface.barMaximum(Ctl::ProgressBar3), 8500);
    EXPECT_FLOAT_EQ(*surface.barValue(Ctl::ProgressBar3), 7200.4f);
    EXPECT_DOUBLE_EQ(*surface.barValue(Ctl::ProgressBar4), 96.25);

    // Nothing outside the main window's readouts: no status line, no connection label,
    // no debug window, no never-written third lap line.
    const std::set<Ctl> written = Controls(surface);
    for (Ctl untouched : {Ctl::Label1, Ctl::Label15, Ctl::Label19, Ctl::Label20, Ctl::Label29,
                          Ctl::Label31, Ctl::Label33, Ctl::DebugLabel1, Ctl::DebugLabel20,
                          Ctl::DebugLabel21}) {
        EXPECT_EQ(written.count(untouched), 0u) << static_cast<int>(untouched);
    }

    // The next cycle writes every readout again, unchanged or not.
    const auto firstLog = surface.log();
    surface.clearLog();
    cycle.Lectures();
    std::vector<Ctl> firstOrder, secondOrder;
    for (const auto& w : firstLog) firstOrder.push_back(w.control);
    for (const auto& w : surface.log()) secondOrder.push_back(w.control);
    // The fuel used is written on every cycle too, so a unit switch shows at once.
    EXPECT_EQ(std::count(firstOrder.begin(), firstOrder.end(), Ctl::Label34), 1);
    // Each cycle hands its metric reading to the lap accounting once.
    ASSERT_EQ(lapReadings.size(), 2u);
    EXPECT_EQ(lapReadings[0], ReadingFromRecord(record));
    EXPECT_EQ(secondOrder, firstOrder);
}

TEST_F(ReadingsCycleFixture, OutOfRealTimeOnlyEngineIgnitionPedalsAndDebugLinesChange) {
    settings.DebugMode = true;
    record.InRealtime = 0;
    cycle.Lectures();
    const std::set<Ctl> expected = {
        Ctl::Command1_7,  Ctl::ProgressBar3, Ctl::Label35,     Ctl::Label36,
        Ctl::Command1_6,  Ctl::DebugLabel1,  Ctl::DebugLabel2, Ctl::DebugLabel3,
        Ctl::DebugLabel4, Ctl::DebugLabel5,  Ctl::DebugLabel6};
    EXPECT_EQ(Controls(surface), expected);
    EXPECT_EQ(surface.enabled(Ctl::Command1_6), false);
    EXPECT_EQ(lapReadings.size(), 1u);  // laps are accounted for out of real time too
    EXPECT_TRUE(reporter.lines.empty());

    // The administration window's other modes keep the readings going.
    adminMode = 1;
    surface.clearLog();
    cycle.Lectures();
    EXPECT_EQ(surface.text(Ctl::Label32), "5");
    EXPECT_EQ(surface.writeCount(Ctl::DebugLabel20), 1u);
}

TEST_F(ReadingsCycleFixture, ServerThatHidesItsDataStillSends) {
    BeServerWithClient();
    settings.ShowServerData = false;
    cycle.Lectures();
    EXPECT_TRUE(surface.log().empty());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(flags.ReadyToSend);
    EXPECT_TRUE(reporter.lines.empty());
    EXPECT_EQ(lapReadings.size(), 1u);  // its laps are accounted for all the same

    // One frame in flight: until the socket reports completion nothing more goes out.
    cycle.Lectures();
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(ReadingsCycleFixture, TheFrameIsMetricWhateverTheServerShows) {
    BeServerWithClient();
    UseUnits("Imperial");
    cycle.lapFuel().PositionCaptionNumber = 6;
    cycle.Lectures();
    EXPECT_EQ(surface.text(Ctl::Label17), "194");
    ASSERT_EQ(sent.size(), 1u);
    const FrameSlots fields = SplitFrameBody(std::string_view(sent[0]).substr(7));
    ASSERT_EQ(fields.count, 54u);
    EXPECT_EQ(fields.texts[2], "90");        // water, °C
    EXPECT_EQ(fields.texts[9], "49,1");      // fuel, litres, with the sender's separator
    EXPECT_EQ(fields.texts[26], "200");      // pressure, kPa
    EXPECT_EQ(fields.texts[47], "6");        // the sender's position caption number
    EXPECT_EQ(fields.texts[53], "Running");  // the status line at the moment of building
}

TEST_F(ReadingsCycleFixture, NoRelayWithoutAClientOrWhileASendIsPending) {
    const struct {
        ConnectionMode mode;
        bool connected, ready;
    } cases[] = {{ConnectionMode::Server, false, true}, {ConnectionMode::Server, true, false}, {ConnectionMode::None, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << StoredNumber(c.mode) << c.connected << c.ready);
        settings.ConnectionMode = c.mode;
        flags.ServerConnected = c.connected;
        flags.ReadyToSend = c.ready;
        cycle.Lectures();
        EXPECT_TRUE(sent.empty());
        EXPECT_EQ(flags.ReadyToSend, c.ready);
        EXPECT_EQ(cycle.SendNotRunningFrame(), false);
    }
}

TEST_F(ReadingsCycleFixture, AFrameTooLongForItsLengthFieldIsReportedAndNotSent) {
    BeServerWithClient();
    surface.setText(Ctl::Label1, std::string(kMaxFrameBody, 's'));
    surface.clearLog();
    cycle.Lectures();
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(flags.ReadyToSend);  // the next reading may still go
    EXPECT_TRUE(surface.log().empty());
    EXPECT_EQ(reporter.lines, std::vector<std::string>{"rFactor_Telvane in Lectures"});
    EXPECT_THROW(cycle.SendNotRunningFrame(), std::length_error);  // for Temps' guard
    EXPECT_TRUE(sent.empty());
}

TEST_F(ReadingsCycleFixture, AGearOutsideSixteenBitsFailsBeforeAnyWriteAndTheNextCycleRecovers) {
    BeServerWithClient();
    record.Gear = 40000;
    cycle.Lectures();
    EXPECT_TRUE(surface.log().empty());
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(flags.ReadyToSend);
    EXPECT_EQ(reporter.lines, std::vector<std::string>{"rFactor_Telvane in Lectures"});

    record.Gear = 4;
    cycle.Lectures();
    EXPECT_EQ(surface.text(Ctl::Label14), "4");
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(reporter.lines.size(), 1u);
}

TEST_F(ReadingsCycleFixture, AMissingRecordViewIsAReportedFailure) {
    viewPresent = false;
    cycle.Lectures();
    EXPECT_TRUE(surface.log().empty());
    EXPECT_EQ(reporter.lines, std::vector<std::string>{"rFactor_Telvane in Lectures"});
}

TEST_F(ReadingsCycleFixture, AFailureEndsTheCycleWhereItHappens) {
    // A vehicle speed beyond 16 bits fails at the speed text: the tyre readouts before it
    // are new, the wear and everything after keep their old contents.
    record.SpeedKmh = 40000;
    surface.setText(Ctl::Label37, "old");
    surface.clearLog();
    cycle.Lectures();
    EXPECT_EQ(reporter.lines.size(), 1u);
    EXPECT_EQ(surface.text(Ctl::Label46), "400\xC2\xBA" "C");
    EXPECT_EQ(surface.text(Ctl::Label37), "old");
    EXPECT_EQ(surface.writeCount(Ctl::ProgressBar4), 0u);
    EXPECT_FALSE(AnyWriteOf(surface, Kind::Background));

    // An engine speed beyond 16 bits fails right after the engine light.
    record.SpeedKmh = 100;
    record.EngineRpm = 40000;
    record.EngineMaxRpm = 50000;
    surface.clearLog();
    cycle.Lectures();
    EXPECT_EQ(reporter.lines.size(), 2u);
    EXPECT_EQ(Controls(surface), std::set<Ctl>{Ctl::Command1_7});
}

TEST_F(ReadingsCycleFixture, GraphicsOffLeavesColoursBarsAndMarksAlone) {
    settings.GraphicsOff = true;
    cycle.Lectures();
    EXPECT_EQ(surface.text(Ctl::ProgressBar3), "7200");
    EXPECT_EQ(surface.text(Ctl::ProgressBar4), "180");
    EXPECT_EQ(surface.text(Ctl::Label18), "120");
    for (Kind kind : {Kind::Background, Kind::Visible, Kind::BarMaximum, Kind::BarValue}) {
        EXPECT_FALSE(AnyWriteOf(surface, kind)) << static_cast<int>(kind);
    }
}

TEST_F(ReadingsCycleFixture, DebugLinesOnlyInDebugMode) {
    cycle.Lectures();
    for (const auto& w : surface.log()) {
        EXPECT_LT(w.control, Ctl::DebugLabel1) << static_cast<int>(w.control);
    }

    settings.DebugMode = true;
    UseUnits("Imperial");
    lapFigures = {3.2f, 52.3f, 4};
    clock.now = 4294967000u;  // the tick count wraps between the two readings
    cycle.StartTiming();
    clock.now = 204;
    surface.clearLog();
    cycle.Lectures();
    EXPECT_EQ(surface.text(Ctl::DebugLabel1), "Ultima Volta: 125,5");
    EXPECT_EQ(surface.text(Ctl::DebugLabel2), "Regvolta: 4");
    EXPECT_EQ(surface.text(Ctl::DebugLabel3), "Benzina: 12,97085");  // gallons
    EXPECT_EQ(surface.text(Ctl::DebugLabel4), "Benzina inicial: 13,8162");
    EXPECT_EQ(surface.text(Ctl::DebugLabel5), "Numero Volta: 5");
    EXPECT_EQ(surface.text(Ctl::DebugLabel6), "Contacte: 1");
    EXPECT_EQ(surface.text(Ctl::DebugLabel20), "500");
    EXPECT_EQ(surface.text(Ctl::Label34), "0,85G");
    // Lines 1 to 6 come before the lap readouts, line 20 last.
    EXPECT_EQ(surface.log().back().control, Ctl::DebugLabel20);
}

TEST_F(ReadingsCycleFixture, AClientShowsTheServersFrameInItsOwnUnits) {
    const Reading served = ReadingFromRecord(DrivingRecord());
    cycle.receivedBody() = BuildFrame(served, 17, "Corrent", '.').substr(7);
    BeConnectedClient();
    UseUnits("Imperial");
    cycle.Lectures();
    EXPECT_TRUE(reporter.lines.empty());
    EXPECT_EQ(recordRefreshes, 0);
    EXPECT_TRUE(cycle.receivedBody().empty());
    EXPECT_EQ(surface.text(Ctl::Label1), "Corrent");
    EXPECT_EQ(surface.text(Ctl::Label17), "194");
    EXPECT_EQ(surface.text(Ctl::Label24), "29PSI");
    EXPECT_EQ(surface.text(Ctl::Command1_3), "Pos 3 - 17:Ann");
    // The frame carries no vehicle speed: the bar shows the wheel average and the text the
    // speed estimated from it (96.25 rad/s on 0.315 m: 109.1 km/h), both in mph.
    EXPECT_DOUBLE_EQ(*surface.barValue(Ctl::ProgressBar4), 96.25 * kKmToMiles);
    EXPECT_EQ(surface.text(Ctl::ProgressBar4), "68");
    EXPECT_EQ(surface.text(Ctl::Label16), "12,97G");
    EXPECT_EQ(cycle.lapFuel().PositionCaptionNumber, 17);
    // The lap accounting gets the frame's reading, metric.
    ASSERT_EQ(lapReadings.size(), 1u);
    EXPECT_EQ(lapReadings[0].Fuel, served.Fuel);
    EXPECT_EQ(lapReadings[0].LapCount, served.LapCount);
}

TEST_F(ReadingsCycleFixture, AClientHandsNoReadingToTheLapsWithoutAFrame) {
    BeConnectedClient();
    cycle.receivedBody() = std::string(3, '\0');  // three fields: ignored
    cycle.Lectures();
    EXPECT_TRUE(lapReadings.empty());
}

TEST_F(ReadingsCycleFixture, TheLastCompleteLapIsShownInTheWindowsUnits) {
    lapFigures.LastCompleteLapUsed = 3.2f;
    cycle.Lectures();
    EXPECT_EQ(surface.text(Ctl::Label34), "3,20L");
    UseUnits("Imperial");
    cycle.Lectures();
    EXPECT_EQ(surface.text(Ctl::Label34), "0,85G");
    EXPECT_EQ(surface.text(Ctl::Label16), "12,97G");
}

TEST_F(ReadingsCycleFixture, AClientShowsTheStatusOfANotRunningFrameAndReportsTheEmptyFields) {
    cycle.receivedBody() = NotRunningFrame("rFactor not running").substr(7);
    BeConnectedClient();
    cycle.Lectures();
    EXPECT_EQ(surface.text(Ctl::Label1), "rFactor not running");
    EXPECT_EQ(Controls(surface), std::set<Ctl>{Ctl::Label1});
    EXPECT_EQ(reporter.lines, std::vector<std::string>{"rFactor_Telvane in Lectures"});
    EXPECT_TRUE(cycle.receivedBody().empty());
}

TEST_F(ReadingsCycleFixture, AClientIgnoresABodyWithTheWrongFieldCount) {
    cycle.receivedBody() = std::string(53, '\0');
    BeConnectedClient();
    cycle.Lectures();
    EXPECT_TRUE(reporter.lines.empty());
    EXPECT_TRUE(cycle.receivedBody().empty());
    // An empty reading is out of real time: the gate stops it after the engine controls.
    EXPECT_EQ(surface.writeCount(Ctl::Label1), 0u);
    EXPECT_EQ(surface.text(Ctl::ProgressBar3), "0");
    EXPECT_EQ(surface.writeCount(Ctl::Label32), 0u);

    cycle.receivedBody() = "no closing NUL";
    cycle.Lectures();
    EXPECT_EQ(reporter.lines.size(), 1u);
    EXPECT_TRUE(cycle.receivedBody().empty());
}

TEST_F(ReadingsCycleFixture, ADisconnectedClientLeavesTheBodyAndShowsAnEmptyReading) {
    cycle.receivedBody() = NotRunningFrame("x").substr(7);
    BeConnectedClient();
    flags.ClientConnected = false;
    cycle.Lectures();
    EXPECT_FALSE(cycle.receivedBody().empty());
    EXPECT_EQ(surface.writeCount(Ctl::Label1), 0u);
    EXPECT_TRUE(reporter.lines.empty());
}

TEST_F(ReadingsCycleFixture, TheNotRunningFrameGoesOutUnderTheRelayRule) {
    BeServerWithClient();
    surface.setText(Ctl::Label1, "rFactor not running");
    EXPECT_TRUE(cycle.SendNotRunningFrame());
    EXPECT_FALSE(flags.ReadyToSend);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], NotRunningFrame("rFactor not running"));
    EXPECT_FALSE(cycle.SendNotRunningFrame());
    EXPECT_EQ(sent.size(), 1u);
}

}  // namespace
}  // namespace telvane
