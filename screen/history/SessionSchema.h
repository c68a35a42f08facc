// The tables of the session file and the steps that bring an older file up to date.
// PRAGMA user_version holds the version: 0 for a new, empty file; migration k takes a
// file from version k to k + 1, each in its own transaction with the version it reaches.
#pragma once

#include <span>

#include "screen/history/SqliteConnection.h"

namespace telvane {

// The SQL of each migration, in order: entry 0 makes version 1 from an empty file.
std::span<const char* const> SchemaMigrations();

// The version this program writes: the number of migrations.
int CurrentSchemaVersion();

// The file's PRAGMA user_version.
int StoredSchemaVersion(SqliteConnection& connection);

// Runs the migrations the file lacks. A file of a newer version than this program's is
// left as it is; the caller checks that first (StoredSchemaVersion).
void MigrateSchema(SqliteConnection& connection);

}  // namespace telvane
