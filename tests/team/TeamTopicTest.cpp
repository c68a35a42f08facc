// The topics of the team view, and the names that may go into them.
#include "screen/team/TeamTopic.h"

#include <gtest/gtest.h>

namespace telvane {
namespace {

TEST(TeamTopicTest, NamesThatATopicCanHold) {
    const struct {
        std::string_view name;
        bool allowed;
    } cases[] = {
        {"Blue Team", true},   {"car-7", true},   {"Équipe", true},  {"", false},
        {"a/b", false},        {"a+", false},     {"#1", false},     {" lead", false},
        {"trail ", false},     {"tab\t", false},  {"\xC3\x28", false},
        {"12345678901234567890123456789012", true}, {"123456789012345678901234567890123", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsTeamName(c.name), c.allowed) << c.name;
}

TEST(TeamTopicTest, BuildsAndParsesTheTopicsOfOneCar) {
    EXPECT_EQ(TeamTopic("Blue", "car 7", TeamMessageKind::Lap), "telvane/v1/Blue/car 7/lap");
    EXPECT_EQ(TeamFilter("Blue"), "telvane/v1/Blue/#");
    for (const TeamMessageKind kind : {TeamMessageKind::Live, TeamMessageKind::Lap, TeamMessageKind::State}) {
        const auto parsed = ParseTeamTopic(TeamTopic("Blue", "car 7", kind));
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->team, "Blue");
        EXPECT_EQ(parsed->car, "car 7");
        EXPECT_EQ(parsed->kind, kind);
    }
}

TEST(TeamTopicTest, RefusesTopicsOfAnotherForm) {
    for (const std::string_view topic : {"telvane/v2/Blue/c/live", "telvane/v1/Blue/c/pit", "telvane/v1/Blue/c",
                                         "telvane/v1/Blue/c/live/x", "telvane/v1//c/live", "telvane/v1/Blue//live",
                                         "other/v1/Blue/c/live", "telvane/v1/Blue/c/"}) {
        EXPECT_FALSE(ParseTeamTopic(topic)) << topic;
    }
}

}  // namespace
}  // namespace telvane
