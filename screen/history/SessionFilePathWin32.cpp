#include <windows.h>

#include <cstdlib>

#include "screen/history/SessionFilePath.h"

namespace telvane {
namespace {

// Access rights on Windows come from the folder's ACL, which no attribute shows: the
// folder can be written when a file can be made in it.
bool FolderWritable(const std::filesystem::path& folder) {
    wchar_t probe[MAX_PATH];
    if (GetTempFileNameW(folder.c_str(), L"tlv", 0, probe) == 0) return false;
    DeleteFileW(probe);
    return true;
}

}  // namespace

std::filesystem::path SessionFilePath(const std::filesystem::path& settingsPath) {
    const std::filesystem::path folder = settingsPath.parent_path().empty() ? "." : settingsPath.parent_path();
    const bool writable = FolderWritable(folder);
    std::optional<std::filesystem::path> dataFolder;
    if (const wchar_t* local = _wgetenv(L"LOCALAPPDATA"); local != nullptr && *local != L'\0') dataFolder = local;
    std::filesystem::path file = SessionFilePathFor(settingsPath, writable, dataFolder);
    if (!writable && dataFolder) CreateDirectoryW(file.parent_path().c_str(), nullptr);
    return file;
}

}  // namespace telvane
