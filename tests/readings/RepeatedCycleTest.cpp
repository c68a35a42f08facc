#include "screen/readings/RepeatedCycle.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/DrivingRecord.h"

namespace telvane {
namespace {

using testing::DrivingRecord;

TEST(RepeatedCycleTest, NothingRepeatsBeforeACycleHasRunOrAfterItIsForgotten) {
    RepeatedCycle cycle;
    const SharedTelemetryRecord record = DrivingRecord();
    const Settings settings;
    EXPECT_FALSE(cycle.Repeats(record, settings, 0));
    cycle.Shown(record, settings, 0);
    EXPECT_TRUE(cycle.Repeats(record, settings, 0));
    cycle.Forget();
    EXPECT_FALSE(cycle.Repeats(record, settings, 0));
}

// Anything the cycle reads that differs from the last cycle's makes the next one run.
TEST(RepeatedCycleTest, AnyChangeOfRecordSettingOrAdministrationModeRunsTheCycle) {
    const struct {
        const char* name;
        std::function<void(SharedTelemetryRecord&, Settings&, std::int16_t&)> change;
    } cases[] = {
        {"one float of the record", [](auto& r, auto&, auto&) { r.EngineRpm += 1.0f; }},
        {"the last byte of the record", [](auto& r, auto&, auto&) {
             reinterpret_cast<unsigned char*>(&r)[sizeof r - 1] ^= 1;
         }},
        {"the vehicle's name", [](auto& r, auto&, auto&) { r.VehicleName[0] = 'X'; }},
        {"the units", [](auto&, auto& s, auto&) { s.UnitSystem = "Imperial"; }},
        {"the language", [](auto&, auto& s, auto&) { s.LanguageName = "English"; }},
        {"the graphics", [](auto&, auto& s, auto&) { s.GraphicsOff = true; }},
        {"a threshold", [](auto&, auto& s, auto&) { s.Thresholds.TyreTempMax = 101; }},
        {"the administration mode", [](auto&, auto&, auto& admin) { admin = 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RepeatedCycle cycle;
        SharedTelemetryRecord record = DrivingRecord();
        Settings settings;
        std::int16_t admin = 0;
        cycle.Shown(record, settings, admin);
        c.change(record, settings, admin);
        EXPECT_FALSE(cycle.Repeats(record, settings, admin));
        cycle.Shown(record, settings, admin);
        EXPECT_TRUE(cycle.Repeats(record, settings, admin)) << "the changed inputs are the shown ones now";
    }
}

}  // namespace
}  // namespace telvane
