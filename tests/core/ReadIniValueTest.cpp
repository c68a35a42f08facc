/*
 * Checks the read that falls back to a default when the file, section or key is missing or the
 * value is empty. The default itself may be empty, and then the result is "-1", so a caller does
 * not get an empty string in any of these cases.
 */
#include "screen/core/ReadIniValue.h"

#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace telvane {
namespace {

TEST(ReadIniValueTest, EmptyOrMissingValuesGiveTheDefault) {
    testing::TempDir dir;
    const IniFile ini(dir / "settings.ini");
    struct Case {
        const char* name;
        std::string content;  // empty: no file
        std::string key, fallback, expected;
    };
    // Blank and quoted empty values count as empty, because the blanks and quotes are already gone
    // when the value is tested. An empty default matters only when it is needed: a present 150 is
    // returned either way.
    const Case cases[] = {
        {"no file", "", "ScanTime", "500", "500"},
        {"no file, empty default", "", "ScanTime", "", "-1"},
        {"value present", "[Opcions]\nScanTime=150\n", "ScanTime", "500", "150"},
        {"value present, empty default", "[Opcions]\nScanTime=150\n", "ScanTime", "", "150"},
        {"missing key", "[Opcions]\nScanTime=150\n", "Idioma", "Español", "Español"},
        {"missing section", "[MaxMin]\nScanTime=150\n", "ScanTime", "500", "500"},
        {"empty value", "[Opcions]\nScanTime=\n", "ScanTime", "500", "500"},
        {"empty quoted value", "[Opcions]\nScanTime=\"\"\n", "ScanTime", "", "-1"},
        {"blank value", "[Opcions]\nScanTime=   \n", "ScanTime", "500", "500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous case stored, so that the rows without content really run
        // without a file. Removing a missing file is no error.
        std::filesystem::remove(ini.Path());
        if (!c.content.empty()) testing::StoreBytes(ini.Path(), c.content);
        EXPECT_EQ(ReadIniValue(ini, "Opcions", c.key, c.fallback), c.expected);
    }
}

}  // namespace
}  // namespace telvane
