// The copy for native readers, under Wine (NativeMirror.h; the token's rules are in
// WriterLiveness.h, 1 and 5).
#include "shared/NativeMirror.h"

#include "shared/WriterLiveness.h"

#include <windows.h>

namespace telvane {
namespace {

constexpr DWORD kRecordSize = sizeof(SharedTelemetryRecord);
// An opener removing an abandoned record holds the token's write lock for a few system
// calls; this many tries a millisecond apart outlast it. A writer's lock outlasts them.
constexpr int kAttempts = 20;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool UnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Wine's path of the POSIX shared memory object `name`, or empty when the system
// cannot hold the name.
std::wstring UnixShmPath(const std::string& name) {
    if (name.empty() || name.size() >= 200 || name.find_first_of("/\\") != std::string::npos) {
        return {};
    }
    // The mapping's name is in the ANSI code page, as CreateFileMappingA takes it.
    const int length = MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), nullptr, 0);
    if (length <= 0) {
        return {};
    }
    std::wstring path = L"\\\\?\\unix\\dev\\shm\\";
    const std::size_t prefix = path.size();
    path.resize(prefix + static_cast<std::size_t>(length));
    MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), path.data() + prefix, length);
    return path;
}

// A DACL that lets the process's own user in and nobody else.
class OwnerOnly {
public:
    OwnerOnly() {
        HANDLE token = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
            return;
        }
        DWORD size = 0;
        const bool known = GetTokenInformation(token, TokenUser, user_, sizeof user_, &size);
        CloseHandle(token);
        auto* acl = reinterpret_cast<PACL>(acl_);
        if (!known || !InitializeAcl(acl, sizeof acl_, ACL_REVISION) ||
            !AddAccessAllowedAce(acl, ACL_REVISION, FILE_GENERIC_READ | FILE_GENERIC_WRITE,
                                 reinterpret_cast<TOKEN_USER*>(user_)->User.Sid) ||
            !InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) ||
            !SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE)) {
            return;
        }
        attributes_ = {static_cast<DWORD>(sizeof attributes_), &descriptor_, FALSE};
        ready_ = true;
    }
    OwnerOnly(const OwnerOnly&) = delete;
    OwnerOnly& operator=(const OwnerOnly&) = delete;

    // Null (the default ACL) when the user could not be had.
    SECURITY_ATTRIBUTES* Attributes() { return ready_ ? &attributes_ : nullptr; }

private:
    alignas(TOKEN_USER) unsigned char user_[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE] = {};
    alignas(ACL) unsigned char acl_[sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + SECURITY_MAX_SID_SIZE] = {};
    SECURITY_DESCRIPTOR descriptor_ = {};
    SECURITY_ATTRIBUTES attributes_ = {};
    bool ready_ = false;
};

HANDLE OpenOrMake(const std::wstring& path, OwnerOnly& access) {
    return CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, access.Attributes(), OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// True while `path` still names the file open on `held`. wineserver keeps a file's
// locks when another handle of it is closed, unlike fcntl itself.
bool NameLeadsTo(const std::wstring& path, HANDLE held) {
    HANDLE named = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
    if (named == INVALID_HANDLE_VALUE) {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION a{};
    BY_HANDLE_FILE_INFORMATION b{};
    const bool same = GetFileInformationByHandle(held, &a) && GetFileInformationByHandle(named, &b) &&
                      a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
                      a.nFileIndexLow == b.nFileIndexLow;
    CloseHandle(named);
    return same;
}

// The token, locked exclusively on byte 0, in `held`.
MirrorOpen TakeToken(const std::wstring& path, OwnerOnly& access, HANDLE& held) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        HANDLE token = OpenOrMake(path, access);
        if (token == INVALID_HANDLE_VALUE) {
            return MirrorOpen::Failed;
        }
        OVERLAPPED byteZero{};
        if (LockFileEx(token, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &byteZero) &&
            NameLeadsTo(path, token)) {
            held = token;
            return MirrorOpen::Open;
        }
        CloseHandle(token);
        Sleep(1);
    }
    return MirrorOpen::Yielded;
}

bool SizeToRecord(HANDLE file) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size)) {
        return false;
    }
    // A native reader may have it mapped already: only its length changes, never its bytes.
    LARGE_INTEGER wanted{};
    wanted.QuadPart = kRecordSize;
    return size.QuadPart == wanted.QuadPart ||
           (SetFilePointerEx(file, wanted, nullptr, FILE_BEGIN) && SetEndOfFile(file));
}

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

std::intptr_t Keep(HANDLE handle) { return reinterpret_cast<std::intptr_t>(handle); }

}  // namespace

MirrorOpen NativeMirror::Open(const std::string& name) {
    if (view_ != nullptr) {
        return MirrorOpen::Open;
    }
    if (!UnderWine()) {
        return MirrorOpen::NotUnderWine;
    }
    const std::wstring path = UnixShmPath(name);
    const std::wstring tokenPath = UnixShmPath(WriterTokenName(name));
    if (path.empty() || tokenPath.empty()) {
        return MirrorOpen::Failed;
    }
    OwnerOnly access;
    HANDLE token = nullptr;
    const MirrorOpen taken = TakeToken(tokenPath, access, token);
    if (taken != MirrorOpen::Open) {
        return taken;
    }
    token_ = Keep(token);
    // Nobody removes the object now: an opener would need the token's write lock.
    HANDLE file = OpenOrMake(path, access);
    if (file != INVALID_HANDLE_VALUE) {
        file_ = Keep(file);
        HANDLE mapping = SizeToRecord(file) ? CreateFileMappingW(file, nullptr, PAGE_READWRITE, 0, kRecordSize, nullptr)
                                            : nullptr;
        mapping_ = Keep(mapping);
        if (mapping != nullptr) {
            view_ = static_cast<SharedTelemetryRecord*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, kRecordSize));
        }
    }
    if (view_ == nullptr) {
        Release();
        return MirrorOpen::Failed;
    }
    return MirrorOpen::Open;
}

void NativeMirror::Release() {
    if (view_ != nullptr) {
        UnmapViewOfFile(view_);
        view_ = nullptr;
    }
    if (mapping_ != 0) {
        CloseHandle(AsHandle(mapping_));
        mapping_ = 0;
    }
    if (file_ != 0) {
        CloseHandle(AsHandle(file_));
        file_ = 0;
    }
    if (token_ != 0) {
        CloseHandle(AsHandle(token_));  // and with it its lock
        token_ = 0;
    }
}

}  // namespace telvane
