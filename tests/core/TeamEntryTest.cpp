// The team settings window's values: the first rule an entry breaks, in the window's
// order; a taken entry becomes the settings with blanks at either end left out, and a
// refused one changes nothing.
#include "screen/core/TeamEntry.h"

#include <gtest/gtest.h>

#include <functional>

namespace telvane {
namespace {

// An entry that passes every rule, so a case needs to spell out only what it changes. TLS is left
// at its default, which is on; otherwise a user name with a broker elsewhere would already be a
// fault.
TeamEntry Publishing() {
    TeamEntry e;
    e.publish = true;
    e.watch = true;
    e.team = "Blue";
    e.car = "car1";
    e.host = "broker.example.org";
    e.port = "8883";
    e.user = "car1";
    e.liveHz = "5";
    e.staleSeconds = "5";
    return e;
}

// Most cases break one rule; the last breaks two and expects the earlier one, which fixes the
// order of port before rate.
TEST(TeamEntryTest, NamesTheFirstRuleAnEntryBreaks) {
    // What is required depends on the switches: a car only while publishing, and team and broker
    // not at all while both are off. A user name without TLS is accepted only for a broker on this
    // machine, and the host is compared whole, so 127.0.0.1.example.org doesn't count as loopback.
    // The numbers must be whole and in range: port 65535 passes and 65536 fails, 20 Hz passes and
    // 21 fails, 601 seconds fails. Blanks at either end are dropped before the check, so " 20 " is
    // fine and a team of " " counts as empty.
    const struct {
        const char* why;
        std::function<void(TeamEntry&)> change;
        TeamEntryFault fault;
    } cases[] = {
        {"as it stands", [](TeamEntry&) {}, TeamEntryFault::None},
        {"no team while watching", [](TeamEntry& e) { e.team = " "; }, TeamEntryFault::TeamName},
        {"a team with a slash", [](TeamEntry& e) { e.team = "Blue/Red"; }, TeamEntryFault::TeamName},
        {"a team of 33 bytes", [](TeamEntry& e) { e.team = std::string(33, 'b'); }, TeamEntryFault::TeamName},
        {"no car while publishing", [](TeamEntry& e) { e.car = ""; }, TeamEntryFault::CarName},
        {"a car with a wildcard", [](TeamEntry& e) { e.car = "car#1"; }, TeamEntryFault::CarName},
        {"no car while only watching", [](TeamEntry& e) { e.publish = false, e.car = ""; }, TeamEntryFault::None},
        {"no broker", [](TeamEntry& e) { e.host = ""; }, TeamEntryFault::Broker},
        {"a broker with a blank inside", [](TeamEntry& e) { e.host = "broker example"; }, TeamEntryFault::Broker},
        {"nothing at all while off", [](TeamEntry& e) { e = TeamEntry{}, e.port = "8883", e.liveHz = "5", e.staleSeconds = "5"; },
         TeamEntryFault::None},
        {"port 0", [](TeamEntry& e) { e.port = "0"; }, TeamEntryFault::Port},
        {"port 65536", [](TeamEntry& e) { e.port = "65536"; }, TeamEntryFault::Port},
        {"port as a word", [](TeamEntry& e) { e.port = "mqtt"; }, TeamEntryFault::Port},
        {"port 65535", [](TeamEntry& e) { e.port = "65535"; }, TeamEntryFault::None},
        {"a user without TLS, broker elsewhere", [](TeamEntry& e) { e.tls = false; }, TeamEntryFault::UserInTheClear},
        {"a user without TLS, broker on 127.0.0.1", [](TeamEntry& e) { e.tls = false, e.host = "127.0.0.1"; },
         TeamEntryFault::None},
        {"a user without TLS, broker on localhost", [](TeamEntry& e) { e.tls = false, e.host = " localhost"; },
         TeamEntryFault::None},
        {"a user without TLS, a name that only starts as loopback", [](TeamEntry& e) { e.tls = false, e.host = "127.0.0.1.example.org"; },
         TeamEntryFault::UserInTheClear},
        {"no user without TLS, broker elsewhere", [](TeamEntry& e) { e.tls = false, e.user = " "; }, TeamEntryFault::None},
        {"a user without TLS while off", [](TeamEntry& e) { e.tls = false, e.publish = false, e.watch = false; },
         TeamEntryFault::None},
        {"0 Hz", [](TeamEntry& e) { e.liveHz = "0"; }, TeamEntryFault::LiveHz},
        {"21 Hz", [](TeamEntry& e) { e.liveHz = "21"; }, TeamEntryFault::LiveHz},
        {"2.5 Hz", [](TeamEntry& e) { e.liveHz = "2.5"; }, TeamEntryFault::LiveHz},
        {"-5 Hz", [](TeamEntry& e) { e.liveHz = "-5"; }, TeamEntryFault::LiveHz},
        {"20 Hz", [](TeamEntry& e) { e.liveHz = " 20 "; }, TeamEntryFault::None},
        {"stale after 0 s", [](TeamEntry& e) { e.staleSeconds = "0"; }, TeamEntryFault::StaleSeconds},
        {"stale after 601 s", [](TeamEntry& e) { e.staleSeconds = "601"; }, TeamEntryFault::StaleSeconds},
        {"stale after nothing", [](TeamEntry& e) { e.staleSeconds = ""; }, TeamEntryFault::StaleSeconds},
        {"a bad port and a bad rate: the port first", [](TeamEntry& e) { e.port = "0", e.liveHz = "0"; }, TeamEntryFault::Port},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh entry each time, so one case's change can't leak into the next.
        TeamEntry entry = Publishing();
        c.change(entry);
        EXPECT_EQ(CheckTeamEntry(entry), c.fault);
        Settings settings;
        // Applying has to name the same fault as checking alone, so a caller may apply directly
        // and look at the result.
        EXPECT_EQ(ApplyTeamEntry(entry, settings), c.fault);
        // The settings began as defaults, so a single field stored before the fault was found
        // would show here.
        if (c.fault != TeamEntryFault::None) EXPECT_EQ(settings, Settings{}) << "a refused entry changes nothing";
    }
}

TEST(TeamEntryTest, ATakenEntryBecomesTheSettingsAndReadsBackFromThem) {
    TeamEntry entry = Publishing();
    entry.team = " Blue ";
    entry.host = " 127.0.0.1";
    // Text with a blank and a leading zero; it is stored as the number 1883 and therefore comes
    // back as "1883".
    entry.port = " 01883";
    // Allowed together with the user name only because the host, once trimmed, is loopback.
    entry.tls = false;
    entry.caFile = "/etc/team/ca.pem ";
    entry.liveHz = "10";
    entry.staleSeconds = "30";
    Settings settings;
    // A setting outside the team's group, changed beforehand to show that applying an entry leaves
    // it alone.
    settings.LanguageName = "Català";
    ASSERT_EQ(ApplyTeamEntry(entry, settings), TeamEntryFault::None);

    Settings expected;
    expected.LanguageName = "Català";
    expected.TeamPublishing = true;
    expected.TeamWatching = true;
    expected.TeamName = "Blue";
    expected.TeamCar = "car1";
    expected.TeamBrokerHost = "127.0.0.1";
    expected.TeamBrokerPort = TcpPort(1883);
    expected.TeamTls = false;
    expected.TeamCaFile = "/etc/team/ca.pem";
    expected.TeamUser = "car1";
    expected.TeamLiveHz = 10;
    expected.TeamStaleSeconds = 30;
    EXPECT_EQ(settings, expected);

    // The way back gives the tidied texts, not those typed. Only these four fields differ from the
    // entry; the others had no blanks or zeros to lose.
    TeamEntry back = entry;
    back.team = "Blue", back.host = "127.0.0.1", back.port = "1883", back.caFile = "/etc/team/ca.pem";
    EXPECT_EQ(TeamEntryOf(settings), back);
    EXPECT_EQ(TeamEntryOf(Settings{}).liveHz, "5") << "the defaults as the window shows them";
}

}  // namespace
}  // namespace telvane
