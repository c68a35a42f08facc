/*
 * Wraps the dlopen family, passing the module on as an opaque handle.
 */
#include "tools/host/DynamicModule.h"

#include <dlfcn.h>

namespace telvane {

void* OpenModule(const std::string& path, std::string& error) {
    // RTLD_NOW makes unresolved symbols fail here, not at a first call; RTLD_LOCAL keeps the
    // module's symbols from later libraries.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* reason = dlerror();
        error = reason != nullptr ? reason : "cannot load " + path;
    }
    return module;
}

void* FindSymbol(void* module, const char* name) { return dlsym(module, name); }

void CloseModule(void* module) { dlclose(module); }

}  // namespace telvane
