// A watcher's side of the team view: any bytes, on the topic of any kind, as they might
// come from the broker. The first byte picks the kind; the rest is the payload.
//
// Invariants: the reader never takes more than kMaxTeamMessageBytes; a message it takes,
// written again, reads back as a message that writes the same text (the writer's rounding
// settles at once; a live one of version 1 is written as a whole one of version 2); a live
// message is whole unless it has a sequence; the watcher keeps at most its bounds, and its
// view is always JSON.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz/FuzzSupport.h"
#include "screen/team/JsonReader.h"
#include "screen/team/TeamMessages.h"
#include "screen/team/TeamView.h"
#include "screen/team/TeamWatcher.h"

namespace telvane {
namespace {

using fuzz::Require;

std::string Rewritten(const TeamMessage& message) {
    if (const auto* live = std::get_if<TeamLiveUpdate>(&message.body)) return WriteTeamMessage(*live);
    if (const auto* lap = std::get_if<TeamLap>(&message.body)) return WriteTeamMessage(*lap, message.atUnixMs);
    return WriteTeamMessage(std::get<TeamState>(message.body), message.atUnixMs);
}

}  // namespace
}  // namespace telvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace telvane;
    if (size == 0) return 0;
    const TeamMessageKind kinds[] = {TeamMessageKind::Live, TeamMessageKind::Lap, TeamMessageKind::State};
    const TeamMessageKind kind = kinds[data[0] % 3];
    const std::string_view payload(reinterpret_cast<const char*>(data + 1), size - 1);

    const auto read = ReadTeamMessage(kind, payload);
    if (const auto* message = std::get_if<TeamMessage>(&read)) {
        Require(payload.size() <= kMaxTeamMessageBytes, "nothing over the size bound is taken");
        Require(message->kind == kind, "a message is of its topic's kind");
        if (const auto* live = std::get_if<TeamLiveUpdate>(&message->body)) {
            Require(live->Whole() || live->Sequence.has_value(), "a live message without a sequence is whole");
        }
        const std::string once = Rewritten(*message);
        const auto again = ReadTeamMessage(kind, once);
        Require(std::holds_alternative<TeamMessage>(again), "a message written from one taken is taken");
        Require(Rewritten(std::get<TeamMessage>(again)) == once, "writing what was read settles at once");
    }

    static TeamWatcher watcher("Blue", WatcherLimits{5000, 4, 8});
    static std::uint32_t now = 0;
    now += 700;
    const char* cars[] = {"a", "b", "c", "d", "e"};
    watcher.Receive(TeamTopic("Blue", cars[data[0] % 5], kind), payload, now);
    Require(watcher.cars().size() <= 4, "the watcher keeps at most its cars");
    for (const auto& [name, car] : watcher.cars()) Require(car.laps.size() <= 8, "each car keeps at most its laps");
    Require(ReadJson(TeamViewJson(watcher, now, payload.substr(0, 40)), JsonLimits{1 << 20, 6, 1 << 16}).has_value(),
            "the team view is always JSON");
    return 0;
}
