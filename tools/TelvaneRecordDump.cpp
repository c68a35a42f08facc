// Prints the published record as a table once a second (or once, with --once), the
// reader's side of the mapping at work. Attaches read-only like the display program
// and lets go whenever the record says the plugin is not alive.
#include "screen/core/Cp1252.h"
#include "shared/NamedMapping.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

namespace {

// Set by the signal handler and polled by the main loop and by SleepUnlessStopped, which is how a
// signal ends the program.
std::atomic<bool> gStopRequested{false};

extern "C" void RequestStop(int) { gStopRequested.store(true); }

// The field need not hold a terminator when the name fills it, so strnlen stops at `size`.
std::string Name(const char* field, std::size_t size) {
    return telvane::Cp1252ToUtf8(std::string_view(field, strnlen(field, size)));
}

// `text` (UTF-8) followed by spaces up to `width` characters.
std::string Padded(std::string text, std::size_t width) {
    std::size_t characters = 0;
    for (unsigned char byte : text) {
        // Continuation bytes (10xxxxxx) are skipped, since printf's own padding counts bytes:
        // "Jürgen" is 7 bytes but 6 characters, and gets 22 spaces at width 28.
        characters += (byte & 0xC0) != 0x80;
    }
    // Text longer than `width` stays whole; the test also keeps the unsigned subtraction from
    // wrapping round.
    text.append(width > characters ? width - characters : 0, ' ');
    return text;
}

std::string LapTime(float seconds) {
    // Written as a negation so that NaN takes this branch too, along with zero and negative times.
    if (!(seconds > 0.0f)) {
        return "-:--.---";
    }
    // Rounding to whole milliseconds comes before the split, so a carry reaches the minutes:
    // 59.9996 s becomes 60000 and prints 1:00.000, and 83.456 s prints 1:23.456.
    const long millis = std::lround(seconds * 1000.0);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld.%03ld", millis / 60000, millis / 1000 % 60, millis % 1000);
    return text;
}

double Celsius(float kelvin) { return kelvin - 273.15; }

void PrintRecord(const telvane::SharedTelemetryRecord& r, const std::string& mapping) {
    std::printf("---- \"%s\" ------------------------------------------------------------\n", mapping.c_str());
    std::printf("alive %d   realtime %d   overheating %d   player %d   in pits %d\n", r.PluginAlive, r.InRealtime,
                r.Overheating, r.PlayerFlag, r.InPits);
    std::printf("driver   %s place %u of %d\n", Padded(Name(r.DriverName, sizeof r.DriverName), 28).c_str(), r.Place,
                r.VehicleCount);
    std::printf("vehicle  %s\n", Name(r.VehicleName, sizeof r.VehicleName).c_str());
    std::printf("track    %s %.0f m   phase %u   yellow %d   sector flags %d %d %d\n",
                Padded(Name(r.TrackName, sizeof r.TrackName), 28).c_str(), r.TrackLapDistance, r.SessionPhase,
                r.YellowFlagState, r.SectorFlags[0], r.SectorFlags[1], r.SectorFlags[2]);
    std::printf("weather  ambient %.1f °C   track %.1f °C\n", r.AmbientTemp, r.TrackTemp);
    std::printf("laps %d   sector %d   best %s   last %s   lap began at %.2f s\n", r.LapCount, r.Sector,
                LapTime(r.BestLapTime).c_str(), LapTime(r.LastLapTime).c_str(), r.LapStartTime);
    std::printf("gear %d   rpm %.0f / %.0f   speed %.1f km/h   fuel %.2f L\n", r.Gear, r.EngineRpm, r.EngineMaxRpm,
                r.SpeedKmh, r.Fuel);
    std::printf("throttle %.0f %%   brake %.0f %%   clutch %.2f   steering %+.2f\n", r.ThrottlePedal * 100.0,
                r.BrakePedal * 100.0, r.ClutchPedal, r.SteeringInput);
    std::printf("water %.1f °C   oil %.1f °C   position %.0f %.0f %.0f\n", r.WaterTemp, r.OilTemp, r.CarPosition[0],
                r.CarPosition[1], r.CarPosition[2]);
    std::printf("                          FL                FR                RL                RR\n");
    std::printf("tyre °C       ");
    for (const auto& tyre : r.TyreTemp) {
        // Three zones of five columns with two gaps make 17, the width row() gives its single
        // value, so a wheel takes 20 columns either way.
        std::printf("   %5.1f %5.1f %5.1f", Celsius(tyre[0]), Celsius(tyre[1]), Celsius(tyre[2]));
    }
    // `offset` is subtracted before printing: 273.15 turns kelvin into °C, 0.0 leaves the value as
    // it is.
    const auto row = [](const char* label, const float (&values)[4], double offset) {
        std::printf("%-14s", label);
        for (float value : values) {
            std::printf("   %17.1f", value - offset);
        }
        std::printf("\n");
    };
    std::printf("\n");
    row("pressure kPa", r.TyrePressure, 0.0);
    row("brake °C", r.BrakeTemp, 273.15);
    row("wheel rad/s", r.WheelRotation, 0.0);
    std::printf("%-14s", "wear");
    for (float wear : r.TyreWear) {
        std::printf("   %17.3f", wear);
    }
    std::printf("\n");
    // Into a pipe or file stdout is usually fully buffered, so without this the table would arrive
    // late.
    std::fflush(stdout);
}

// Sleeps in slices of 50 ms, so a stop request is noticed within about one slice instead of after
// the whole wait.
void SleepUnlessStopped(std::chrono::milliseconds total) {
    const auto until = std::chrono::steady_clock::now() + total;
    while (!gStopRequested.load() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    const bool once = argc == 2 && std::string_view(argv[1]) == "--once";
    if (argc > 1 && !once) {
        std::cerr << "Usage: TelvaneRecordDump [--once]\n"
                     "Prints the record in the mapping TELVANE_MAPPING_NAME (default TelvaneMMF)\n"
                     "once a second; with --once a single time, failing when there is none.\n";
        return 2;
    }
    const std::string mapping = telvane::RecordMappingName();
    telvane::MappingReader reader;
    telvane::SharedTelemetryRecord record{};
    while (!gStopRequested.load()) {
        // Tried on every round while nothing is open, so the program can be started before the
        // record exists; CopyTo's result below decides whether there is one.
        if (!reader.IsOpen() && reader.Open(mapping)) {
            reader.Map();
        }
        const bool copied = reader.CopyTo(record);
        if (copied) {
            PrintRecord(record, mapping);
        } else {
            std::printf("---- \"%s\": no record (the simulator is not running)\n", mapping.c_str());
            std::fflush(stdout);
        }
        // Like the display program: let go unless the plugin is alive, so the mapping can end.
        if (!copied || record.PluginAlive != 1) {
            reader.Release();
        }
        // Comes after the release above, so a single run lets go too. The status tells only
        // whether a record was copied: one whose plugin is not alive still gives 0.
        if (once) {
            return copied ? 0 : 1;
        }
        SleepUnlessStopped(std::chrono::seconds(1));
    }
    return 0;
}
