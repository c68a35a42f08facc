#include "screen/core/IniFileCommit.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <string>

namespace telvane {
namespace {

namespace fs = std::filesystem;

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(
            std::min<std::size_t>(bytes.size(), std::numeric_limits<DWORD>::max()));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr)) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

// A fresh temporary file beside the target, named so that it cannot clash with another writer.
HANDLE CreateTemporary(const fs::path& target, std::wstring& temp) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = target.wstring() + L".tmp" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
               std::to_wstring(counter++);
        const HANDLE file = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

}  // namespace

bool CommitFileAtomically(const fs::path& target, std::string_view bytes) noexcept {
    try {
        // A file the user marked read-only stays as it is. Windows itself refuses to
        // replace it; said here, it holds wherever the program runs (Wine does replace it).
        const DWORD attributes = ::GetFileAttributesW(target.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) return false;
        std::wstring temp;
        const HANDLE file = CreateTemporary(target, temp);
        if (file == INVALID_HANDLE_VALUE) return false;
        bool ok = WriteAll(file, bytes) && ::FlushFileBuffers(file);
        ok = ::CloseHandle(file) && ok;
        // Keep the old file's hidden/system/archive marks.
        if (ok && attributes != INVALID_FILE_ATTRIBUTES) {
            ::SetFileAttributesW(temp.c_str(), attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                                             FILE_ATTRIBUTE_ARCHIVE |
                                                             FILE_ATTRIBUTE_NOT_CONTENT_INDEXED));
        }
        ok = ok && ::MoveFileExW(temp.c_str(), target.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        if (!ok) {
            ::DeleteFileW(temp.c_str());
            return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace telvane
