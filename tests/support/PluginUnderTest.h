// The real plugin library, loaded afresh through its exports for one test, publishing
// to a mapping name of the test's own, and read back through the reader's side.
#pragma once

#include "InternalsPlugins/HostInterface.h"
#include "shared/NamedMapping.h"
#include "tools/host/PluginHost.h"
#include "tools/host/PluginLibrary.h"

#include <cstddef>
#include <string>

namespace telvane::testing {

// The built plugin beside the test programs.
std::string BuiltPluginPath();

// Sets TELVANE_MAPPING_NAME to a name no other test program or test uses; returns it.
std::string UseFreshMappingName();

// Calls the operation at `position` of the host's table of `object` through the
// object's virtual table, as the host does, bypassing the C++ declarations.
template <typename Result, typename... Args>
Result CallAtPosition(void* object, std::size_t position, Args... args) {
    using Operation = Result (*)(void*, Args...);
    void* const* table = *static_cast<void* const* const*>(object);
    return reinterpret_cast<Operation>(table[VtableSlot(position)])(object, args...);
}

class PluginUnderTest {
public:
    // Loads the plugin and creates its object; failures are reported as test failures.
    PluginUnderTest();
    ~PluginUnderTest() = default;
    PluginUnderTest(const PluginUnderTest&) = delete;
    PluginUnderTest& operator=(const PluginUnderTest&) = delete;

    const std::string& MappingName() const { return mappingName_; }
    PluginLibrary& Library() { return library_; }
    InternalsPluginV3& Object() { return *host_.Object(); }
    PluginHost& Host() { return host_; }

    // The record as published now; all 0xEE bytes while there is no mapping to read.
    SharedTelemetryRecord Published();

private:
    std::string mappingName_;
    PluginLibrary library_;
    PluginHost host_;
    MappingReader reader_;
};

}  // namespace telvane::testing
