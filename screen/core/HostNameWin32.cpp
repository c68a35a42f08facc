#include "screen/core/HostName.h"

#include <windows.h>

#include <filesystem>

#include "screen/core/Utf8Path.h"

namespace telvane {

std::string HostName() {
    DWORD length = 0;
    ::GetComputerNameExW(ComputerNamePhysicalDnsHostname, nullptr, &length);
    if (length == 0) return {};
    std::wstring name(length, L'\0');
    if (!::GetComputerNameExW(ComputerNamePhysicalDnsHostname, name.data(), &length)) return {};
    name.resize(length);
    return PathToUtf8(std::filesystem::path(name));  // UTF-16 to UTF-8, as for a file's name
}

}  // namespace telvane
