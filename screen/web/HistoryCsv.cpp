#include "screen/web/HistoryCsv.h"

#include <array>
#include <string_view>

#include "screen/web/HistoryJson.h"
#include "screen/web/JsonText.h"

namespace telvane {
namespace {

struct Column {
    std::string_view name;
    std::string_view unit;
};

constexpr std::array<std::string_view, kLapWheels> kWheelNames{"fl", "fr", "rl", "rr"};

// A row of cells as they come, separated by commas.
class Row {
public:
    explicit Row(std::string& out) : out_(out) {}
    ~Row() { out_ += "\r\n"; }
    Row(const Row&) = delete;
    Row& operator=(const Row&) = delete;

    Row& Cell(std::string_view text) {
        Separate();
        out_ += text;
        return *this;
    }
    Row& Number(double value) {
        Separate();
        AppendJsonNumber(out_, value);
        return *this;
    }
    Row& Flag(bool value) { return Cell(value ? "1" : "0"); }
    Row& Wheels(const std::array<float, kLapWheels>& values) {
        for (const float value : values) Number(value);
        return *this;
    }

private:
    void Separate() {
        if (!first_) out_ += ',';
        first_ = false;
    }
    std::string& out_;
    bool first_ = true;
};

void Heading(std::string& out, const std::vector<Column>& columns) {
    {
        Row names(out);
        for (const Column& column : columns) names.Cell(column.name);
    }
    Row units(out);
    for (const Column& column : columns) units.Cell(column.unit);
}

void AddWheelColumns(std::vector<Column>& columns, std::string_view prefix, std::string_view unit,
                     std::vector<std::string>& names) {
    for (const std::string_view wheel : kWheelNames) {
        names.push_back(std::string(prefix) + "_" + std::string(wheel));
        columns.push_back({names.back(), unit});
    }
}

}  // namespace

std::string LapsCsv(const std::vector<StoredLap>& laps) {
    std::vector<std::string> names;
    names.reserve(4 * kLapWheels);  // the columns point into it
    std::vector<Column> columns{{"lap", ""},       {"time", "s"},       {"delta", "s"},     {"complete", "0/1"},
                                {"in_lap", "0/1"}, {"out_lap", "0/1"},  {"garage", "0/1"},  {"fuel_used", "l"},
                                {"fuel_left", "l"}, {"refuelled", "l"}};
    AddWheelColumns(columns, "tyre_temp", "°C", names);
    AddWheelColumns(columns, "tyre_pressure", "kPa", names);
    AddWheelColumns(columns, "tyre_wear", "fraction", names);
    AddWheelColumns(columns, "brake_temp", "°C", names);
    columns.push_back({"top_speed", "km/h"});

    std::string out;
    Heading(out, columns);
    const std::optional<double> quickest = QuickestCompleteLap(laps);
    for (const StoredLap& stored : laps) {
        const LapRecord& lap = stored.lap;
        Row row(out);
        row.Number(lap.Number).Number(lap.LapTime);
        if (const auto delta = DeltaToQuickest(stored, quickest)) {
            row.Number(*delta);
        } else {
            row.Cell("");
        }
        row.Flag(lap.Complete).Flag(lap.InLap).Flag(lap.OutLap).Flag(lap.Garage);
        row.Number(lap.FuelUsed).Number(lap.FuelEnd).Number(lap.Refuelled);
        row.Wheels(lap.TyreTempAverage).Wheels(lap.TyrePressureAverage).Wheels(lap.TyreWearEnd);
        row.Wheels(lap.BrakeTempAverage).Number(lap.TopSpeedKmh);
    }
    return out;
}

std::string TraceCsv(const std::vector<TracePoint>& trace) {
    std::string out;
    Heading(out, {{"distance", "m"},
                  {"elapsed", "s"},
                  {"speed", "km/h"},
                  {"throttle", "fraction"},
                  {"brake", "fraction"},
                  {"gear", ""},
                  {"rpm", "1/min"},
                  {"steering", "fraction"}});
    for (const TracePoint& point : trace) {
        Row row(out);
        row.Number(point.Distance).Number(point.Elapsed).Number(point.SpeedKmh).Number(point.Throttle);
        row.Number(point.Brake).Number(point.Gear).Number(point.EngineRpm).Number(point.Steering);
    }
    return out;
}

}  // namespace telvane
