#include "bench/core/BenchRig.h"

#include <QHostAddress>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <iostream>

#include "tests/support/DrivingRecord.h"
#include "tests/support/ScreenSettings.h"

namespace telvane::bench {
namespace {

// Written by PublishNext and expected by NumberShown; the space at the end separates it from the
// number.
constexpr char kMarkPrefix[] = "publication ";

// The driving record with every displayed value moved, so no readout keeps its text.
SharedTelemetryRecord OtherDrivingRecord() {
    SharedTelemetryRecord r = testing::DrivingRecord();
    for (int w = 0; w < 4; ++w) {
        r.WheelRotation[w] *= 1.1f;
        r.BrakeTemp[w] += 120;
        r.TyrePressure[w] += 25;
        for (float& temp : r.TyreTemp[w]) temp += 14;
        r.TyreWear[w] -= 0.05f;
    }
    r.Gear += 1;
    r.EngineRpm += 900;
    r.WaterTemp += 7;
    r.OilTemp += 6;
    r.ThrottlePedal = 0.9f;
    r.BrakePedal = 0.3f;
    r.Fuel -= 0.4f;
    r.Place += 2;
    r.AmbientTemp += 3;
    r.TrackTemp += 4;
    return r;
}

}  // namespace

// The process id in the name keeps benches running side by side on separate mappings. The first
// record is written at once, without a number, so there is something to attach to before
// PublishNext is called.
RecordPublisher::RecordPublisher() : records_{testing::DrivingRecord(), OtherDrivingRecord()} {
    const std::string name = "TelvaneBench-" + std::to_string(QCoreApplication::applicationPid());
    qputenv(kMappingNameVariable, QByteArray::fromStdString(name));
    if (writer_.Create(name) && writer_.Map()) *writer_.View() = records_[0];
}

std::uint64_t RecordPublisher::PublishNext() {
    // The count is raised first, then its parity picks the record: odd numbers take the moved
    // values, even ones the plain values. Two publications in a row therefore differ in more than
    // the track name.
    SharedTelemetryRecord& next = records_[++published_ % 2];
    const std::string mark = kMarkPrefix + std::to_string(published_);
    std::snprintf(next.TrackName, sizeof next.TrackName, "%s", mark.c_str());
    *writer_.View() = next;
    return published_;
}

// "publication 42" gives 42. Other text, a missing number, one too large for 64 bits, or
// "publication 42x" gives nothing.
std::optional<std::uint64_t> RecordPublisher::NumberShown(const std::string& trackName) {
    if (!trackName.starts_with(kMarkPrefix)) return std::nullopt;
    std::uint64_t number = 0;
    const char* digits = trackName.data() + std::strlen(kMarkPrefix);
    const auto [end, error] = std::from_chars(digits, trackName.data() + trackName.size(), number);
    // Parsing stops quietly at the first non-digit, so the end position must be checked as well as
    // the error.
    if (error != std::errc() || end != trackName.data() + trackName.size()) return std::nullopt;
    return number;
}

std::unique_ptr<TelvaneApp> StartProgram(const QTemporaryDir& folder, const std::string& name,
                                         const ProgramSettings& settings) {
    const std::filesystem::path file = folder.filePath(QString::fromStdString(name + ".ini")).toStdString();
    // The program's own language, as a user's first run has it.
    testing::ScreenSettings written{.Language = std::nullopt, .ScanTime = settings.ScanTime, .Mode = settings.Mode,
                                    .Port = settings.Port};
    if (settings.Dashboard) written.MoreOptions = {{"PanellWeb", "True"}, {"PortWeb", "0"}, {"IPWeb", "127.0.0.1"}};
    testing::WriteScreenSettings(file, written);

    AppOptions options;
    options.settingsPath = file;
    options.programFolder = QCoreApplication::applicationDirPath().toStdString();
    auto app = std::make_unique<TelvaneApp>(std::move(options));
    app->tcpServer().setListenAddress(QHostAddress::LocalHost);
    if (!app->Main()) {
        std::cerr << name << " did not start: " << app->startupError() << '\n';
        return nullptr;
    }
    return app;
}

void HoldTimer(TelvaneApp& app) {
    app.timer1().stop();
    // The car picture's refresh starts the timer again; at this interval it never comes.
    app.timer1().setInterval(std::numeric_limits<int>::max());
}

// Holds the timer before attaching, so that timer ticks do not mix with the updates the bench
// triggers itself.
std::unique_ptr<TelvaneApp> StartAttachedProgram(const QTemporaryDir& folder, const std::string& name) {
    auto app = StartProgram(folder, name, {.Mode = 0});
    if (!app) return nullptr;
    HoldTimer(*app);
    if (!app->rFactor_Actiu()) return nullptr;  // attaches to the record
    return app;
}

// Takes the samples by value, so sorting leaves the caller's order alone. With no samples only the
// count is set.
Figures Summarise(Samples samples) {
    Figures figures;
    figures.count = samples.size();
    if (samples.empty()) return figures;
    std::sort(samples.begin(), samples.end());
    const auto ms = [](std::chrono::nanoseconds d) { return std::chrono::duration<double, std::milli>(d).count(); };
    // Nearest rank: the smallest sample with at least the share of samples at or below it.
    const auto rank = [&](std::size_t percent) { return (samples.size() * percent + 99) / 100 - 1; };
    // Adding 99 rounds the division up, and subtracting 1 makes it an index. Ten samples give
    // index 4 for the median and 9 for the 99th percentile, which is then also the maximum; 200
    // samples give 99 and 197.
    figures.medianMs = ms(samples[rank(50)]);
    figures.p99Ms = ms(samples[rank(99)]);
    figures.maxMs = ms(samples.back());
    return figures;
}

}  // namespace telvane::bench
