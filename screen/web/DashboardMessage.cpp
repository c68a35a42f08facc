#include "screen/web/DashboardMessage.h"

#include "screen/web/JsonText.h"

namespace telvane {
namespace {

void AppendColour(std::string& out, Rgb colour) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += "\"#";
    for (const std::uint8_t part : {colour.r, colour.g, colour.b}) {
        out += kHex[part >> 4];
        out += kHex[part & 0xF];
    }
    out += '"';
}

void AppendField(std::string& out, const DashboardField& field, const FieldState& state) {
    out += '"';
    out += field.key;  // keys are plain ASCII names
    out += "\":{";
    if (field.kind != FieldKind::Mark) {
        out += "\"t\":";
        AppendJsonString(out, state.text);
    }
    switch (field.kind) {
        case FieldKind::Text:
            break;
        case FieldKind::Box:
            out += ",\"c\":";
            AppendColour(out, state.colour);
            break;
        case FieldKind::Bar:
            out += ",\"v\":";
            AppendJsonNumber(out, state.fill);
            break;
        case FieldKind::Light:
            out += ",\"on\":";
            out += state.on ? "true" : "false";
            break;
        case FieldKind::Mark:
            out += "\"on\":";
            out += state.on ? "true" : "false";
            break;
    }
    out += '}';
}

void AppendLine(std::string& out, std::string_view key, const StrategyLine& line) {
    out += '"';
    out += key;
    out += "\":{\"c\":";
    AppendJsonString(out, line.caption);
    out += ",\"t\":";
    AppendJsonString(out, line.value);
}

void AppendStrategy(std::string& out, const StrategyLines& s) {
    out += ",\"strategy\":{\"title\":";
    AppendJsonString(out, s.title);
    out += ',';
    AppendLine(out, "fuelPerLap", s.fuelPerLap);
    out += "},";
    AppendLine(out, "lapsOfFuel", s.lapsOfFuel);
    out += "},";
    AppendLine(out, "fuelToAdd", s.fuelToAdd);
    out += "},";
    AppendLine(out, "delta", s.delta);
    out += ",\"v\":";
    if (s.deltaSeconds) {
        AppendJsonNumber(out, *s.deltaSeconds);
    } else {
        out += "null";
    }
    out += "}}";
}

}  // namespace

std::string DashboardMessage(const DashboardView& view, std::uint64_t seq) {
    std::string out;
    out.reserve(2048);
    out += "{\"seq\":";
    out += std::to_string(seq);
    out += ",\"live\":";
    out += view.live ? "true" : "false";
    out += ",\"speedUnit\":";
    AppendJsonString(out, view.speedUnit);
    out += ",\"offline\":";
    AppendJsonString(out, view.offlineText);
    out += ",\"f\":{";
    for (std::size_t i = 0; i < kDashboardFieldCount; ++i) {
        if (i != 0) out += ',';
        AppendField(out, kDashboardFields[i], view.fields[i]);
    }
    out += '}';
    AppendStrategy(out, view.strategy);
    out += '}';
    return out;
}

}  // namespace telvane
