// Why the session store stopped recording. The panel shows one notice per kind, in each of
// its languages, so the kinds are few and say what the user can do about them.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace telvane {

enum class StoreFailure {
    None,         // recording
    InUse,        // another copy of the panel writes the file (SessionFileLock)
    Locked,       // another program holds the file's lock
    ReadOnly,     // the file or its folder may not be written
    Corrupt,      // the file is no SQLite database, or a damaged one
    NewerSchema,  // written by a newer version of the program, which this one leaves alone
    DiskFull,     // no room left on the disk for the file to grow
    Unavailable,  // the file cannot be opened or written for any other reason
};

// The kind's name in English, for logs and tests ("disk full"); not a translated text.
std::string_view StoreFailureName(StoreFailure failure);

// The kind of an SQLite result code (primary or extended) that stopped the store.
StoreFailure StoreFailureOfSqliteCode(int code);

// A failure with what SQLite or the store said about it, in English.
struct StoreFailureReport {
    StoreFailure kind = StoreFailure::None;
    std::string detail;
};

}  // namespace telvane

namespace telvane {

// Thrown inside the store where a failure is not an SQLite result (a newer schema).
class StoreFailed : public std::runtime_error {
public:
    StoreFailed(StoreFailure kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
    StoreFailure kind() const { return kind_; }

private:
    StoreFailure kind_;
};

}  // namespace telvane
