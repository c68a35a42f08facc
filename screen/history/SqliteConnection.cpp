#include "screen/history/SqliteConnection.h"

#include <sqlite3.h>

#include "screen/core/Utf8Path.h"

namespace telvane {
namespace {

[[noreturn]] void Throw(sqlite3* db, int code, std::string_view doing) {
    const int extended = db != nullptr ? sqlite3_extended_errcode(db) : code;
    const char* message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    // The connection's own code is the fuller one, when it is about this failure.
    const int reported = (extended & 0xff) == (code & 0xff) ? extended : code;
    throw SqliteError(reported, std::string(doing) + ": " + message);
}

}  // namespace

SqliteConnection::SqliteConnection(const std::filesystem::path& path, Mode mode) {
    const int flags = (mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                      SQLITE_OPEN_NOMUTEX;
    const int code = sqlite3_open_v2(PathToUtf8(path).c_str(), &db_, flags, nullptr);
    if (code != SQLITE_OK) {
        const SqliteError error(code, "opening " + PathToUtf8(path) + ": " +
                                          (db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code)));
        sqlite3_close(db_);
        db_ = nullptr;
        throw error;
    }
    sqlite3_extended_result_codes(db_, 1);
}

SqliteConnection::~SqliteConnection() { sqlite3_close_v2(db_); }

void SqliteConnection::Check(int code, std::string_view doing) const {
    if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE) Throw(db_, code, doing);
}

void SqliteConnection::Execute(const char* sql) { Check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), sql); }

bool SqliteConnection::OpenedReadOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

std::int64_t SqliteConnection::LastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

void SqliteConnection::SetBusyTimeout(int milliseconds) {
    Check(sqlite3_busy_timeout(db_, milliseconds), "setting the busy timeout");
}

SqliteStatement::SqliteStatement(SqliteConnection& connection, const char* sql) : connection_(connection) {
    connection_.Check(sqlite3_prepare_v2(connection_.handle(), sql, -1, &statement_, nullptr), sql);
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    connection_.Check(sqlite3_bind_int64(statement_, index, value), "binding a number");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double value) {
    connection_.Check(sqlite3_bind_double(statement_, index, value), "binding a number");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view utf8) {
    connection_.Check(
        sqlite3_bind_text64(statement_, index, utf8.data(), utf8.size(), SQLITE_TRANSIENT, SQLITE_UTF8),
        "binding a text");
    return *this;
}

SqliteStatement& SqliteStatement::BindBlob(int index, std::span<const std::uint8_t> bytes) {
    // A zero-length blob from a null pointer would bind NULL; "" keeps it an empty blob.
    const void* data = bytes.empty() ? static_cast<const void*>("") : bytes.data();
    connection_.Check(sqlite3_bind_blob64(statement_, index, data, bytes.size(), SQLITE_TRANSIENT), "binding a blob");
    return *this;
}

bool SqliteStatement::Step() {
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    sqlite3_reset(statement_);
    connection_.Check(code, sqlite3_sql(statement_));
    return false;
}

void SqliteStatement::Run() {
    while (Step()) {
    }
    Reset();
}

void SqliteStatement::Reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

std::int64_t SqliteStatement::Int(int column) const { return sqlite3_column_int64(statement_, column); }

double SqliteStatement::Real(int column) const { return sqlite3_column_double(statement_, column); }

std::string SqliteStatement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                           : std::string();
}

std::span<const std::uint8_t> SqliteStatement::Blob(int column) const {
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    return data != nullptr ? std::span<const std::uint8_t>(data, static_cast<std::size_t>(size))
                           : std::span<const std::uint8_t>();
}

bool SqliteStatement::IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

SqliteTransaction::SqliteTransaction(SqliteConnection& connection) : connection_(connection) {
    connection_.Execute("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction() {
    // A failed statement may have ended the transaction already; then ROLLBACK only says so.
    if (open_) sqlite3_exec(connection_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteTransaction::Commit() {
    connection_.Execute("COMMIT");
    open_ = false;
}

}  // namespace telvane
