#include "tests/core/IniFileFixture.h"

#include <optional>
#include <string>

namespace telvane {
namespace {

TEST_F(IniFileTest, ReadsValuesTheWayTheWindowsFunctionsDo) {
    struct Case {
        const char* name;
        std::string content, section, key;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"plain", "[Opcions]\nScanTime=150\n", "Opcions", "ScanTime", "150"},
        {"names ignore letter case", "[opcions]\nSCANTIME=150\n", "OPCIONS", "scanTime", "150"},
        {"blanks around names and value", "  [ Opcions ]  \n\t ScanTime \t=  150 \t\n", "Opcions", "ScanTime", "150"},
        {"blanks around the requested names", "[Opcions]\nScanTime=150\n", " Opcions ", " ScanTime\t", "150"},
        {"double quotes", "[Opcions]\nIdioma=\"  Català \"\n", "Opcions", "Idioma", "  Català "},
        {"single quotes", "[Opcions]\nIdioma='x'\n", "Opcions", "Idioma", "x"},
        {"quotes that do not match", "[Opcions]\nIdioma=\"x'\n", "Opcions", "Idioma", "\"x'"},
        {"a lone quote", "[Opcions]\nIdioma=\"\n", "Opcions", "Idioma", "\""},
        {"quotes inside", "[Opcions]\nIdioma=a \"b\" c\n", "Opcions", "Idioma", "a \"b\" c"},
        {"empty value", "[Opcions]\nIdioma=\n", "Opcions", "Idioma", ""},
        {"'=' inside the value", "[Opcions]\nIP=a=b\n", "Opcions", "IP", "a=b"},
        {"CRLF line endings", "[Opcions]\r\nScanTime=150\r\n", "Opcions", "ScanTime", "150"},
        {"no final line ending", "[Opcions]\nScanTime=150", "Opcions", "ScanTime", "150"},
        {"first of two equal keys", "[Opcions]\nScanTime=1\nscantime=2\n", "Opcions", "ScanTime", "1"},
        {"UTF-8 key", "[Cars]\nCitroën Xsara=x.gif\n", "Cars", "CITROëN XSARA", "x.gif"},
        {"UTF-8 with BOM", "\xEF\xBB\xBF[Opcions]\nIdioma=Español\n", "Opcions", "Idioma", "Español"},
        {"Windows-1252", "[Cars]\nCitro\xEBn=pic\xE9 \x80.gif\n", "Cars", "Citroën", "pic\xC3\xA9 €.gif"},
        {"missing key", "[Opcions]\nScanTime=150\n", "Opcions", "Idioma", std::nullopt},
        {"missing section", "[Opcions]\nScanTime=150\n", "MaxMin", "ScanTime", std::nullopt},
        {"key of another section", "[Opcions]\n[MaxMin]\nScanTime=150\n", "Opcions", "ScanTime", std::nullopt},
        {"key before any section", "ScanTime=150\n[Opcions]\n", "Opcions", "ScanTime", std::nullopt},
        {"comment line", "[Opcions]\n; ScanTime=150\n", "Opcions", "ScanTime", std::nullopt},
        {"line without '='", "[Opcions]\nScanTime\n", "Opcions", "ScanTime", std::nullopt},
        {"empty key", "[Opcions]\n=150\n", "Opcions", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(c.content);
        EXPECT_EQ(ini_.Read(c.section, c.key), c.expected);
    }
}

TEST_F(IniFileTest, ValuesKeepAtMost254Characters) {
    struct Case {
        const char* name;
        std::string content, expected;
    };
    const std::string a300(300, 'a');
    std::string e300, e254, cp300;
    for (int i = 0; i < 300; ++i) e300 += "é";
    for (int i = 0; i < 254; ++i) e254 += "é";
    const Case cases[] = {
        {"ASCII", "[S]\nk=" + a300 + "\n", std::string(254, 'a')},
        {"exactly 254", "[S]\nk=" + std::string(254, 'b') + "\n", std::string(254, 'b')},
        {"UTF-8 counts characters, not bytes", "[S]\nk=" + e300 + "\n", e254},
        {"Windows-1252", "[S]\nk=" + std::string(300, '\xE9') + "\n", e254},
        {"quotes go before the cut", "[S]\nk=\"" + std::string(254, 'q') + "\"\n", std::string(254, 'q')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(c.content);
        EXPECT_EQ(ini_.Read("S", "k"), c.expected);
    }
}

TEST_F(IniFileTest, EveryReadSeesTheFileAsItIsNow) {
    EXPECT_EQ(ini_.Read("Opcions", "ScanTime"), std::nullopt);
    Store("[Opcions]\nScanTime=150\n");
    EXPECT_EQ(ini_.Read("Opcions", "ScanTime"), "150");
    Store("[Opcions]\nScanTime=10\n");
    EXPECT_EQ(ini_.Read("Opcions", "ScanTime"), "10");
}

// The Windows program reads its settings in Windows-1252: a file this one starts, or one
// with nothing beyond ASCII yet, gets its accented values in that code page.
TEST_F(IniFileTest, FirstWriteCreatesAWindows1252File) {
    ASSERT_TRUE(ini_.Write("Opcions", "ScanTime", "150"));
    ASSERT_TRUE(ini_.Write("Opcions", "Idioma", "Català"));
    EXPECT_EQ(Stored(), "[Opcions]\nScanTime=150\nIdioma=Catal\xE0\n");
    EXPECT_EQ(ini_.Read("Opcions", "Idioma"), "Català");

    Store("[Opcions]\r\nScanTime=500\r\n");
    ASSERT_TRUE(ini_.Write("Opcions", "Idioma", "Español"));
    EXPECT_EQ(Stored(), "[Opcions]\r\nScanTime=500\r\nIdioma=Espa\xF1ol\r\n");
    EXPECT_EQ(ini_.Read("Opcions", "Idioma"), "Español");
}

TEST_F(IniFileTest, WritesChangeOnlyTheirLineAndKeepCommentsOrderAndCrlf) {
    const std::string before =
        "; Telvane settings\r\n"
        "[Opcions]\r\n"
        "Idioma=Català\r\n"
        "  scantime = 500\r\n"
        "a line without equals\r\n"
        "; TipusConexio=9\r\n"
        "TipusConexio=0\r\n"
        "\r\n"
        "[MaxMin]\r\n"
        "MaxPneu=100\r\n";
    struct Case {
        const char* name;
        std::string section, key, value, after;
    };
    const Case cases[] = {
        {"existing key, other letter case", "OPCIONS", "ScanTime", "150",
         "; Telvane settings\r\n[Opcions]\r\nIdioma=Català\r\nScanTime=150\r\na line without equals\r\n"
         "; TipusConexio=9\r\nTipusConexio=0\r\n\r\n[MaxMin]\r\nMaxPneu=100\r\n"},
        {"new key after the section's last key", "Opcions", "Port", "1001",
         "; Telvane settings\r\n[Opcions]\r\nIdioma=Català\r\n  scantime = 500\r\na line without equals\r\n"
         "; TipusConexio=9\r\nTipusConexio=0\r\nPort=1001\r\n\r\n[MaxMin]\r\nMaxPneu=100\r\n"},
        {"new section at the end", "Depurar", "Depurar", "True", before + "[Depurar]\r\nDepurar=True\r\n"},
        {"empty value", "MaxMin", "MaxPneu", "",
         before.substr(0, before.size() - std::string("MaxPneu=100\r\n").size()) + "MaxPneu=\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(before);
        ASSERT_TRUE(ini_.Write(c.section, c.key, c.value));
        EXPECT_EQ(Stored(), c.after);
        EXPECT_EQ(ini_.Read(c.section, c.key), c.value);
    }
}

TEST_F(IniFileTest, WritesAfterAnUnterminatedLastLineStartANewLine) {
    Store("[S]\nk=v");
    ASSERT_TRUE(ini_.Write("S", "n", "1"));
    EXPECT_EQ(Stored(), "[S]\nk=v\nn=1\n");
    Store("[S]\r\nk=v");
    ASSERT_TRUE(ini_.Write("T", "n", "1"));
    EXPECT_EQ(Stored(), "[S]\r\nk=v\r\n[T]\r\nn=1\r\n");
    Store("[S]");
    ASSERT_TRUE(ini_.Write("S", "n", "1"));
    EXPECT_EQ(Stored(), "[S]\nn=1\n");
}

// Found by fuzzing: a last line ending in a lone CR took the new line's "\n" as a CRLF
// and lost the CR from its value.
TEST_F(IniFileTest, UnterminatedLastLineKeepsItsLoneCr) {
    struct Case {
        const char* name;
        std::string before, section, otherKey;
    };
    const Case cases[] = {
        {"fuzzer input", testing::StoredBytes(fs::path(TELVANE_SOURCE_DIR) /
                                              "fuzz/corpus/settings/last-line-ends-in-cr"),
         "Mrial", "men0\xC2\xBBMaxPneu"},
        {"plain", "[S]\nk=399\r", "S", "k"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.before.empty());
        Store(c.before);
        const std::optional<std::string> other = ini_.Read(c.section, c.otherKey);
        ASSERT_TRUE(ini_.Write(c.section, "NoGrafics", "tab\there"));
        EXPECT_EQ(ini_.Read(c.section, c.otherKey), other);
        EXPECT_EQ(ini_.Read(c.section, "NoGrafics"), "tab\there");
    }
    EXPECT_EQ(Stored(), "[S]\nk=399\r\r\nNoGrafics=tab\there\n");
}

TEST_F(IniFileTest, Windows1252FileStaysWindows1252ByteForByte) {
    const auto file = [](const std::string& idioma, const std::string& scanTime) {
        return "; caf\xE9 \x80\x81\x8D\x8F\x90\x9D\xFF\r\n[Opcions]\r\n" + idioma + scanTime +
               "[Cars]\r\nCitro\xEBn=\xE9t\xE9.gif\r\n";
    };
    const std::string before = file("Idioma=Espa\xF1ol\r\n", "ScanTime=500\r\n");
    struct Case {
        const char* name;
        std::string key, value, after;
    };
    const Case cases[] = {
        {"ASCII value", "ScanTime", "150", file("Idioma=Espa\xF1ol\r\n", "ScanTime=150\r\n")},
        {"accented value", "Idioma", "Català", file("Idioma=Catal\xE0\r\n", "ScanTime=500\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(before);
        ASSERT_TRUE(ini_.Write("Opcions", c.key, c.value));
        EXPECT_EQ(Stored(), c.after);
    }
}

// A character Windows-1252 lacks is never written as '?': a team's name decides which team
// the panel joins. The file becomes UTF-8 and every other value reads as before.
TEST_F(IniFileTest, AWindows1252FileThatMustHoldACharacterItLacksBecomesUtf8) {
    Store("[Opcions]\r\nIdioma=Espa\xF1ol\r\n[Cars]\r\nCitro\xEBn=\xE9t\xE9.gif\r\n");
    ASSERT_TRUE(ini_.Write("Equip", "Equip", "Гонщики 🏁"));
    EXPECT_EQ(ini_.Read("Equip", "Equip"), "Гонщики 🏁");
    EXPECT_EQ(ini_.Read("Opcions", "Idioma"), "Español");
    EXPECT_EQ(ini_.Read("Cars", "Citroën"), "été.gif");
    EXPECT_EQ(Stored(), "[Opcions]\r\nIdioma=Español\r\n[Cars]\r\nCitroën=été.gif\r\n[Equip]\r\nEquip=Гонщики 🏁\r\n");
}

// Found by fuzzing: a Windows-1252 file whose only bytes that are no UTF-8 sat on the
// written line became valid UTF-8, and then read differently everywhere else.
TEST_F(IniFileTest, Windows1252FileThatWouldPassForUtf8BecomesUtf8) {
    struct Case {
        const char* name;
        std::string before, key, value;
        const char* otherKey;  // reads the same before and after
    };
    const Case cases[] = {
        {"fuzzer input", testing::StoredBytes(fs::path(TELVANE_SOURCE_DIR) /
                                              "fuzz/corpus/settings/windows-1252-turning-utf8"),
         "MaxMotor", "500", "Idioma"},
        // "Ã©" is C3 A9 in Windows-1252, which as UTF-8 would read "é"
        {"written value", "[Opcions]\nScanTime=\xC3\xA9\nIdioma=Espa\xF1ol\n", "Idioma", "Ã©", "ScanTime"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.before.empty());
        Store(c.before);
        const std::optional<std::string> other = ini_.Read("Opcions", c.otherKey);
        ASSERT_TRUE(ini_.Write("Opcions", c.key, c.value));
        EXPECT_EQ(ini_.Read("Opcions", c.otherKey), other);
        EXPECT_EQ(ini_.Read("Opcions", c.key), c.value);
    }
    // Stored as UTF-8, with the characters of the Windows-1252 file.
    EXPECT_EQ(Stored(), "[Opcions]\nScanTime=Ã©\nIdioma=Ã©\n");
}

TEST_F(IniFileTest, Utf8FileKeepsItsBom) {
    Store("\xEF\xBB\xBF[Opcions]\nIdioma=Español\n");
    ASSERT_TRUE(ini_.Write("Opcions", "ScanTime", "150"));
    EXPECT_EQ(Stored(), "\xEF\xBB\xBF[Opcions]\nIdioma=Español\nScanTime=150\n");
}

TEST_F(IniFileTest, RefusesWhatCannotBeStoredAsOneLine) {
    struct Case {
        const char* name;
        std::string section, key, value;
    };
    const Case cases[] = {
        {"line break in value", "Opcions", "IP", "a\nb"},
        {"carriage return in value", "Opcions", "IP", "a\rb"},
        {"NUL in value", "Opcions", "IP", std::string("a\0b", 3)},
        {"invalid UTF-8 value", "Opcions", "IP", "a\xE9"},
        {"'=' in key", "Opcions", "a=b", "1"},
        {"key that reads as a comment", "Opcions", ";k", "1"},
        {"key that reads as a section", "Opcions", "[k", "1"},
        {"']' in section", "Op]cions", "k", "1"},
        {"line break in section", "Op\ncions", "k", "1"},
        {"empty key", "Opcions", " ", "1"},
        {"empty section", "", "k", "1"},
    };
    const std::string before = "[Opcions]\nIP=192.168.000.002\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(before);
        EXPECT_FALSE(ini_.Write(c.section, c.key, c.value));
        EXPECT_EQ(Stored(), before);
    }
    fs::remove(path());
    EXPECT_FALSE(ini_.Write("Opcions", "IP", "a\nb"));
    EXPECT_FALSE(fs::exists(path()));
}

TEST_F(IniFileTest, SeveralKeysGoInOneWriteOrNotAtAll) {
    Store("; kept\r\n[Opcions]\r\nPosFormX=1\r\n[Other]\r\nx=1\r\n");
    const IniEntry position[] = {{"PosFormX", "1500"}, {" PosFormY ", "-900"}};
    ASSERT_TRUE(ini_.Write("Opcions", position));
    EXPECT_EQ(Stored(), "; kept\r\n[Opcions]\r\nPosFormX=1500\r\nPosFormY=-900\r\n[Other]\r\nx=1\r\n");

    // A new section is made once for all its keys.
    ASSERT_TRUE(ini_.Write("New", position));
    EXPECT_EQ(ini_.Read("New", "PosFormX"), "1500");
    EXPECT_EQ(ini_.Read("New", "PosFormY"), "-900");
    EXPECT_EQ(Stored().find("[New]"), Stored().rfind("[New]"));

    // One entry that cannot be stored leaves every other one unwritten.
    const std::string before = Stored();
    const IniEntry partlyBad[] = {{"PosFormX", "7"}, {"PosFormY", "a\nb"}};
    EXPECT_FALSE(ini_.Write("Opcions", partlyBad));
    EXPECT_EQ(Stored(), before);
}

TEST_F(IniFileTest, UnreadablePathIsNeitherReadNorReplaced) {
    fs::create_directory(path());
    EXPECT_EQ(ini_.Read("Opcions", "ScanTime"), std::nullopt);
    EXPECT_FALSE(ini_.Write("Opcions", "ScanTime", "150"));
    EXPECT_TRUE(fs::is_directory(path()));
}

TEST_F(IniFileTest, WriteIntoAMissingFolderFails) {
    IniFile ini(dir_ / "missing" / "x.ini");
    EXPECT_FALSE(ini.Write("Opcions", "ScanTime", "150"));
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

}  // namespace
}  // namespace telvane
