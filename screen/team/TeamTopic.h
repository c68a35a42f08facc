// The broker's topics of the team view: telvane/v1/<team>/<car>/<kind>, where kind is
// live, lap or state. Team and car names go into topics as they are, so they must be
// names a topic can hold.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "screen/core/TeamNames.h"

namespace telvane {

enum class TeamMessageKind { Live, Lap, State };

std::string_view KindName(TeamMessageKind kind);

std::string TeamTopic(std::string_view team, std::string_view car, TeamMessageKind kind);
// What a watcher subscribes to: every car of the team.
std::string TeamFilter(std::string_view team);

struct ParsedTopic {
    std::string team;
    std::string car;
    TeamMessageKind kind = TeamMessageKind::Live;
};

// Nothing for a topic of another form, a name that breaks the rule or an unknown kind.
std::optional<ParsedTopic> ParseTeamTopic(std::string_view topic);

}  // namespace telvane
