// The shared record as the program finds it in the mapping: any 388 bytes (a shorter
// input is padded with zeros) become a Reading, are converted to imperial units, travel
// in a frame to a client, and run a server's whole readings cycle.
//
// Invariants: the only failure of taking the Reading is a range error, exactly when
// InRealtime or Gear does not fit 16 bits; names are the record's bytes up to the first
// NUL, decoded; a frame built from the Reading splits into 54 fields and reads back
// whole on a client, numbers to within their written digits; a server cycle reports
// nothing but "Lectures" and sends that very frame unless the Reading failed.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/CycleRig.h"
#include "fuzz/FuzzSupport.h"
#include "screen/core/Cp1252.h"
#include "screen/readings/ReadingFromRecord.h"
#include "screen/readings/TelemetryFrame.h"
#include "screen/readings/Units.h"

namespace telvane {
namespace {

using fuzz::Require;

bool Fits16(std::int32_t value) {
    return value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max();
}

template <std::size_t N>
void RequireName(const std::string& name, const char (&bytes)[N]) {
    const std::string_view raw(bytes, N - 1);
    Require(IsValidUtf8(name), "a name is valid UTF-8");
    Require(Utf8ToCp1252(name) == raw.substr(0, raw.find('\0')), "a name is its bytes up to the first NUL");
}

// The numbers a frame carries, in frame order.
struct Numbers {
    std::vector<double> singles, doubles;
    std::vector<std::int16_t> integers;
};

Numbers NumbersOf(const Reading& r, std::int16_t positionCaptionNumber) {
    Numbers n;
    n.singles = {r.OilTemp, r.WaterTemp, r.EngineRpm, r.EngineMaxRpm, r.Fuel, r.BestLapTime, r.LastLapTime,
                 r.ThrottlePercent, r.BrakePercent, r.TrackTemp, r.AmbientTemp};
    n.singles.insert(n.singles.end(), r.TyreTemp.begin(), r.TyreTemp.end());
    n.singles.insert(n.singles.end(), r.TyrePressure.begin(), r.TyrePressure.end());
    n.singles.insert(n.singles.end(), r.BrakeTemp.begin(), r.BrakeTemp.end());
    n.doubles.assign(r.WheelRotation.begin(), r.WheelRotation.end());
    n.doubles.insert(n.doubles.end(), r.TyreWear.begin(), r.TyreWear.end());
    n.integers = {r.Place, r.InRealtime, r.LapCount, r.Gear, r.InPits, r.PitsState,
                  r.TractionControlState, r.AbsState, positionCaptionNumber};
    return n;
}

// Equal, both NaN, or within the rounding of `digits` significant digits.
bool Close(double sent, double received, double tolerance) {
    if (std::isnan(sent) || std::isnan(received)) return std::isnan(sent) && std::isnan(received);
    if (std::isinf(sent) || std::isinf(received)) return sent == received;
    return std::fabs(sent - received) <= tolerance * std::fabs(sent);
}

void RequireFrameReadsBack(const Reading& reading, char separator) {
    const std::int16_t positionCaptionNumber = reading.Place;
    const std::string frame = BuildFrame(reading, positionCaptionNumber, "Running", separator);
    const FrameSlots fields = SplitFrameBody(std::string_view(frame).substr(kLengthFieldSize + 1));
    Require(fields.count == kFrameFieldCount, "a built frame holds 54 fields");
    Require(FrameStatus(fields) == "Running", "the status line travels");
    Reading received;
    std::int16_t receivedCaptionNumber = 0;
    try {
        ReadFrameFields(fields, received, receivedCaptionNumber);
    } catch (const std::exception&) {
        Require(false, "a frame built from a Reading reads back on the client");
    }
    Require(received.DriverName == reading.DriverName && received.TrackName == reading.TrackName &&
                received.VehicleName == reading.VehicleName,
            "names travel unchanged");
    const Numbers sent = NumbersOf(reading, positionCaptionNumber);
    const Numbers got = NumbersOf(received, receivedCaptionNumber);
    Require(sent.integers == got.integers, "whole numbers travel unchanged");
    for (std::size_t i = 0; i < sent.singles.size(); ++i) {
        Require(Close(sent.singles[i], got.singles[i], 1e-6), "singles travel to 7 digits");
    }
    for (std::size_t i = 0; i < sent.doubles.size(); ++i) {
        Require(Close(sent.doubles[i], got.doubles[i], 1e-14), "doubles travel to 15 digits");
    }
}

void RunServerCycle(const SharedTelemetryRecord& record, const char* units, bool readingFails) {
    fuzz::CycleRig server(ConnectionMode::Server, units, true, 0);
    server.Lectures(&record);
    server.RequireReportsOnlyLectures();
    if (readingFails) {
        Require(!server.reporter.procedures.empty() && server.sent.empty(),
                "a record that gives no Reading is reported and not sent");
        return;
    }
    Require(server.sent.size() == 1, "a server with a ready client sends one frame");
    Require(server.sent.front() == BuildFrame(ReadingFromRecord(record), 0, "Running", ','),
            "the frame sent is the record's");
}

}  // namespace
}  // namespace telvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace telvane;
    SharedTelemetryRecord record;
    std::memset(&record, 0, sizeof record);
    std::memcpy(&record, data, std::min(size, sizeof record));

    const bool fits = Fits16(record.InRealtime) && Fits16(record.Gear);
    Reading reading;
    try {
        reading = ReadingFromRecord(record);
    } catch (const std::range_error&) {
        Require(!fits, "only a 16-bit overflow of InRealtime or Gear fails");
    }
    if (fits) {
        RequireName(reading.DriverName, record.DriverName);
        RequireName(reading.VehicleName, record.VehicleName);
        RequireName(reading.TrackName, record.TrackName);
        for (double rotation : reading.WheelRotation) {
            Require(!(rotation < 0), "wheel rotations are absolute values");
        }
        RequireFrameReadsBack(reading, ',');
        RequireFrameReadsBack(reading, '.');
        Reading imperial = reading;
        ConvertToImperial(imperial);
    }
    for (const char* units : {"Metric", "Imperial"}) RunServerCycle(record, units, !fits);
    return 0;
}
