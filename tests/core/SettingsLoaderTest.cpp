/*
 * Runs LoadSettings against a real ini file in a temporary folder and checks three results: the
 * values returned, the error returned and the bytes left in the file. A test seeds the file, with
 * raw bytes through Store or key by key through ini_.Write, then calls Load, which passes in an
 * address rule that also records what it was asked. Stored shows afterwards what the loader wrote
 * back or left alone. One file serves the whole of a test, so a loop over cases has to remove it
 * or overwrite its keys before the next load.
 */
#include "screen/core/SettingsLoader.h"

#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace telvane {
namespace {

namespace fs = std::filesystem;

// The eight default thresholds exactly as a first load writes them. The comparison is byte for
// byte, so key order, the lack of blanks around the equals sign and the final newline all count.
const std::string kWrittenThresholds =
    "[MaxMin]\nMaxPneu=100\nMinPneu=80\nMaxMotor=100\nMinMotor=90\n"
    "MaxPress=220\nMinPress=180\nMaxFrens=600\nMinFrens=300\n";

class SettingsLoaderTest : public ::testing::Test {
protected:
    void Store(const std::string& bytes) const { testing::StoreBytes(path(), bytes); }
    std::string Stored() const { return testing::StoredBytes(path()); }
    fs::path path() const { return dir_ / "rFactor Telvane.ini"; }

    SettingsLoadResult Load() {
        addresses_.clear();
        return LoadSettings(ini_, [this](const std::string& address) {
            addresses_.push_back(address);
            return address.size() == 15;  // enough of the address rule for these tests
        });
    }

    // Must stay above ini_: members are initialised in the order declared, and ini_ is built from
    // path(), which reads dir_. Destruction runs the other way, so the folder outlives the
    // IniFile.
    testing::TempDir dir_;
    IniFile ini_{path()};
    std::vector<std::string> addresses_;  // what the address rule was asked
};

// Comparing with Settings{} would pass whatever the defaults are, so three of them are also pinned
// as literals.
TEST_F(SettingsLoaderTest, WithoutFileEverySettingTakesItsDefaultAndTheThresholdsAreWritten) {
    const SettingsLoadResult result = Load();
    ASSERT_FALSE(result.Error);
    EXPECT_EQ(result.Values, Settings{});
    EXPECT_EQ(result.Values.LanguageName, "Español");
    EXPECT_EQ(result.Values.ScanInterval, 500);
    EXPECT_EQ(result.Values.ServerAddress, "192.168.000.002");
    EXPECT_EQ(Stored(), kWrittenThresholds);
    // With no IP key stored, the default address is still put to the address rule, and just once.
    EXPECT_EQ(addresses_, std::vector<std::string>{"192.168.000.002"});
}

// Every case puts a single key in an otherwise empty file and looks at the one setting it feeds.
TEST_F(SettingsLoaderTest, StoredValuesFollowTheStartUpRules) {
    struct Case {
        std::string section, key, value;
        std::function<bool(const Settings&)> holds;
    };
    // Numbers take their leading part, so "250ms" gives 250 and "fast" gives 0, while a fraction
    // is rounded: "2.5" gives 2. Switches take True or False, or a number other than zero for on;
    // an empty text leaves DadesServ on. Unitats must match "Imperial" letter for letter or
    // becomes "Metric", a refused IP falls back to the default, and a negative colour becomes 0.
    // An unknown language name is kept as it is.
    const Case cases[] = {
        {"Opcions", "Idioma", "Català", [](const Settings& s) { return s.LanguageName == "Català"; }},
        {"Opcions", "Idioma", "Klingon", [](const Settings& s) { return s.LanguageName == "Klingon"; }},
        {"Opcions", "ScanTime", "250ms", [](const Settings& s) { return s.ScanInterval == 250; }},
        {"Opcions", "ScanTime", " 1000 ", [](const Settings& s) { return s.ScanInterval == 1000; }},
        {"Opcions", "ScanTime", "2.5", [](const Settings& s) { return s.ScanInterval == 2; }},
        {"Opcions", "ScanTime", "fast", [](const Settings& s) { return s.ScanInterval == 0; }},
        {"Opcions", "TipusConexio", "2", [](const Settings& s) { return s.ConnectionMode == ConnectionMode::Client; }},
        {"Opcions", "Port", " 0080", [](const Settings& s) { return s.ConnectionPort.text() == "80"; }},
        {"Opcions", "Port", "1001abc", [](const Settings& s) { return s.ConnectionPort.text() == "1001"; }},
        {"Opcions", "IP", "010.000.000.001", [](const Settings& s) { return s.ServerAddress == "010.000.000.001"; }},
        {"Opcions", "IP", "10.0.0.1", [](const Settings& s) { return s.ServerAddress == "192.168.000.002"; }},
        {"Opcions", "NoGrafics", "-1", [](const Settings& s) { return s.GraphicsOff; }},
        {"Opcions", "NoGrafics", "1", [](const Settings& s) { return s.GraphicsOff; }},
        {"Opcions", "NoGrafics", "TRUE", [](const Settings& s) { return s.GraphicsOff; }},
        {"Opcions", "Unitats", "Imperial", [](const Settings& s) { return s.UnitSystem == "Imperial"; }},
        {"Opcions", "Unitats", "metric", [](const Settings& s) { return s.UnitSystem == "Metric"; }},
        {"Opcions", "Unitats", "IMPERIAL", [](const Settings& s) { return s.UnitSystem == "Metric"; }},
        {"Opcions", "DadesServ", "False", [](const Settings& s) { return !s.ShowServerData; }},
        {"Opcions", "DadesServ", "", [](const Settings& s) { return s.ShowServerData; }},
        {"Opcions", "PosFormX", "-1500", [](const Settings& s) { return s.SavedLeft == -1500; }},
        {"Opcions", "PosFormY", "100000", [](const Settings& s) { return s.SavedTop == 100000; }},
        {"Opcions", "BackgroundColor", "-5", [](const Settings& s) { return s.BackgroundColor == 0; }},
        {"Opcions", "BackgroundColor", "16744576", [](const Settings& s) { return s.BackgroundColor == 16744576; }},
        {"MaxMin", "MaxPneu", "95", [](const Settings& s) { return s.Thresholds.TyreTempMax == 95; }},
        {"MaxMin", "MinFrens", "250", [](const Settings& s) { return s.Thresholds.BrakeTempMin == 250; }},
        {"Administrar", "Administrar", "True", [](const Settings& s) { return s.ShowAdminWindow; }},
        {"Depurar", "Depurar", "1", [](const Settings& s) { return s.DebugMode; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + "=" + c.value);
        // Without this the key of the case before would still be in the file and be read along
        // with this one.
        fs::remove(path());
        ini_.Write(c.section, c.key, c.value);
        const SettingsLoadResult result = Load();
        // The streamed part is evaluated only when the assertion fails, so Error is dereferenced
        // only when it is set.
        ASSERT_FALSE(result.Error) << result.Error->Message();
        EXPECT_TRUE(c.holds(result.Values));
    }
}

// The other side of the start-up rules: a number out of range or a word in a switch is an error,
// though a word in a number key reads as 0. Ranges differ by key: ScanTime refuses 40000, while
// PosFormY takes 100000.
TEST_F(SettingsLoaderTest, ValueThatCannotBeConvertedStopsTheLoadAtItsKey) {
    struct Case {
        std::string section, key, value;
    };
    const Case cases[] = {
        {"Opcions", "ScanTime", "40000"},     {"Opcions", "TipusConexio", "-40000"},
        {"Opcions", "Port", "1e10"},          {"Opcions", "NoGrafics", "yes"},
        {"Opcions", "PosFormX", "3000000000"}, {"MaxMin", "MaxFrens", "99999"},
        {"Depurar", "Depurar", "maybe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + "=" + c.value);
        // The first key, the bad one, and the last key, which would switch debug mode on.
        fs::remove(path());
        ini_.Write("Opcions", "Idioma", "Català");
        ini_.Write(c.section, c.key, c.value);
        // When the bad key is Depurar itself, this write would replace "maybe" with a good value
        // and the load would succeed.
        if (c.key != "Depurar") ini_.Write("Depurar", "Depurar", "1");
        // Taken after the seeding and before the load, since a load that succeeds writes the
        // thresholds into the file.
        const std::string before = Stored();

        const SettingsLoadResult result = Load();
        ASSERT_TRUE(result.Error);
        EXPECT_EQ(result.Error->File, path());
        EXPECT_EQ(result.Error->Section, c.section);
        EXPECT_EQ(result.Error->Key, c.key);
        EXPECT_EQ(result.Error->Value, c.value);
        const std::string message = result.Error->Message();
        // For the first case the message has to hold the file's path, [Opcions], ScanTime and
        // "40000" in quotes.
        for (const std::string& part : {path().string(), "[" + c.section + "]", c.key, "\"" + c.value + "\""}) {
            EXPECT_NE(message.find(part), std::string::npos) << message << " lacks " << part;
        }
        // Values read before the bad key are kept in the result. Depurar comes last in the reading
        // order, so it stays at its default even though the file says 1.
        EXPECT_EQ(result.Values.LanguageName, "Català");
        EXPECT_FALSE(result.Values.DebugMode);
        EXPECT_EQ(Stored(), before);  // nothing written back
    }
}

// All keys that can fail hold bad values; each load must stop at the next one in the
// reading order, and the address rule runs between Port and NoGrafics.
TEST_F(SettingsLoaderTest, KeysAreReadInTheirFixedOrder) {
    // The good text is what replaces the bad one once the key has had its turn.
    struct Key {
        const char* section;
        const char* key;
        const char* good;
    };
    // The row order is itself the expectation, so a new key that can fail needs its row at the
    // place where the loader reads it. Idioma, IP and Unitats are absent because the cases above
    // show them accepting a text or falling back instead of failing. The bad text "1e99 yes"
    // serves all rows: too large as a number and no word for a switch.
    const Key order[] = {
        {"Opcions", "ScanTime", "500"},      {"Opcions", "TipusConexio", "0"}, {"Opcions", "Port", "1001"},
        {"Opcions", "NoGrafics", "0"},       {"Opcions", "DadesServ", "1"},    {"Opcions", "PosFormX", "0"},
        {"Opcions", "PosFormY", "0"},        {"Opcions", "BackgroundColor", "0"},
        {"MaxMin", "MaxPneu", "100"},        {"MaxMin", "MinPneu", "80"},      {"MaxMin", "MaxMotor", "100"},
        {"MaxMin", "MinMotor", "90"},        {"MaxMin", "MaxPress", "220"},    {"MaxMin", "MinPress", "180"},
        {"MaxMin", "MaxFrens", "600"},       {"MaxMin", "MinFrens", "300"},
        {"Administrar", "Administrar", "0"}, {"Depurar", "Depurar", "0"},
    };
    // Written in reverse so that the file's own order says nothing.
    for (auto k = std::rbegin(order); k != std::rend(order); ++k) ini_.Write(k->section, k->key, "1e99 yes");
    // At turn i the rows before i are good and the rest still bad, so the load must stop at row i.
    // With all bad it stops at ScanTime; once that holds 500 it stops at TipusConexio, and so on.
    for (std::size_t i = 0; i < std::size(order); ++i) {
        SCOPED_TRACE(order[i].key);
        const SettingsLoadResult result = Load();
        ASSERT_TRUE(result.Error);
        EXPECT_EQ(result.Error->Key, order[i].key);
        // Rows 0 to 2 end with Port, so those loads stop before the address is looked at. From row
        // 3, NoGrafics, the rule has been asked once.
        EXPECT_EQ(addresses_.size(), i >= 3 ? 1u : 0u);
        ini_.Write(order[i].section, order[i].key, order[i].good);
    }
    // The last turn repaired the last row, so nothing is left to fail.
    EXPECT_FALSE(Load().Error);
}

TEST_F(SettingsLoaderTest, ThresholdsAreWrittenBackAsRoundedNumbersKeepingTheRest) {
    // MaxPneu goes from 95.5 to 96 and MinFrens from 250abc to 250, each on its own line, with the
    // blanks around the equals sign gone. The six missing thresholds follow them, ahead of the
    // blank line that ends the section. The comment line and [Opcions] stay as they were.
    Store("; mine\n[MaxMin]\nMaxPneu = 95.5\nMinFrens=250abc\n\n[Opcions]\nScanTime=150\n");
    const SettingsLoadResult result = Load();
    ASSERT_FALSE(result.Error);
    EXPECT_EQ(Stored(),
              "; mine\n[MaxMin]\nMaxPneu=96\nMinFrens=250\nMinPneu=80\nMaxMotor=100\nMinMotor=90\n"
              "MaxPress=220\nMinPress=180\nMaxFrens=600\n\n[Opcions]\nScanTime=150\n");
}

}  // namespace
}  // namespace telvane
