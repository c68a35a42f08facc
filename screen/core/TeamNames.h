// The names of a team and of its cars, which go into the broker's topics as they are
// (screen/team/TeamTopic.h), so they must be names a topic level can hold.
#pragma once

#include <string_view>

namespace telvane {

// 1 to 32 bytes of UTF-8 with no '/', '+', '#', control character, or space at either end.
bool IsTeamName(std::string_view name);

}  // namespace telvane
