// Small SQLite queries and verdicts shared by the answer history, its check and its export.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

struct sqlite3;

namespace kv {

// The first column of a one-row query, as an integer or text; false (and no value) on failure.
bool QueryInt(sqlite3* db, const char* sql, int64_t& out);
bool QueryText(sqlite3* db, const char* sql, std::string& out);

// Whether an SQLite result code says the file itself is bad (not a database, or corrupt), as
// opposed to a passing trouble (busy, locked, a full disk, an I/O error) that may clear.
bool MeansUnreadable(int resultCode);

// What the file at `path` is, judged from its first bytes without following a link or waiting on
// a FIFO: missing, empty (a new database), beginning with SQLite's header, or neither.
enum class DatabaseFileKind { Missing, Empty, Database, NotDatabase, NotRegular, Unopenable };
DatabaseFileKind DatabaseFileKindOf(const std::filesystem::path& path);

}  // namespace kv
