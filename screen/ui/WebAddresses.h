// The only web addresses the program opens: the logo of the main window leads to the
// maker's site, the picture of the About window to a sim-racing community.
#pragma once

#include <array>
#include <string_view>

namespace telvane {

inline constexpr std::string_view kMakerWebSite = "https://www.rfactor.net/";
inline constexpr std::string_view kCommunityWebSite = "https://www.racedepartment.com/";

inline constexpr std::array<std::string_view, 2> kBuiltInWebAddresses{kMakerWebSite,
                                                                     kCommunityWebSite};

// The page of the panel's own dashboard that its history menu item opens.
inline constexpr std::string_view kHistoryFirstPage = "sessions.html";

}  // namespace telvane
