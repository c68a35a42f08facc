#include "screen/core/PcWideLock.h"

#include <windows.h>

namespace telvane {

PcWideLock::PcWideLock(const std::string& name) {
    const std::string ascii = "Global\\telvane-lock-" + name;
    const std::wstring wide(ascii.begin(), ascii.end());
    HANDLE mutex = ::CreateMutexW(nullptr, FALSE, wide.c_str());
    const DWORD error = ::GetLastError();
    if (mutex == nullptr) {
        taken_ = error != ERROR_ACCESS_DENIED;  // another user's holder
        return;
    }
    if (error == ERROR_ALREADY_EXISTS) {
        taken_ = false;
        ::CloseHandle(mutex);
        return;
    }
    handle_ = reinterpret_cast<std::intptr_t>(mutex);
}

PcWideLock::~PcWideLock() {
    if (handle_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

}  // namespace telvane
