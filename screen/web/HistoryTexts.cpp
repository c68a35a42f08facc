#include "screen/web/HistoryTexts.h"

#include <charconv>
#include <string_view>

#include "screen/readings/Units.h"
#include "screen/web/JsonText.h"

namespace telvane {
namespace {

struct Word {
    std::string_view key;
    std::string LanguageTexts::*text;
};

constexpr Word kWords[] = {
    {"lap", &LanguageTexts::LabelLap},  // the panel's own caption
    {"menu", &LanguageTexts::HistoryMenu},
    {"sessions", &LanguageTexts::HistorySessions},
    {"laps", &LanguageTexts::HistoryLaps},
    {"stint", &LanguageTexts::HistoryStint},
    {"compare", &LanguageTexts::HistoryCompare},
    {"live", &LanguageTexts::HistoryLive},
    {"date", &LanguageTexts::HistoryDate},
    {"track", &LanguageTexts::HistoryTrack},
    {"vehicle", &LanguageTexts::HistoryVehicle},
    {"driver", &LanguageTexts::HistoryDriver},
    {"bestLap", &LanguageTexts::HistoryBestLap},
    {"lastLap", &LanguageTexts::HistoryLastLap},
    {"time", &LanguageTexts::HistoryTime},
    {"delta", &LanguageTexts::HistoryDelta},
    {"fuelUsed", &LanguageTexts::HistoryFuelUsed},
    {"fuelLeft", &LanguageTexts::HistoryFuelLeft},
    {"inLap", &LanguageTexts::HistoryInLap},
    {"outLap", &LanguageTexts::HistoryOutLap},
    {"incomplete", &LanguageTexts::HistoryIncomplete},
    {"tyreTemps", &LanguageTexts::HistoryTyreTemps},
    {"pressures", &LanguageTexts::HistoryPressures},
    {"wear", &LanguageTexts::HistoryWear},
    {"brakeTemps", &LanguageTexts::HistoryBrakeTemps},
    {"topSpeed", &LanguageTexts::HistoryTopSpeed},
    {"speed", &LanguageTexts::HistorySpeed},
    {"throttle", &LanguageTexts::HistoryThrottle},
    {"brake", &LanguageTexts::HistoryBrake},
    {"gear", &LanguageTexts::HistoryGear},
    {"rpm", &LanguageTexts::HistoryRpm},
    {"steering", &LanguageTexts::HistorySteering},
    {"gap", &LanguageTexts::HistoryGap},
    {"distance", &LanguageTexts::HistoryDistance},
    {"greenFuel", &LanguageTexts::HistoryGreenFuel},
    {"greenTime", &LanguageTexts::HistoryGreenTime},
    {"download", &LanguageTexts::HistoryDownload},
    {"newer", &LanguageTexts::HistoryNewer},
    {"older", &LanguageTexts::HistoryOlder},
    {"empty", &LanguageTexts::HistoryEmpty},
    {"wheels", &LanguageTexts::HistoryWheels},
    // the team page's
    {"team", &LanguageTexts::TitleTeam},
    {"last", &LanguageTexts::TextLast},
    {"best", &LanguageTexts::TextBest},
    {"place", &LanguageTexts::TextTeamPlace},
    {"online", &LanguageTexts::TextTeamOnline},
    {"stale", &LanguageTexts::TextTeamStale},
    {"offline", &LanguageTexts::TextTeamOffline},
    {"now", &LanguageTexts::TextTeamNow},
    {"ago", &LanguageTexts::TextTeamAgo},
    {"notWatching", &LanguageTexts::TextTeamNotWatching},
    {"panelGone", &LanguageTexts::TextDashboardOffline},
};

struct PageUnit {
    std::string_view key;
    std::string_view metric, imperial;
    double factor;  // metric to imperial
};

// As the panel writes them: its own temperature sign and pressure text.
constexpr PageUnit kUnits[] = {
    {"speed", "km/h", "mph", kKmToMiles},
    {"temp", "\u00BAC", "\u00BAF", 1.8},
    {"pressure", "kPA", "psi", kPressureToPsi},
    {"fuel", "L", "gal", kLitresToGallons},
    {"distance", "m", "ft", kMetresToFeet},
};

// A factor in full: the three decimals of the messages' numbers would put psi 0.1 % off.
void AppendFactor(std::string& out, double factor) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, factor).ptr;
    out.append(digits, end);
}

}  // namespace

std::string HistoryTextsJson(const LanguageTexts& texts, std::string_view localeTag, bool imperial,
                             char decimalSeparator) {
    std::string out = "{\"w\":{";
    for (const Word& word : kWords) {
        if (out.back() != '{') out += ',';
        AppendJsonString(out, word.key);
        out += ':';
        AppendJsonString(out, texts.*word.text);
    }
    out += "},\"locale\":";
    AppendJsonString(out, localeTag);
    out += imperial ? ",\"imperial\":true" : ",\"imperial\":false";
    out += ",\"decimal\":";
    AppendJsonString(out, std::string_view(&decimalSeparator, 1));
    out += ",\"units\":{";
    for (const PageUnit& unit : kUnits) {
        if (out.back() != '{') out += ',';
        AppendJsonString(out, unit.key);
        out += ':';
        AppendJsonString(out, imperial ? unit.imperial : unit.metric);
    }
    out += "},\"factor\":{";
    for (const PageUnit& unit : kUnits) {
        if (out.back() != '{') out += ',';
        AppendJsonString(out, unit.key);
        out += ':';
        AppendFactor(out, imperial ? unit.factor : 1.0);
    }
    out += imperial ? "},\"tempOffset\":32}" : "},\"tempOffset\":0}";
    return out;
}

}  // namespace telvane
