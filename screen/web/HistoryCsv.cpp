/*
 * Writes laps and trace points as comma-separated lines into one string. Each export lays out its
 * columns, has Heading write their names and units as two lines, then adds a Row for each lap or
 * point. A value is tied to its column by position alone, so the calls on a row must keep the
 * order of the column list. The same imperial flag picks the unit texts and converts the measures,
 * which keeps headings and figures in step.
 */
#include "screen/web/HistoryCsv.h"

#include <array>
#include <string_view>

#include "screen/readings/Units.h"
#include "screen/web/HistoryJson.h"
#include "screen/web/JsonText.h"

namespace telvane {
namespace {

// Both members are views, so their text must outlive the column: literals do, and LapsCsv keeps
// the built wheel names in a vector of its own.
struct Column {
    std::string_view name;
    std::string_view unit;
};

// Row::Wheels writes its array in index order, so these names must stand in the order of the wheel
// arrays in LapRecord.
constexpr std::array<std::string_view, kLapWheels> kWheelNames{"fl", "fr", "rl", "rr"};

// The unit of a converted column, written for a spreadsheet rather than as the panel shows it.
std::string_view UnitOf(Quantity quantity, bool imperial) {
    switch (quantity) {
        case Quantity::Speed: return imperial ? "mph" : "km/h";
        case Quantity::Temperature: return imperial ? "°F" : "°C";
        case Quantity::Pressure: return imperial ? "psi" : "kPa";
        case Quantity::Fuel: return imperial ? "gal" : "l";
        case Quantity::Distance: return imperial ? "ft" : "m";
    }
    return "";
}

// A row of cells as they come, separated by commas; measures in the row's unit system.
class Row {
public:
    Row(std::string& out, bool imperial) : out_(out), imperial_(imperial) {}
    // The line ends when the row is destroyed, so one row must be gone before the next starts on
    // the same string.
    ~Row() { out_ += "\r\n"; }
    Row(const Row&) = delete;
    Row& operator=(const Row&) = delete;

    // The text goes in unquoted, so it must hold no comma, quote or line break. An empty text
    // still takes up a cell.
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
    Row& Measure(Quantity quantity, double metric) { return Number(InDisplayUnits(quantity, metric, imperial_)); }
    Row& Flag(bool value) { return Cell(value ? "1" : "0"); }
    Row& Wheels(const std::array<float, kLapWheels>& values) {
        for (const float value : values) Number(value);
        return *this;
    }
    Row& Wheels(Quantity quantity, const std::array<float, kLapWheels>& values) {
        for (const float value : values) Measure(quantity, value);
        return *this;
    }

private:
    // The comma goes before every cell but the first, so three cells get two commas and none
    // trails.
    void Separate() {
        if (!first_) out_ += ',';
        first_ = false;
    }
    std::string& out_;
    bool imperial_;
    bool first_ = true;
};

void Heading(std::string& out, const std::vector<Column>& columns) {
    {
        // The inner block destroys this row, and so ends its line, before the units start. Without
        // it the units would run on from the last name.
        Row names(out, false);
        for (const Column& column : columns) names.Cell(column.name);
    }
    Row units(out, false);
    for (const Column& column : columns) units.Cell(column.unit);
}

void AddWheelColumns(std::vector<Column>& columns, std::string_view prefix, std::string_view unit,
                     std::vector<std::string>& names) {
    for (const std::string_view wheel : kWheelNames) {
        // The column keeps a view of the string just added, so the vector must not grow past its
        // reserve: moving a short string would leave the view dangling.
        names.push_back(std::string(prefix) + "_" + std::string(wheel));
        columns.push_back({names.back(), unit});
    }
}

}  // namespace

std::string LapsCsv(const std::vector<StoredLap>& laps, bool imperial) {
    std::vector<std::string> names;
    // Four groups, one for each AddWheelColumns call below; a fifth would need a larger reserve.
    names.reserve(4 * kLapWheels);  // the columns point into it
    const std::string_view fuel = UnitOf(Quantity::Fuel, imperial);
    const std::string_view temperature = UnitOf(Quantity::Temperature, imperial);
    std::vector<Column> columns{{"lap", ""},       {"time", "s"},       {"delta", "s"},     {"complete", "0/1"},
                                {"in_lap", "0/1"}, {"out_lap", "0/1"},  {"garage", "0/1"},  {"fuel_used", fuel},
                                {"fuel_left", fuel}, {"refuelled", fuel}};
    AddWheelColumns(columns, "tyre_temp", temperature, names);
    AddWheelColumns(columns, "tyre_pressure", UnitOf(Quantity::Pressure, imperial), names);
    AddWheelColumns(columns, "tyre_wear", "fraction", names);
    AddWheelColumns(columns, "brake_temp", temperature, names);
    columns.push_back({"top_speed", UnitOf(Quantity::Speed, imperial)});

    std::string out;
    Heading(out, columns);
    // Taken over the laps given, so in a list cut short the deltas refer to the quickest lap kept.
    const std::optional<double> quickest = QuickestCompleteLap(laps);
    for (const StoredLap& stored : laps) {
        const LapRecord& lap = stored.lap;
        Row row(out, imperial);
        row.Number(lap.Number).Number(lap.LapTime);
        if (const auto delta = DeltaToQuickest(stored, quickest)) {
            row.Number(*delta);
        } else {
            // An empty cell holds the place of a missing delta; without it each later value would
            // slide one column left.
            row.Cell("");
        }
        row.Flag(lap.Complete).Flag(lap.InLap).Flag(lap.OutLap).Flag(lap.Garage);
        row.Measure(Quantity::Fuel, lap.FuelUsed).Measure(Quantity::Fuel, lap.FuelEnd).Measure(Quantity::Fuel, lap.Refuelled);
        row.Wheels(Quantity::Temperature, lap.TyreTempAverage).Wheels(Quantity::Pressure, lap.TyrePressureAverage);
        // Wear is a fraction with no unit to convert, so it takes the overload without a quantity.
        row.Wheels(lap.TyreWearEnd).Wheels(Quantity::Temperature, lap.BrakeTempAverage);
        row.Measure(Quantity::Speed, lap.TopSpeedKmh);
    }
    return out;
}

std::string TraceCsv(const std::vector<TracePoint>& trace, bool imperial) {
    std::string out;
    Heading(out, {{"distance", UnitOf(Quantity::Distance, imperial)},
                  {"elapsed", "s"},
                  {"speed", UnitOf(Quantity::Speed, imperial)},
                  {"throttle", "fraction"},
                  {"brake", "fraction"},
                  {"gear", ""},
                  {"rpm", "1/min"},
                  {"steering", "fraction"}});
    for (const TracePoint& point : trace) {
        Row row(out, imperial);
        // The order here and on the next line is that of the heading above. Only distance and
        // speed depend on the unit system.
        row.Measure(Quantity::Distance, point.Distance).Number(point.Elapsed).Measure(Quantity::Speed, point.SpeedKmh);
        row.Number(point.Throttle).Number(point.Brake).Number(point.Gear).Number(point.EngineRpm).Number(point.Steering);
    }
    return out;
}

}  // namespace telvane
