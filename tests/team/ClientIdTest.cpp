// The links' client ids: a watcher's is the same for one installation, team and car and
// another for any other, a publisher's is random; every id fits the 23 bytes every
// MQTT 3.1.1 broker takes.
#include "screen/team/ClientId.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace telvane {
namespace {

constexpr std::string_view kInstallation = "pit-pc\n/home/pit/rFactor Telvane.ini";

TEST(ClientIdTest, AWatcherKeepsItsIdFromRunToRun) {
    const std::string id = WatcherClientId("Blue", "car1", kInstallation);
    EXPECT_EQ(WatcherClientId("Blue", "car1", kInstallation), id);
    EXPECT_TRUE(id.starts_with("telvane-w-")) << id;
    EXPECT_EQ(id.size(), kMaxClientIdBytes) << id;
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef", 10), std::string::npos) << id;
}

TEST(ClientIdTest, AnyOtherInstallationTeamOrCarHasAnIdOfItsOwn) {
    const struct {
        std::string_view team, car, installation;
    } cases[] = {
        {"Blue", "car1", kInstallation},
        {"Blue", "car1", "relay-pc\n/home/pit/rFactor Telvane.ini"},  // the settings file copied to another PC
        {"Blue", "car1", "pit-pc\n/home/pit/second/rFactor Telvane.ini"},  // a second copy on this PC
        {"Blue", "car2", kInstallation},
        {"Red", "car1", kInstallation},
        {"Blue", "", kInstallation},
        {"Bluec", "ar1", kInstallation},  // the names do not run into each other
        {"Blue", "car1pit-pc", "\n/home/pit/rFactor Telvane.ini"},
    };
    std::set<std::string> ids;
    for (const auto& c : cases) {
        const std::string id = WatcherClientId(c.team, c.car, c.installation);
        EXPECT_LE(id.size(), kMaxClientIdBytes) << id;
        EXPECT_TRUE(ids.insert(id).second) << c.team << " / " << c.car << " / " << c.installation;
    }
}

TEST(ClientIdTest, APublishersIdIsRandomAndFits) {
    for (const std::string_view role : {"car", "watch", "a-role-longer-than-the-bound"}) {
        const std::string first = TeamClientId(role);
        const std::string second = TeamClientId(role);
        EXPECT_NE(first, second) << role;
        EXPECT_TRUE(first.starts_with("telvane-" + std::string(role) + "-")) << first;
        // 23 bytes, or for a role too long for that, eight random digits still.
        EXPECT_EQ(first.size(), std::max(kMaxClientIdBytes, std::string_view("telvane--").size() + role.size() + 8)) << first;
    }
}

}  // namespace
}  // namespace telvane
