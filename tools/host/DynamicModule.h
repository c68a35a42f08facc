// Loading a shared library by path and finding its symbols, per platform.
#pragma once

#include <string>

namespace telvane {

// The loaded module, or null with the system's reason in `error`.
void* OpenModule(const std::string& path, std::string& error);
// The address of an exported symbol, or null.
void* FindSymbol(void* module, const char* name);
void CloseModule(void* module);

}  // namespace telvane
