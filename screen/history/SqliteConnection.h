// The smallest wrapper over SQLite's C API that the session store needs: a connection and
// a prepared statement that finalise themselves, and failures as exceptions that keep
// SQLite's extended result code, so the store can tell a lock from a full disk.
// Statements are prepared from constant text only; values always go in through binds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace telvane {

class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
    // SQLite's extended result code; code() & 0xff is the primary one.
    int code() const { return code_; }

private:
    int code_;
};

class SqliteConnection {
public:
    enum class Mode { ReadWriteCreate, ReadOnly };

    SqliteConnection(const std::filesystem::path& path, Mode mode);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Runs constant SQL of one or more statements that return nothing the caller needs.
    void Execute(const char* sql);
    // True when SQLite opened the file for reading only (the system would not let it write).
    bool OpenedReadOnly() const;
    std::int64_t LastInsertRowId() const;
    // How long a statement waits for another connection's lock before failing with SQLITE_BUSY.
    void SetBusyTimeout(int milliseconds);

    sqlite3* handle() const { return db_; }
    // Throws SqliteError for a result code other than OK, ROW or DONE.
    void Check(int code, std::string_view doing) const;

private:
    sqlite3* db_ = nullptr;
};

class SqliteStatement {
public:
    SqliteStatement(SqliteConnection& connection, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters count from 1, as in SQLite.
    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, double value);
    SqliteStatement& Bind(int index, std::string_view utf8);
    SqliteStatement& BindBlob(int index, std::span<const std::uint8_t> bytes);

    // One step: true while it yields a row, false once it is done.
    bool Step();
    // Runs a statement that yields no rows, then makes it ready for new binds.
    void Run();
    // Ready for another run with new binds.
    void Reset();

    // Columns count from 0.
    std::int64_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    std::span<const std::uint8_t> Blob(int column) const;  // valid until the next step
    bool IsNull(int column) const;

private:
    SqliteConnection& connection_;
    sqlite3_stmt* statement_ = nullptr;
};

// One transaction: BEGIN IMMEDIATE on creation (the write lock up front, so a busy file
// fails here and not half-way), ROLLBACK unless Commit() was called.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteConnection& connection);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void Commit();

private:
    SqliteConnection& connection_;
    bool open_ = true;
};

}  // namespace telvane
