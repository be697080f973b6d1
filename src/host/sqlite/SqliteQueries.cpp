// Small SQLite queries and verdicts.
#include "host/sqlite/SqliteQueries.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/storage/FileSystem.h"

namespace kv {

namespace {

// Runs one-row queries on an open SQLite connection, and sorts result codes and files by whether
// SQLite can use them. Both query functions prepare and step their statement through one helper,
// copy the first column while that row is still current, and finalize the statement whether or not
// the step gave a row. The file test reads the first bytes itself, without SQLite.
bool StepOneRow(sqlite3* db, const char* sql, sqlite3_stmt*& statement) {
    return sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW;
}

}  // namespace

bool QueryInt(sqlite3* db, const char* sql, int64_t& out) {
    sqlite3_stmt* statement = nullptr;
    const bool ok = StepOneRow(db, sql, statement);
    if (ok) out = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return ok;
}

bool QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    const bool ok = StepOneRow(db, sql, statement);
    if (ok) {
        const auto* text = sqlite3_column_text(statement, 0);
        // An SQL NULL arrives as a null pointer and becomes "". The text belongs to the statement,
        // so it has to be copied before the finalize below.
        out = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(statement);
    return ok;
}

bool MeansUnreadable(int resultCode) {
    // An extended code keeps its primary code in the low byte: SQLITE_CORRUPT_VTAB, 267, gives 267
    // & 0xff = 11, which is SQLITE_CORRUPT.
    const int primary = resultCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

DatabaseFileKind DatabaseFileKindOf(const std::filesystem::path& path) {
    // SQLite would take a file shorter than its header for an empty database and write over it.
    static constexpr char kHeader[] = "SQLite format 3";  // with its NUL, the first 16 bytes
    std::error_code error;
    const int fd = OpenRegularFile(path, O_RDONLY, {}, error);
    if (fd < 0) {
        if (error == std::errc::no_such_file_or_directory) return DatabaseFileKind::Missing;
        return error == FileError::NotRegular ? DatabaseFileKind::NotRegular : DatabaseFileKind::Unopenable;
    }
    char start[sizeof kHeader] = {};
    ssize_t n = 0;
    while ((n = ::read(fd, start, sizeof start)) < 0 && errno == EINTR) {
    }
    ::close(fd);
    if (n < 0) return DatabaseFileKind::Unopenable;
    if (n == 0) return DatabaseFileKind::Empty;
    const bool header = static_cast<size_t>(n) == sizeof start && std::memcmp(start, kHeader, sizeof kHeader) == 0;
    return header ? DatabaseFileKind::Database : DatabaseFileKind::NotDatabase;
}

}  // namespace kv
