#include "tests/support/PluginUnderTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace telvane::testing {

std::string BuiltPluginPath() { return std::string(TELVANE_BIN_DIR) + "/" + kPluginFileName; }

std::string UseFreshMappingName() {
    static int counter = 0;
    const std::string name = "TelvaneTest-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    setenv(kMappingNameVariable, name.c_str(), 1);
    return name;
}

PluginUnderTest::PluginUnderTest() : mappingName_(UseFreshMappingName()), host_(library_) {
    EXPECT_TRUE(library_.Load(BuiltPluginPath())) << library_.Error();
    EXPECT_TRUE(host_.Create());
}

SharedTelemetryRecord PluginUnderTest::Published() {
    SharedTelemetryRecord record;
    std::memset(&record, 0xEE, sizeof record);
    if (!reader_.IsOpen() && reader_.Open(mappingName_)) {
        reader_.Map();
    }
    reader_.CopyTo(record);
    return record;
}

}  // namespace telvane::testing
