/*
 * Loads a plugin library and turns its exports into callable pointers, all or nothing: Load drops
 * any earlier library, opens the new one and unloads it again if an export is missing.
 */
#include "tools/host/PluginLibrary.h"

#include "tools/host/DynamicModule.h"
#include "tools/host/ExecutableDirectory.h"

#include <filesystem>

namespace telvane {
namespace {

template <typename Function>
bool Resolve(void* module, const char* name, Function& out, std::string& error) {
    out = reinterpret_cast<Function>(FindSymbol(module, name));
    if (out == nullptr) {
        error = std::string("the library does not export ") + name;
    }
    return out != nullptr;
}

}  // namespace

std::string PluginPathBesideProgram() {
    // With an unknown folder this is the bare file name.
    return (std::filesystem::path(ExecutableDirectory()) / kPluginFileName).string();
}

bool PluginLibrary::Load(const std::string& path) {
    Unload();
    error_.clear();
    module_ = OpenModule(path, error_);
    if (module_ == nullptr) {
        return false;
    }
    // Stops at the first missing export, which error_ then names; Unload leaves that text in place
    // for Error().
    const bool resolved = Resolve(module_, kGetPluginNameExport, name_, error_) &&
                          Resolve(module_, kGetPluginVersionExport, version_, error_) &&
                          Resolve(module_, kGetPluginObjectCountExport, objectCount_, error_) &&
                          Resolve(module_, kGetPluginObjectInfoExport, objectInfo_, error_);
    if (!resolved) {
        Unload();
    }
    return resolved;
}

void PluginLibrary::Unload() {
    if (module_ != nullptr) {
        CloseModule(module_);
        module_ = nullptr;
    }
    // These point into the closed module, so they are cleared with it.
    name_ = nullptr;
    version_ = nullptr;
    objectCount_ = nullptr;
    objectInfo_ = nullptr;
}

}  // namespace telvane
