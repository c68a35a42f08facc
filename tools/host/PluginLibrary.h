// A plugin library loaded by path with its four exports resolved, the way the host
// loads it. Unloaded with the object.
#pragma once

#include "InternalsPlugins/HostInterface.h"

#include <string>

namespace telvane {

// The plugin's file name on this platform.
#if defined(_WIN32)
inline constexpr char kPluginFileName[] = "TelvanePluginEasy.dll";
#else
inline constexpr char kPluginFileName[] = "libTelvanePluginEasy.so";
#endif

// kPluginFileName in the running program's folder.
std::string PluginPathBesideProgram();

class PluginLibrary {
public:
    PluginLibrary() = default;
    ~PluginLibrary() { Unload(); }
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    // Loads the library and resolves all four exports; false with Error() set when the
    // library cannot be loaded or lacks one of them. Unloads a library loaded before.
    bool Load(const std::string& path);
    void Unload();
    bool IsLoaded() const { return module_ != nullptr; }
    const std::string& Error() const { return error_; }

    // The exports; call only while loaded.
    const char* Name() const { return name_(); }
    std::int32_t Version() const { return version_(); }
    std::int32_t ObjectCount() const { return objectCount_(); }
    PluginObjectInfo* ObjectInfo(std::uint32_t index) const { return objectInfo_(index); }

private:
    void* module_ = nullptr;
    std::string error_;
    GetPluginNameFunction name_ = nullptr;
    GetPluginVersionFunction version_ = nullptr;
    GetPluginObjectCountFunction objectCount_ = nullptr;
    GetPluginObjectInfoFunction objectInfo_ = nullptr;
};

}  // namespace telvane
