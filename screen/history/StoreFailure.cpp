#include "screen/history/StoreFailure.h"

#include <sqlite3.h>

namespace telvane {

std::string_view StoreFailureName(StoreFailure failure) {
    switch (failure) {
        case StoreFailure::None: return "none";
        case StoreFailure::InUse: return "in use";
        case StoreFailure::Locked: return "locked";
        case StoreFailure::ReadOnly: return "read-only";
        case StoreFailure::Corrupt: return "corrupt";
        case StoreFailure::NewerSchema: return "newer schema";
        case StoreFailure::DiskFull: return "disk full";
        case StoreFailure::Unavailable: return "unavailable";
    }
    return "unknown";
}

StoreFailure StoreFailureOfSqliteCode(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return StoreFailure::Locked;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH: return StoreFailure::ReadOnly;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT: return StoreFailure::Corrupt;
        case SQLITE_FULL: return StoreFailure::DiskFull;
        default: return StoreFailure::Unavailable;
    }
}

}  // namespace telvane
