#include "screen/team/TeamMessages.h"

#include <algorithm>
#include <cmath>

#include "screen/team/JsonReader.h"
#include "screen/web/JsonText.h"

namespace telvane {
namespace {

// What a car can show; the writer keeps to it too, so a freak reading never makes a
// message that its readers would refuse.
struct Range {
    double low;
    double high;
};
constexpr Range kPlace{0, 255};
constexpr Range kLapCount{0, 99999};
constexpr Range kLapNumber{1, 99999};
constexpr Range kSpeed{0, 2000};
constexpr Range kRpm{0, 100000};
constexpr Range kGear{-1, 20};
constexpr Range kFuel{0, 10000};
constexpr Range kLapTime{0, 86400};
constexpr Range kTyreTemp{-100, 3000};
constexpr Range kPressure{0, 10000};
constexpr Range kBrakeTemp{-100, 5000};
constexpr Range kUnixMs{0, 9007199254740991.0};  // 2^53 - 1: exact in a double
constexpr Range kVersion{0, 1000000};

double Clamp(double value, Range range) { return std::isfinite(value) ? std::clamp(value, range.low, range.high) : range.low; }

class Writer {
public:
    Writer(TeamMessageKind kind, std::int64_t atUnixMs) {
        out_ = "{\"v\":" + std::to_string(kTeamFormatVersion) + ",\"kind\":\"";
        out_.append(KindName(kind)).append("\"");
        Whole("at", static_cast<double>(atUnixMs), kUnixMs);
    }
    void Number(std::string_view key, double value, Range range) {
        Key(key);
        AppendJsonNumber(out_, Clamp(value, range));
    }
    void Whole(std::string_view key, double value, Range range) {
        Key(key);
        out_ += std::to_string(static_cast<std::int64_t>(std::llround(Clamp(value, range))));
    }
    void Flag(std::string_view key, bool value) {
        Key(key);
        out_ += value ? "true" : "false";
    }
    void Text(std::string_view key, std::string_view value) {
        Key(key);
        // Cut at a character's start, so the text stays valid UTF-8.
        std::size_t length = std::min(value.size(), kMaxTeamTextBytes);
        while (length > 0 && length < value.size() && (static_cast<unsigned char>(value[length]) & 0xC0) == 0x80) --length;
        AppendJsonString(out_, value.substr(0, length));
    }
    template <std::size_t N>
    void Numbers(std::string_view key, const std::array<float, N>& values, Range range) {
        Key(key);
        out_ += '[';
        for (std::size_t i = 0; i < N; ++i) {
            if (i > 0) out_ += ',';
            AppendJsonNumber(out_, Clamp(values[i], range));
        }
        out_ += ']';
    }
    void Raw(std::string_view key, std::string_view json) {
        Key(key);
        out_ += json;
    }
    std::string Done() { return std::move(out_) + "}"; }

private:
    void Key(std::string_view key) {
        out_ += ',';
        AppendJsonString(out_, key);
        out_ += ':';
    }
    std::string out_;
};

// Reads the known members of one object; the first fault sticks.
class Fields {
public:
    explicit Fields(const JsonValue& object) : object_(object) {}

    bool ok() const { return ok_; }
    void Fail() { ok_ = false; }

    template <class T>
    void Number(std::string_view key, T& out, Range range, bool whole = false) {
        const JsonValue* value = Get(key, JsonValue::Kind::Number);
        if (value == nullptr) return;
        if (!Fits(value->number, range, whole)) {
            ok_ = false;
            return;
        }
        out = static_cast<T>(value->number);
    }
    void Flag(std::string_view key, bool& out) {
        if (const JsonValue* value = Get(key, JsonValue::Kind::Boolean)) out = value->boolean;
    }
    void Text(std::string_view key, std::string& out) {
        const JsonValue* value = Get(key, JsonValue::Kind::String);
        if (value == nullptr) return;
        if (value->text.size() > kMaxTeamTextBytes) {
            ok_ = false;
            return;
        }
        out = value->text;
    }
    template <std::size_t N>
    void Numbers(std::string_view key, std::array<float, N>& out, Range range) {
        const JsonValue* value = Get(key, JsonValue::Kind::Array);
        if (value == nullptr) return;
        if (value->items.size() != N) {
            ok_ = false;
            return;
        }
        for (std::size_t i = 0; i < N; ++i) {
            const JsonValue& item = value->items[i];
            if (item.kind != JsonValue::Kind::Number || !Fits(item.number, range, false)) {
                ok_ = false;
                return;
            }
            out[i] = static_cast<float>(item.number);
        }
    }
    const JsonValue* Get(std::string_view key, JsonValue::Kind kind) {
        if (!ok_) return nullptr;
        const JsonValue* value = object_.Find(key);
        if (value == nullptr || value->kind != kind) {
            ok_ = false;
            return nullptr;
        }
        return value;
    }

private:
    static bool Fits(double number, Range range, bool whole) {
        return number >= range.low && number <= range.high && (!whole || std::floor(number) == number);
    }
    const JsonValue& object_;
    bool ok_ = true;
};

void ReadBody(Fields& f, TeamLive& live) {
    f.Number("place", live.Place, kPlace, true);
    f.Number("lap", live.LapCount, kLapCount, true);
    f.Number("speed", live.SpeedKmh, kSpeed);
    f.Number("rpm", live.EngineRpm, kRpm);
    f.Number("gear", live.Gear, kGear, true);
    f.Number("fuel", live.Fuel, kFuel);
    f.Number("lastLap", live.LastLapTime, kLapTime);
    f.Number("bestLap", live.BestLapTime, kLapTime);
    f.Flag("inPits", live.InPits);
    f.Numbers("tyreTemps", live.TyreTemp, kTyreTemp);
    f.Numbers("tyrePressures", live.TyrePressure, kPressure);
    f.Numbers("brakeTemps", live.BrakeTemp, kBrakeTemp);
}

void ReadBody(Fields& f, TeamLap& lap) {
    f.Number("session", lap.SessionStartMs, kUnixMs, true);
    f.Number("number", lap.Number, kLapNumber, true);
    f.Number("time", lap.LapTime, kLapTime);
    f.Number("fuelUsed", lap.FuelUsed, kFuel);
    f.Number("topSpeed", lap.TopSpeedKmh, kSpeed);
    f.Flag("inLap", lap.InLap);
    f.Flag("outLap", lap.OutLap);
    f.Numbers("tyreTemps", lap.TyreTempAverage, kTyreTemp);
    f.Numbers("brakeTemps", lap.BrakeTempAverage, kBrakeTemp);
}

void ReadBody(Fields& f, TeamState& state) {
    f.Flag("online", state.Online);
    f.Text("driver", state.Driver);
    f.Text("vehicle", state.Vehicle);
    f.Text("track", state.Track);
    f.Number("session", state.SessionStartMs, kUnixMs, true);
    f.Number("bestLap", state.BestLapTime, kLapTime);
    const JsonValue* laps = f.Get("laps", JsonValue::Kind::Array);
    if (laps == nullptr) return;
    if (laps->items.size() > kStateLaps) {
        f.Fail();
        return;
    }
    for (const JsonValue& item : laps->items) {
        Fields lapFields(item);
        TeamLapTime lap;
        if (item.kind == JsonValue::Kind::Object) {
            lapFields.Number("number", lap.Number, kLapNumber, true);
            lapFields.Number("time", lap.LapTime, kLapTime);
        }
        if (item.kind != JsonValue::Kind::Object || !lapFields.ok()) {
            f.Fail();
            return;
        }
        state.LastLaps.push_back(lap);
    }
}

}  // namespace

std::string WriteTeamMessage(const TeamLive& live, std::int64_t atUnixMs) {
    Writer w(TeamMessageKind::Live, atUnixMs);
    w.Whole("place", live.Place, kPlace);
    w.Whole("lap", live.LapCount, kLapCount);
    w.Number("speed", live.SpeedKmh, kSpeed);
    w.Number("rpm", live.EngineRpm, kRpm);
    w.Whole("gear", live.Gear, kGear);
    w.Number("fuel", live.Fuel, kFuel);
    w.Number("lastLap", live.LastLapTime, kLapTime);
    w.Number("bestLap", live.BestLapTime, kLapTime);
    w.Flag("inPits", live.InPits);
    w.Numbers("tyreTemps", live.TyreTemp, kTyreTemp);
    w.Numbers("tyrePressures", live.TyrePressure, kPressure);
    w.Numbers("brakeTemps", live.BrakeTemp, kBrakeTemp);
    return w.Done();
}

std::string WriteTeamMessage(const TeamLap& lap, std::int64_t atUnixMs) {
    Writer w(TeamMessageKind::Lap, atUnixMs);
    w.Whole("session", static_cast<double>(lap.SessionStartMs), kUnixMs);
    w.Whole("number", lap.Number, kLapNumber);
    w.Number("time", lap.LapTime, kLapTime);
    w.Number("fuelUsed", lap.FuelUsed, kFuel);
    w.Number("topSpeed", lap.TopSpeedKmh, kSpeed);
    w.Flag("inLap", lap.InLap);
    w.Flag("outLap", lap.OutLap);
    w.Numbers("tyreTemps", lap.TyreTempAverage, kTyreTemp);
    w.Numbers("brakeTemps", lap.BrakeTempAverage, kBrakeTemp);
    return w.Done();
}

std::string WriteTeamMessage(const TeamState& state, std::int64_t atUnixMs) {
    Writer w(TeamMessageKind::State, atUnixMs);
    w.Flag("online", state.Online);
    w.Text("driver", state.Driver);
    w.Text("vehicle", state.Vehicle);
    w.Text("track", state.Track);
    w.Whole("session", static_cast<double>(state.SessionStartMs), kUnixMs);
    w.Number("bestLap", state.BestLapTime, kLapTime);
    std::string laps = "[";
    const std::size_t first = state.LastLaps.size() > kStateLaps ? state.LastLaps.size() - kStateLaps : 0;
    for (std::size_t i = first; i < state.LastLaps.size(); ++i) {
        if (i > first) laps += ',';
        laps += "{\"number\":" + std::to_string(static_cast<std::int64_t>(Clamp(state.LastLaps[i].Number, kLapNumber)));
        laps += ",\"time\":";
        AppendJsonNumber(laps, Clamp(state.LastLaps[i].LapTime, kLapTime));
        laps += '}';
    }
    laps += ']';
    w.Raw("laps", laps);
    return w.Done();
}

std::variant<TeamMessage, TeamMessageFault> ReadTeamMessage(TeamMessageKind kind, std::string_view payload) {
    if (payload.size() > kMaxTeamMessageBytes) return TeamMessageFault::TooLarge;
    const std::optional<JsonValue> document = ReadJson(payload, JsonLimits{kMaxTeamMessageBytes});
    if (!document) return TeamMessageFault::NotJson;
    Fields head(*document);
    int version = 0;
    if (document->kind == JsonValue::Kind::Object) head.Number("v", version, kVersion, true);
    if (document->kind != JsonValue::Kind::Object || !head.ok() || version < 1) return TeamMessageFault::NoVersion;
    if (version > kTeamFormatVersion) return TeamMessageFault::NewerVersion;
    std::string kindName;
    head.Text("kind", kindName);
    if (!head.ok() || kindName != KindName(kind)) return TeamMessageFault::WrongKind;

    TeamMessage message;
    message.kind = kind;
    Fields fields(*document);
    fields.Number("at", message.atUnixMs, kUnixMs, true);
    switch (kind) {
    case TeamMessageKind::Live: ReadBody(fields, message.body.emplace<TeamLive>()); break;
    case TeamMessageKind::Lap: ReadBody(fields, message.body.emplace<TeamLap>()); break;
    case TeamMessageKind::State: ReadBody(fields, message.body.emplace<TeamState>()); break;
    }
    if (!fields.ok()) return TeamMessageFault::BadField;
    return message;
}

}  // namespace telvane
