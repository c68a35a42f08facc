// The four functions the host looks up by name: C linkage, undecorated, the only
// symbols the library exports.
#include "InternalsPlugins/HostInterface.h"
#include "InternalsPlugins/InternalsPluginInfo.h"

#if defined(_WIN32)
#define TELVANE_PLUGIN_EXPORT extern "C" __declspec(dllexport)
#else
#define TELVANE_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

TELVANE_PLUGIN_EXPORT const char* GetPluginName() { return telvane::kPluginName; }

TELVANE_PLUGIN_EXPORT std::int32_t GetPluginVersion() { return 1; }

TELVANE_PLUGIN_EXPORT std::int32_t GetPluginObjectCount() { return 1; }

TELVANE_PLUGIN_EXPORT telvane::PluginObjectInfo* GetPluginObjectInfo(std::uint32_t index) {
    return index == 0 ? &telvane::LibraryInfoObject() : nullptr;
}
