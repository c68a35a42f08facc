// The downloads' rows in either unit system: each measured column converted as the
// window converts its readings, with its unit in the units row; counts, flags, times,
// wear and pedals as stored.
#include "screen/web/HistoryCsv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/history/SampleLaps.h"
#include "tests/web/CsvLines.h"

namespace telvane {
namespace {

using testing::SampleLap;
using testing::SampleTrace;
using testing::CsvLines;

struct UnitCase {
    bool imperial;
    const char* lapUnits;
    const char* lapRow;  // SampleLap(1, 101.5), the quickest of its session
    const char* traceUnits;
    const char* traceRow;  // SampleTrace's point 10
};

const UnitCase kUnitCases[] = {
    {false,
     ",s,s,0/1,0/1,0/1,0/1,l,l,l,°C,°C,°C,°C,kPa,kPa,kPa,kPa,fraction,fraction,fraction,fraction,°C,°C,°C,°C,km/h",
     "1,101.5,0,1,0,0,0,2.75,57.5,1,80.5,81.5,82.5,83.5,170.25,171.25,172.25,173.25,"
     "0.875,0.812,0.75,0.688,400.5,410.5,420.5,430.5,287.5",
     "m,s,km/h,fraction,fraction,,1/min,fraction", "20,0.312,110,0.039,0.275,1,4010,-0.921"},
    {true,
     ",s,s,0/1,0/1,0/1,0/1,gal,gal,gal,°F,°F,°F,°F,psi,psi,psi,psi,fraction,fraction,fraction,fraction,°F,°F,°F,°F,mph",
     "1,101.5,0,1,0,0,0,0.726,15.19,0.264,176.9,178.7,180.5,182.3,24.709,24.854,25,25.145,"
     "0.875,0.812,0.75,0.688,752.9,770.9,788.9,806.9,178.644",
     "ft,s,mph,fraction,fraction,,1/min,fraction", "65.617,0.312,68.351,0.039,0.275,1,4010,-0.921"},
};

TEST(HistoryCsvTest, MeasuresAreInThePanelsUnitSystemWithTheirUnits) {
    const std::vector<StoredLap> laps{{1, 7, SampleLap(1, 101.5), true}, {2, 7, SampleLap(2, 102.75), true}};
    const std::vector<TracePoint> trace = SampleTrace(11);
    for (const UnitCase& unitCase : kUnitCases) {
        SCOPED_TRACE(unitCase.imperial ? "imperial" : "metric");
        const auto lapLines = CsvLines(LapsCsv(laps, unitCase.imperial));
        ASSERT_EQ(lapLines.size(), 4u);
        EXPECT_EQ(lapLines[0].substr(0, 9), "lap,time,") << "the names do not change";
        EXPECT_EQ(lapLines[1], unitCase.lapUnits);
        EXPECT_EQ(lapLines[2], unitCase.lapRow);
        EXPECT_EQ(lapLines[3].substr(0, 13), "2,102.75,1.25") << "times and deltas stay seconds";

        const auto traceLines = CsvLines(TraceCsv(trace, unitCase.imperial));
        ASSERT_EQ(traceLines.size(), 2u + 11u);
        EXPECT_EQ(traceLines[0], "distance,elapsed,speed,throttle,brake,gear,rpm,steering");
        EXPECT_EQ(traceLines[1], unitCase.traceUnits);
        EXPECT_EQ(traceLines[12], unitCase.traceRow);
    }
}

}  // namespace
}  // namespace telvane
