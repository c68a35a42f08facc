#include "screen/team/TeamMessages.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <type_traits>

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

// Each message's members, in the order they are written: the one list that both the
// writer (with a const body) and the reader walk, so a member named here is written and
// read alike. A visitor takes Whole, Number, Flag, Text, Numbers and List.
template <class Body, class Plain>
concept BodyOf = std::same_as<std::remove_const_t<Body>, Plain>;

template <class Visitor, BodyOf<TeamLive> Live>
void Members(Visitor& v, Live& live) {
    v.Whole("place", live.Place, kPlace);
    v.Whole("lap", live.LapCount, kLapCount);
    v.Number("speed", live.SpeedKmh, kSpeed);
    v.Number("rpm", live.EngineRpm, kRpm);
    v.Whole("gear", live.Gear, kGear);
    v.Number("fuel", live.Fuel, kFuel);
    v.Number("lastLap", live.LastLapTime, kLapTime);
    v.Number("bestLap", live.BestLapTime, kLapTime);
    v.Flag("inPits", live.InPits);
    v.Numbers("tyreTemps", live.TyreTemp, kTyreTemp);
    v.Numbers("tyrePressures", live.TyrePressure, kPressure);
    v.Numbers("brakeTemps", live.BrakeTemp, kBrakeTemp);
}

template <class Visitor, BodyOf<TeamLap> Lap>
void Members(Visitor& v, Lap& lap) {
    v.Whole("session", lap.SessionStartMs, kUnixMs);
    v.Whole("number", lap.Number, kLapNumber);
    v.Number("time", lap.LapTime, kLapTime);
    v.Number("fuelUsed", lap.FuelUsed, kFuel);
    v.Number("topSpeed", lap.TopSpeedKmh, kSpeed);
    v.Flag("inLap", lap.InLap);
    v.Flag("outLap", lap.OutLap);
    v.Numbers("tyreTemps", lap.TyreTempAverage, kTyreTemp);
    v.Numbers("brakeTemps", lap.BrakeTempAverage, kBrakeTemp);
}

template <class Visitor, BodyOf<TeamLapTime> LapTime>
void Members(Visitor& v, LapTime& lap) {
    v.Whole("number", lap.Number, kLapNumber);
    v.Number("time", lap.LapTime, kLapTime);
}

template <class Visitor, BodyOf<TeamState> State>
void Members(Visitor& v, State& state) {
    v.Flag("online", state.Online);
    v.Text("driver", state.Driver);
    v.Text("vehicle", state.Vehicle);
    v.Text("track", state.Track);
    v.Whole("session", state.SessionStartMs, kUnixMs);
    v.Number("bestLap", state.BestLapTime, kLapTime);
    v.List("laps", state.LastLaps, kStateLaps);
}

// Writes the members it visits; values outside their range are brought into it.
class Writer {
public:
    Writer(TeamMessageKind kind, std::int64_t atUnixMs) {
        out_ = "{\"v\":" + std::to_string(kTeamFormatVersion) + ",\"kind\":\"";
        out_.append(KindName(kind)).append("\"");
        first_ = false;
        Whole("at", atUnixMs, kUnixMs);
    }
    template <class T>
    void Number(std::string_view key, T value, Range range) {
        Key(key);
        AppendJsonNumber(out_, Clamp(static_cast<double>(value), range));
    }
    template <class T>
    void Whole(std::string_view key, T value, Range range) {
        Key(key);
        out_ += std::to_string(static_cast<std::int64_t>(std::llround(Clamp(static_cast<double>(value), range))));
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
    // The newest `most` items, each an object of its members.
    template <class T>
    void List(std::string_view key, const std::vector<T>& items, std::size_t most) {
        Key(key);
        out_ += '[';
        const std::size_t from = items.size() > most ? items.size() - most : 0;
        for (std::size_t i = from; i < items.size(); ++i) {
            if (i > from) out_ += ',';
            out_ += '{';
            first_ = true;
            Members(*this, items[i]);
            out_ += '}';
        }
        out_ += ']';
        first_ = false;
    }
    std::string Done() { return std::move(out_) + "}"; }

private:
    void Key(std::string_view key) {
        if (!first_) out_ += ',';
        first_ = false;
        AppendJsonString(out_, key);
        out_ += ':';
    }
    std::string out_;
    bool first_ = true;  // no member yet in the object being written
};

// Reads the members it visits from one object; the first fault sticks.
class Fields {
public:
    explicit Fields(const JsonValue& object) : object_(object) {}

    bool ok() const { return ok_; }

    template <class T>
    void Number(std::string_view key, T& out, Range range) {
        ReadNumber(key, out, range, false);
    }
    template <class T>
    void Whole(std::string_view key, T& out, Range range) {
        ReadNumber(key, out, range, true);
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
    // At most `most` items, each an object with all its members.
    template <class T>
    void List(std::string_view key, std::vector<T>& out, std::size_t most) {
        const JsonValue* value = Get(key, JsonValue::Kind::Array);
        if (value == nullptr) return;
        if (value->items.size() > most) {
            ok_ = false;
            return;
        }
        for (const JsonValue& item : value->items) {
            Fields itemFields(item);
            T read{};
            if (item.kind == JsonValue::Kind::Object) Members(itemFields, read);
            if (item.kind != JsonValue::Kind::Object || !itemFields.ok()) {
                ok_ = false;
                return;
            }
            out.push_back(std::move(read));
        }
    }

private:
    template <class T>
    void ReadNumber(std::string_view key, T& out, Range range, bool whole) {
        const JsonValue* value = Get(key, JsonValue::Kind::Number);
        if (value == nullptr) return;
        if (!Fits(value->number, range, whole)) {
            ok_ = false;
            return;
        }
        out = static_cast<T>(value->number);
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
    static bool Fits(double number, Range range, bool whole) {
        return number >= range.low && number <= range.high && (!whole || std::floor(number) == number);
    }
    const JsonValue& object_;
    bool ok_ = true;
};

template <class Body>
std::string Written(TeamMessageKind kind, const Body& body, std::int64_t atUnixMs) {
    Writer w(kind, atUnixMs);
    Members(w, body);
    return w.Done();
}

}  // namespace

std::string WriteTeamMessage(const TeamLive& live, std::int64_t atUnixMs) { return Written(TeamMessageKind::Live, live, atUnixMs); }
std::string WriteTeamMessage(const TeamLap& lap, std::int64_t atUnixMs) { return Written(TeamMessageKind::Lap, lap, atUnixMs); }
std::string WriteTeamMessage(const TeamState& state, std::int64_t atUnixMs) { return Written(TeamMessageKind::State, state, atUnixMs); }

std::variant<TeamMessage, TeamMessageFault> ReadTeamMessage(TeamMessageKind kind, std::string_view payload) {
    if (payload.size() > kMaxTeamMessageBytes) return TeamMessageFault::TooLarge;
    const std::optional<JsonValue> document = ReadJson(payload, JsonLimits{kMaxTeamMessageBytes});
    if (!document) return TeamMessageFault::NotJson;
    Fields head(*document);
    int version = 0;
    if (document->kind == JsonValue::Kind::Object) head.Whole("v", version, kVersion);
    if (document->kind != JsonValue::Kind::Object || !head.ok() || version < 1) return TeamMessageFault::NoVersion;
    if (version > kTeamFormatVersion) return TeamMessageFault::NewerVersion;
    std::string kindName;
    head.Text("kind", kindName);
    if (!head.ok() || kindName != KindName(kind)) return TeamMessageFault::WrongKind;

    TeamMessage message;
    message.kind = kind;
    Fields fields(*document);
    fields.Whole("at", message.atUnixMs, kUnixMs);
    switch (kind) {
    case TeamMessageKind::Live: message.body.emplace<TeamLive>(); break;
    case TeamMessageKind::Lap: message.body.emplace<TeamLap>(); break;
    case TeamMessageKind::State: message.body.emplace<TeamState>(); break;
    }
    std::visit([&](auto& body) { Members(fields, body); }, message.body);
    if (!fields.ok()) return TeamMessageFault::BadField;
    return message;
}

}  // namespace telvane
