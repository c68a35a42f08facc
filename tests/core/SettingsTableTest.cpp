// The settings table: one row per member of Settings, each reading into its own member
// and writing back the text it reads, so a setting added as one row loads and saves.
#include "screen/core/SettingsTable.h"

#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace telvane {
namespace {

// Takes every address, so a refusal can't put the default in place of the text under test.
const AddressValidator kAnyAddress = [](const std::string&) { return true; };

// A value other than the default in every member; the texts stay within each row's rules.
Settings Changed() {
    // A member added to Settings with a row of its own needs a line here too; left at its default,
    // it fails the round-trip test's first assertion.
    Settings s;
    s.LanguageName = "Català";
    s.ScanInterval = 150;
    s.ConnectionMode = ConnectionMode::Client;
    s.ConnectionPort = TcpPort(5005);
    s.ServerAddress = "010.000.000.001";
    s.GraphicsOff = true;
    s.UnitSystem = "Imperial";
    s.ShowServerData = false;
    s.SavedLeft = -1500;
    s.SavedTop = 100000;
    s.BackgroundColor = 16744576;
    s.WebDashboard = true;
    s.WebPort = TcpPort(9090);
    s.WebAddress = "127.0.0.1";
    s.TeamPublishing = true;
    s.TeamWatching = true;
    s.TeamName = "Blue";
    s.TeamCar = "car 7";
    s.TeamBrokerHost = "broker.example";
    s.TeamBrokerPort = TcpPort(1883);
    s.TeamTls = false;
    s.TeamCaFile = "/etc/team-ca.crt";
    s.TeamUser = "car7";
    s.TeamLiveHz = 10;
    s.TeamStaleSeconds = 8;
    s.Thresholds = {95, 75, 105, 85, 230, 170, 650, 250};
    s.StrategyAverageLaps = 8;
    s.StrategyMarginLaps = 2;
    s.StrategyTarget = "Minuts";
    s.StrategyTargetAmount = 45;
    s.DeltaLap = "MillorHistoric";
    s.SessionFileCapMB = 200;
    s.ShowAdminWindow = true;
    s.DebugMode = true;
    return s;
}

// The text a setting's row would write for these settings.
std::string TextOf(Setting setting, const Settings& s) { return RowOf(setting).text(s); }

TEST(SettingsTableTest, EveryRowIsNamedAndItsKeyIsItsOwn) {
    std::set<std::pair<std::string_view, std::string_view>> names;
    for (const SettingRow& row : SettingsTable()) {
        SCOPED_TRACE(row.key);
        EXPECT_FALSE(row.section.empty());
        EXPECT_FALSE(row.key.empty());
        // emplace reports false when the section and key pair is already in the set. The same key
        // name in another section would be allowed.
        EXPECT_TRUE(names.emplace(row.section, row.key).second) << "the key is in two rows";
        // Compares addresses, so the lookup by Setting must lead to this very row and not to an
        // equal one. Two rows claiming the same Setting would fail here.
        EXPECT_EQ(&RowOf(row.setting), &row);
    }
    // The keys are all different by now, so their number is the number of rows. A setting without
    // a row makes it fall short of Count.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(Setting::Count));
}

TEST(SettingsTableTest, TheDefaultsTextReadsBackAsTheDefault) {
    const Settings defaults;
    for (const SettingRow& row : SettingsTable()) {
        SCOPED_TRACE(row.key);
        // Starts from the changed values: starting from the defaults, a row that read nothing at
        // all would pass.
        Settings read = Changed();
        row.read(read, row.text(defaults), kAnyAddress);
        EXPECT_EQ(row.text(read), row.text(defaults));
    }
}

// Each row reads a changed value into its own member and leaves every other member as it
// was; all rows together rebuild the whole of Settings.
TEST(SettingsTableTest, EachRowRoundTripsItsOwnMemberOnly) {
    const Settings defaults;
    const Settings changed = Changed();
    Settings all;
    for (const SettingRow& row : SettingsTable()) {
        SCOPED_TRACE(row.key);
        // A member that Changed leaves at its default would make the round trip below prove
        // nothing, so the test stops here.
        ASSERT_NE(row.text(changed), row.text(defaults)) << "the case does not change this member";
        Settings one;
        row.read(one, row.text(changed), kAnyAddress);
        // After the PortWeb row has read "9090", that row must give "9090" and every other row its
        // default text. A row wired to a neighbour's member shows up twice, once in each place.
        for (const SettingRow& other : SettingsTable()) {
            EXPECT_EQ(other.text(one), other.text(other.setting == row.setting ? changed : defaults)) << other.key;
        }
        row.read(all, row.text(changed), kAnyAddress);
    }
    // Compares whole Settings objects instead of row texts, so a member that Changed sets but no
    // row reads is found here.
    EXPECT_EQ(all, changed);
}

TEST(SettingsTableTest, WrittenSettingsReadBackFromTheFileAsOneGroup) {
    testing::TempDir dir;
    IniFile file(dir / "rFactor Telvane.ini");
    const Settings changed = Changed();
    const Setting group[] = {Setting::WebDashboard, Setting::WebPort, Setting::WebAddress};
    ASSERT_TRUE(WriteSettings(file, changed, group));
    for (Setting setting : group) {
        const SettingRow& row = RowOf(setting);
        EXPECT_EQ(file.Read(row.section, row.key), TextOf(setting, changed)) << row.key;
    }
    // Every member differs from its default, yet only the three keys of the group are in the file,
    // in the group's order and under a single section heading.
    EXPECT_EQ(testing::StoredBytes(file.Path()), "[Opcions]\nPanellWeb=True\nPortWeb=9090\nIPWeb=127.0.0.1\n");
}

// The parent folder doesn't exist, so the file can't be created there. The failure comes back as
// false, which the caller has to check.
TEST(SettingsTableTest, AWriteTheFileRefusesReportsFailure) {
    testing::TempDir dir;
    IniFile file(dir / "missing folder" / "rFactor Telvane.ini");
    const Setting one[] = {Setting::ScanInterval};
    EXPECT_FALSE(WriteSettings(file, Settings{}, one));
}

}  // namespace
}  // namespace telvane
