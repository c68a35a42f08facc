#include "screen/team/TeamTopic.h"

namespace telvane {
namespace {

constexpr std::string_view kPrefix = "telvane/v1/";

}  // namespace

std::string_view KindName(TeamMessageKind kind) {
    switch (kind) {
    case TeamMessageKind::Live: return "live";
    case TeamMessageKind::Lap: return "lap";
    case TeamMessageKind::State: return "state";
    }
    return "live";
}

std::string TeamTopic(std::string_view team, std::string_view car, TeamMessageKind kind) {
    std::string topic(kPrefix);
    topic.append(team).append("/").append(car).append("/").append(KindName(kind));
    return topic;
}

std::string TeamFilter(std::string_view team) {
    std::string filter(kPrefix);
    filter.append(team).append("/#");
    return filter;
}

std::optional<ParsedTopic> ParseTeamTopic(std::string_view topic) {
    if (!topic.starts_with(kPrefix)) return std::nullopt;
    topic.remove_prefix(kPrefix.size());
    const std::size_t first = topic.find('/');
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t second = topic.find('/', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    ParsedTopic parsed{std::string(topic.substr(0, first)), std::string(topic.substr(first + 1, second - first - 1))};
    if (!IsTeamName(parsed.team) || !IsTeamName(parsed.car)) return std::nullopt;
    const std::string_view kind = topic.substr(second + 1);
    for (const TeamMessageKind k : {TeamMessageKind::Live, TeamMessageKind::Lap, TeamMessageKind::State}) {
        if (kind == KindName(k)) {
            parsed.kind = k;
            return parsed;
        }
    }
    return std::nullopt;
}

}  // namespace telvane
