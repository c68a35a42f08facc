#include "screen/history/SessionFileLock.h"

namespace telvane {

std::filesystem::path SessionLockFilePath(const std::filesystem::path& sessionFile) {
    std::filesystem::path lock = sessionFile;
    lock += kSessionLockSuffix;
    return lock;
}

}  // namespace telvane
