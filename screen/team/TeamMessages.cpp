#include "screen/team/TeamMessages.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <concepts>
#include <type_traits>

#include "screen/core/WholeNumbers.h"
#include "screen/readings/NumberFormat.h"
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
constexpr Range kSequence{0, kLiveSequences - 1};

double Clamp(double value, Range range) { return std::isfinite(value) ? std::clamp(value, range.low, range.high) : range.low; }
double WholeValue(double value, Range range) { return RoundHalfEven(Clamp(value, range)); }

// `value` within its range to the pattern's decimals (a pattern of "0.00" or "0.000"), as
// the panel shows it, with no trailing zeros: 41.2 and 41, never 41.20 or 41.00.
std::string DecimalText(float value, Range range, Pattern pattern) {
    std::string text = FormatSingle(static_cast<float>(Clamp(value, range)), pattern, '.');
    if (text.find('.') == std::string::npos) return text;
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

// Each message's members, in the order they are written: the one list that both the
// writer (with a const body) and the reader walk, so a member named here is written and
// read alike. A visitor takes Whole, Number, Decimals, Flag, Text, Numbers, Wholes and
// List.
template <class Body, class Plain>
concept BodyOf = std::same_as<std::remove_const_t<Body>, Plain>;

// A live reading of version 2, each number to the precision the panel shows (Whole and
// Wholes: whole numbers, read back as whole ones only), in TeamLive's order.
template <class Visitor, BodyOf<TeamLive> Live>
void Members(Visitor& v, Live& live) {
    v.Whole("p", live.Place, kPlace);
    v.Whole("l", live.LapCount, kLapCount);
    v.Whole("s", live.SpeedKmh, kSpeed);
    v.Whole("r", live.EngineRpm, kRpm);
    v.Whole("g", live.Gear, kGear);
    v.Decimals("f", live.Fuel, kFuel, Pattern::TwoDecimals);
    v.Decimals("ll", live.LastLapTime, kLapTime, Pattern::ThreeDecimals);
    v.Decimals("bl", live.BestLapTime, kLapTime, Pattern::ThreeDecimals);
    v.Flag("pit", live.InPits);
    v.Wholes("tt", live.TyreTemp, kTyreTemp);
    v.Wholes("tp", live.TyrePressure, kPressure);
    v.Wholes("bt", live.BrakeTemp, kBrakeTemp);
}

// A live reading of version 1, read only: what panels of the first format still send.
struct LiveV1 {
    TeamLive& live;
};

template <class Visitor>
void Members(Visitor& v, LiveV1 v1) {
    TeamLive& live = v1.live;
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

// Writes the members it visits; values outside their range are brought into it. From
// Only() on, the members it visits are counted, and those `only` leaves out are skipped.
class Writer {
public:
    template <class T>
    void Number(std::string_view key, T value, Range range) {
        if (!Key(key)) return;
        AppendJsonNumber(out_, Clamp(static_cast<double>(value), range));
    }
    void Decimals(std::string_view key, float value, Range range, Pattern pattern) {
        if (Key(key)) out_ += DecimalText(value, range, pattern);
    }
    template <class T>
    void Whole(std::string_view key, T value, Range range) {
        if (Key(key)) out_ += std::to_string(static_cast<std::int64_t>(WholeValue(static_cast<double>(value), range)));
    }
    void Flag(std::string_view key, bool value) {
        if (Key(key)) out_ += value ? "true" : "false";
    }
    void Text(std::string_view key, std::string_view value) {
        if (!Key(key)) return;
        // Cut at a character's start, so the text stays valid UTF-8.
        std::size_t length = std::min(value.size(), kMaxTeamTextBytes);
        while (length > 0 && length < value.size() && (static_cast<unsigned char>(value[length]) & 0xC0) == 0x80) --length;
        AppendJsonString(out_, value.substr(0, length));
    }
    template <std::size_t N>
    void Numbers(std::string_view key, const std::array<float, N>& values, Range range) {
        if (!Key(key)) return;
        out_ += '[';
        for (std::size_t i = 0; i < N; ++i) {
            if (i > 0) out_ += ',';
            AppendJsonNumber(out_, Clamp(values[i], range));
        }
        out_ += ']';
    }
    template <std::size_t N>
    void Wholes(std::string_view key, const std::array<float, N>& values, Range range) {
        if (!Key(key)) return;
        out_ += '[';
        for (std::size_t i = 0; i < N; ++i) {
            if (i > 0) out_ += ',';
            out_ += std::to_string(static_cast<std::int64_t>(WholeValue(values[i], range)));
        }
        out_ += ']';
    }
    // The newest `most` items, each an object of its members.
    template <class T>
    void List(std::string_view key, const std::vector<T>& items, std::size_t most) {
        if (!Key(key)) return;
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
    void Only(LiveMembers only) {
        only_ = only;
        counted_ = 0;
    }
    std::string Done() { return std::move(out_) + "}"; }

private:
    // Starts the member `key`; false when it is left out.
    bool Key(std::string_view key) {
        if (only_ && !(*only_)[counted_++]) return false;
        if (!first_) out_ += ',';
        first_ = false;
        AppendJsonString(out_, key);
        out_ += ':';
        return true;
    }
    std::string out_ = "{";
    bool first_ = true;  // no member yet in the object being written
    std::optional<LiveMembers> only_;
    std::size_t counted_ = 0;
};

// Reads the members it visits from one object; the first fault sticks. Optional(), for a
// live change, lets members be absent from then on; Present() names those that were not.
class Fields {
public:
    explicit Fields(const JsonValue& object) : object_(object) {}

    bool ok() const { return ok_; }
    void Optional() {
        optional_ = true;
        counted_ = 0;
    }
    LiveMembers Present() const { return present_; }

    template <class T>
    void Number(std::string_view key, T& out, Range range) {
        ReadNumber(key, out, range, false);
    }
    template <class T>
    void Decimals(std::string_view key, T& out, Range range, Pattern) {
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
        ReadNumbers(key, out, range, false);
    }
    template <std::size_t N>
    void Wholes(std::string_view key, std::array<float, N>& out, Range range) {
        ReadNumbers(key, out, range, true);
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
    template <std::size_t N>
    void ReadNumbers(std::string_view key, std::array<float, N>& out, Range range, bool whole) {
        const JsonValue* value = Get(key, JsonValue::Kind::Array);
        if (value == nullptr) return;
        if (value->items.size() != N) {
            ok_ = false;
            return;
        }
        for (std::size_t i = 0; i < N; ++i) {
            const JsonValue& item = value->items[i];
            if (item.kind != JsonValue::Kind::Number || !Fits(item.number, range, whole)) {
                ok_ = false;
                return;
            }
            out[i] = static_cast<float>(item.number);
        }
    }
    // The member `key` when it is there and of `kind`; null otherwise, a fault unless it
    // may be absent and is.
    const JsonValue* Get(std::string_view key, JsonValue::Kind kind) {
        if (!ok_) return nullptr;
        const std::size_t index = counted_++;
        const JsonValue* value = object_.Find(key);
        if (value == nullptr && optional_) return nullptr;
        if (value == nullptr || value->kind != kind) {
            ok_ = false;
            return nullptr;
        }
        if (optional_) present_.set(index);
        return value;
    }
    static bool Fits(double number, Range range, bool whole) {
        return number >= range.low && number <= range.high && (!whole || std::floor(number) == number);
    }
    const JsonValue& object_;
    bool ok_ = true;
    bool optional_ = false;
    std::size_t counted_ = 0;
    LiveMembers present_;
};

// Brings each member it visits to what the writer writes and its reader reads of it.
struct Carrier {
    template <class T>
    void Whole(std::string_view, T& value, Range range) {
        value = static_cast<T>(WholeValue(static_cast<double>(value), range));
    }
    void Decimals(std::string_view, float& value, Range range, Pattern pattern) {
        const std::string text = DecimalText(value, range, pattern);
        std::from_chars(text.data(), text.data() + text.size(), value);
    }
    void Flag(std::string_view, bool&) {}
    template <std::size_t N>
    void Wholes(std::string_view, std::array<float, N>& values, Range range) {
        for (float& value : values) value = static_cast<float>(WholeValue(value, range));
    }
};

// Every member of a live reading, whatever its kind, handed to Derived::Member in turn.
template <class Derived>
struct EachMember {
    template <class T, class... Rest>
    void Whole(std::string_view, T& value, Rest&&...) { static_cast<Derived&>(*this).Member(value); }
    template <class T, class... Rest>
    void Decimals(std::string_view, T& value, Rest&&...) { static_cast<Derived&>(*this).Member(value); }
    template <class T>
    void Flag(std::string_view, T& value) { static_cast<Derived&>(*this).Member(value); }
    template <class T, class... Rest>
    void Wholes(std::string_view, T& values, Rest&&...) { static_cast<Derived&>(*this).Member(values); }
};

struct MemberAddresses : EachMember<MemberAddresses> {
    template <class T>
    void Member(const T& value) { at[next++] = &value; }
    std::array<const void*, kLiveMembers> at{};
    std::size_t next = 0;
};

// Hands f(index, a member of one reading, the same member of another) for each member.
template <class F>
struct MemberPairs : EachMember<MemberPairs<F>> {
    MemberPairs(const MemberAddresses& other, F& f) : other(other), f(f) {}
    template <class T>
    void Member(T& value) {
        f(next, value, *static_cast<const T*>(other.at[next]));
        ++next;
    }
    const MemberAddresses& other;
    F& f;
    std::size_t next = 0;
};

// Calls f(index, member of `a`, the same member of `b`) for each live member.
template <class F>
void SideBySide(TeamLive& a, const TeamLive& b, F&& f) {
    MemberAddresses of;
    Members(of, b);
    MemberPairs<F> pairs(of, f);
    Members(pairs, a);
}

template <class Body>
std::string Written(TeamMessageKind kind, const Body& body, std::int64_t atUnixMs) {
    Writer w;
    w.Whole("v", kTeamFormatVersion, kVersion);
    w.Text("kind", KindName(kind));
    w.Whole("at", atUnixMs, kUnixMs);
    Members(w, body);
    return w.Done();
}

// The members of a live message of version `version`, after its head.
std::optional<TeamLiveUpdate> ReadLive(const JsonValue& document, int version) {
    Fields fields(document);
    TeamLiveUpdate update;
    if (version == 1) {
        Members(fields, LiveV1{update.Live});
        update.Members.set();
        if (!fields.ok()) return std::nullopt;
        return update;
    }
    int sequence = 0;
    fields.Whole("n", sequence, kSequence);
    fields.Optional();
    Members(fields, update.Live);
    if (!fields.ok()) return std::nullopt;
    update.Sequence = sequence;
    update.Members = fields.Present();
    return update;
}

}  // namespace

TeamLiveUpdate WholeLive(const TeamLive& live, int sequence) {
    TeamLiveUpdate update{sequence, {}, live};
    update.Members.set();
    return update;
}

TeamLive CarriedLive(const TeamLive& live) {
    TeamLive carried = live;
    Carrier carrier;
    Members(carrier, carried);
    return carried;
}

LiveMembers ChangedLive(const TeamLive& a, const TeamLive& b) {
    LiveMembers changed;
    TeamLive walked = a;
    SideBySide(walked, b, [&](std::size_t index, const auto& x, const auto& y) { changed.set(index, !(x == y)); });
    return changed;
}

void ApplyLive(const TeamLiveUpdate& update, TeamLive& live) {
    SideBySide(live, update.Live, [&](std::size_t index, auto& onto, const auto& from) {
        if (update.Members[index]) onto = from;
    });
}

std::string WriteTeamMessage(const TeamLiveUpdate& live) {
    Writer w;
    w.Whole("v", kTeamLiveVersion, kVersion);
    w.Whole("n", live.Sequence.value_or(0), kSequence);
    w.Only(live.Members);
    Members(w, live.Live);
    return w.Done();
}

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
    if (version > (kind == TeamMessageKind::Live ? kTeamLiveVersion : kTeamFormatVersion)) return TeamMessageFault::NewerVersion;

    TeamMessage message;
    message.kind = kind;
    // Version 2 has neither: the topic says the kind, and the watcher's own clock when.
    if (version == 1) {
        std::string kindName;
        head.Text("kind", kindName);
        if (!head.ok() || kindName != KindName(kind)) return TeamMessageFault::WrongKind;
        head.Whole("at", message.atUnixMs, kUnixMs);
        if (!head.ok()) return TeamMessageFault::BadField;
    }
    Fields fields(*document);
    switch (kind) {
    case TeamMessageKind::Live:
        if (std::optional<TeamLiveUpdate> live = ReadLive(*document, version)) {
            message.body = std::move(*live);
            return message;
        }
        return TeamMessageFault::BadField;
    case TeamMessageKind::Lap: Members(fields, message.body.emplace<TeamLap>()); break;
    case TeamMessageKind::State: Members(fields, message.body.emplace<TeamState>()); break;
    }
    if (!fields.ok()) return TeamMessageFault::BadField;
    return message;
}

}  // namespace telvane
