/*
 * Answers the host's questions about the plugin with fixed strings and numbers from one static
 * object, whose CreateObject makes the plugin object that the host then drives.
 */
#include "InternalsPlugins/InternalsPluginInfo.h"

#include "InternalsPlugins/ExampleInternalsPlugin.h"

#include <cstdio>
#include <new>

namespace telvane {
namespace {

// A namespace-scope object, not a function-local one: it must be complete at load time.
InternalsPluginInfo gInfoObject;

}  // namespace

InternalsPluginInfo& LibraryInfoObject() { return gInfoObject; }

InternalsPluginInfo::InternalsPluginInfo() {
    // Gives "Telvane Easy Plugin - 2009 - InternalsPlugin", 44 characters; a longer name would be
    // cut to 63.
    std::snprintf(fullName_, sizeof fullName_, "%s - %s", kPluginName,
                  InternalsPluginInfo::ObjectName());
}

const char* InternalsPluginInfo::ObjectName() const { return "InternalsPlugin"; }

const char* InternalsPluginInfo::FullName() const { return fullName_; }

const char* InternalsPluginInfo::Description() const { return "Telvane Plugin Easy"; }

std::int32_t InternalsPluginInfo::ObjectKind() const { return 9; }

const char* InternalsPluginInfo::SubtypeName() const { return "Internals"; }

std::int32_t InternalsPluginInfo::InterfaceVersion() const { return 3; }

void* InternalsPluginInfo::CreateObject() const {
    // The nothrow form turns a failed allocation into null, so no exception crosses into the host.
    return new (std::nothrow) ExampleInternalsPlugin;
}

}  // namespace telvane
