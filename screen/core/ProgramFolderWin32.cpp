#include "screen/core/ProgramFolder.h"

#include <string>
#include <windows.h>

namespace telvane {

std::filesystem::path ProgramFolder() {
    std::wstring exe(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
        if (length == 0) {
            std::error_code ec;
            return std::filesystem::current_path(ec);
        }
        if (length < exe.size()) {
            exe.resize(length);
            return std::filesystem::path(exe).parent_path();
        }
        exe.resize(exe.size() * 2);  // the name was cut; try a longer buffer
    }
}

}  // namespace telvane
