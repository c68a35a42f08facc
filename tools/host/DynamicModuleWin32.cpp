/*
 * Wraps LoadLibrary and its companions, casting HMODULE to and from the untyped handle callers
 * keep; a failed load is reported by its system error number.
 */
#include "tools/host/DynamicModule.h"

#include <windows.h>

namespace telvane {

void* OpenModule(const std::string& path, std::string& error) {
    HMODULE module = LoadLibraryA(path.c_str());
    if (module == nullptr) {
        error = "cannot load " + path + " (error " + std::to_string(GetLastError()) + ")";
    }
    return reinterpret_cast<void*>(module);
}

void* FindSymbol(void* module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void CloseModule(void* module) { FreeLibrary(static_cast<HMODULE>(module)); }

}  // namespace telvane
