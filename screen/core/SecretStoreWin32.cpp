/*
 * Keeps secrets on Windows as files sealed by DPAPI, in a folder under the user's APPDATA. Storing
 * seals the text, writes it to a temporary file and moves that over the old one; reading takes the
 * whole file, unseals it and wipes the buffer DPAPI returned. Failures come back as a SecretFault,
 * never as a prompt, since both DPAPI calls forbid any user interface.
 */
#include "screen/core/SecretStore.h"

#include <windows.h>
#include <dpapi.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "screen/core/SettingsPath.h"

namespace telvane {
namespace {

// Applies to the sealed file, not to the secret inside: 16384 bytes still pass, 16385 read as
// Unreadable.
constexpr std::size_t kMaxSealedBytes = 16 * 1024;

}  // namespace

std::optional<SecretStore> SecretStore::ForUser() {
    const wchar_t* appData = _wgetenv(L"APPDATA");
    if (appData == nullptr || *appData == L'\0') return std::nullopt;
    return SecretStore(std::filesystem::path(appData) / kUserSettingsFolderName);
}

// The name is not checked here or in ForgetValid, unlike in Store, so the caller must pass one
// that is already valid.
std::optional<std::string> SecretStore::ReadValid(std::string_view name, SecretFault& why) const {
    return ReadFileOf(name, why);
}

SecretFault SecretStore::ForgetValid(std::string_view name) const { return RemoveFileOf(name); }

std::optional<std::string> SecretStore::ReadFileOf(std::string_view name, SecretFault& why) const {
    std::ifstream in(FileOf(name), std::ios::binary);
    if (!in) {
        // A file that exists but does not open is told apart from one that was never stored.
        why = std::filesystem::exists(FileOf(name)) ? SecretFault::Unreadable : SecretFault::Missing;
        return std::nullopt;
    }
    std::vector<char> sealed;
    sealed.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (sealed.empty() || sealed.size() > kMaxSealedBytes) {
        why = SecretFault::Unreadable;
        return std::nullopt;
    }
    DATA_BLOB input{static_cast<DWORD>(sealed.size()), reinterpret_cast<BYTE*>(sealed.data())};
    DATA_BLOB output{};
    // Sealed for this user on this machine: another user's file does not open.
    if (!CryptUnprotectData(&input, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &output)) {
        why = SecretFault::Unreadable;
        return std::nullopt;
    }
    // Copied by length, so zero bytes inside the secret survive; the copy must come before the
    // wipe and the release.
    std::string secret(reinterpret_cast<const char*>(output.pbData), output.cbData);
    SecureZeroMemory(output.pbData, output.cbData);
    LocalFree(output.pbData);
    return secret;
}

SecretFault SecretStore::Store(std::string_view name, std::string_view secret) const {
    if (!IsSecretName(name)) return SecretFault::BadName;
    std::error_code error;
    // The error is not looked at here: without the folder the temporary file cannot open, and that
    // ends as Unwritable.
    std::filesystem::create_directories(folder_, error);
    DATA_BLOB input{static_cast<DWORD>(secret.size()), reinterpret_cast<BYTE*>(const_cast<char*>(secret.data()))};
    DATA_BLOB output{};
    if (!CryptProtectData(&input, L"Telvane", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &output)) {
        return SecretFault::Unwritable;
    }
    // Beside the final file, so the move is a rename within one folder and a failed write leaves
    // the old secret in place.
    const std::filesystem::path temporary = FileOf(name).wstring() + L".new";
    bool written = false;
    {
        // The block closes the stream before the move, as Windows can refuse to rename a file that
        // is still open.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(output.pbData), static_cast<std::streamsize>(output.cbData));
        written = static_cast<bool>(out.flush());
    }
    LocalFree(output.pbData);
    if (!written || !MoveFileExW(temporary.c_str(), FileOf(name).c_str(), MOVEFILE_REPLACE_EXISTING)) {
        std::filesystem::remove(temporary, error);
        return SecretFault::Unwritable;
    }
    return SecretFault::None;
}

}  // namespace telvane
