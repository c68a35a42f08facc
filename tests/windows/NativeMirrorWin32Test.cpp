// The plugin's copy of the record for native programs, as a Windows program under Wine
// sees it: a file under /dev/shm that holds what is published, taken by one writer at a
// time through its token, refused for names the system cannot hold. (Native readers of
// it are the Wine drills' part.)
#include "shared/NativeMirror.h"
#include "shared/WriterLiveness.h"
#include "tests/windows/Checks.h"

#include <windows.h>

#include <cstring>
#include <string>

namespace {

using telvane::MirrorOpen;
using telvane::NativeMirror;
using telvane::SharedTelemetryRecord;

std::wstring UnixShmPath(const std::string& name) {
    return L"\\\\?\\unix\\dev\\shm\\" + std::wstring(name.begin(), name.end());
}

// The file's bytes as any other handle reads them.
bool ReadBack(const std::string& name, SharedTelemetryRecord& record) {
    HANDLE file = CreateFileW(UnixShmPath(name).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD read = 0;
    LARGE_INTEGER size{};
    const bool whole = GetFileSizeEx(file, &size) && size.QuadPart == sizeof record &&
                       ReadFile(file, &record, sizeof record, &read, nullptr) && read == sizeof record;
    CloseHandle(file);
    return whole;
}

void OneWriterAtATimeAndWhatItPublishesIsInTheFile(const std::string& name) {
    NativeMirror first;
    if (!CHECK(first.Open(name) == MirrorOpen::Open) || !CHECK(first.View() != nullptr)) {
        return;
    }
    CHECK(first.Open(name) == MirrorOpen::Open);  // at once while open
    SharedTelemetryRecord published{};
    published.PluginAlive = 1;
    published.Gear = 4;
    std::memcpy(first.View(), &published, sizeof published);
    SharedTelemetryRecord record{};
    CHECK(ReadBack(name, record) && std::memcmp(&record, &published, sizeof record) == 0);

    NativeMirror second;
    CHECK(second.Open(name) == MirrorOpen::Yielded);
    CHECK(second.View() == nullptr);

    // Letting go frees the token; the names stay, with the last record.
    first.Release();
    CHECK(first.View() == nullptr);
    CHECK(ReadBack(name, record) && record.Gear == 4);
    CHECK(second.Open(name) == MirrorOpen::Open);
}

void NamesTheSystemCannotHoldAreRefused() {
    for (const std::string& bad : {std::string(), std::string("a/b"), std::string("a\\b"), std::string(200, 'x')}) {
        NativeMirror mirror;
        CHECK(mirror.Open(bad) == MirrorOpen::Failed);
        CHECK(mirror.View() == nullptr);
    }
}

}  // namespace

int main() {
    const std::string name = "TelvaneMirrorTest-" + std::to_string(GetCurrentProcessId());
    OneWriterAtATimeAndWhatItPublishesIsInTheFile(name);
    NamesTheSystemCannotHoldAreRefused();
    // A writer under Wine leaves its names; nothing else here will clear them.
    DeleteFileW(UnixShmPath(name).c_str());
    DeleteFileW(UnixShmPath(telvane::WriterTokenName(name)).c_str());
    return CheckSummary("NativeMirrorWin32Test");
}
