// Writing the answer history out as CSV, read only.
#include "host/sqlite/HistoryExport.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <vector>

#include "host/sqlite/SqliteAnswerHistory.h"
#include "host/sqlite/SqliteQueries.h"
#include "host/storage/AnswerCsv.h"
#include "host/storage/FileSystem.h"
#include "host/text/PrintableText.h"

namespace kv {

namespace {

namespace fs = std::filesystem;

std::string Shown(const fs::path& path) { return "'" + PrintableText(path.string()) + "'"; }

// "SELECT " is 7 characters long, so the separator is left out before the first column only. The
// columns keep the order of kAnswerColumns, on which ReadRows relies when it picks fields by
// index.
std::string Select() {
    std::string sql = "SELECT ";
    for (const char* column : kAnswerColumns) sql += std::string(sql.size() > 7 ? ", " : "") + column;
    return sql + " FROM answers ORDER BY id";
}

// A file: URI that opens the database read-only. Without a -wal or -journal file beside it the
// file is read as it stands, so that SQLite makes none of its own files there.
std::string ReadOnlyUri(const fs::path& file) {
    // Bytes other than the plain ones become % and two hex digits: a space turns into %20 and a
    // question mark into %3F, which would otherwise end the path and begin the parameters. The
    // bytes are unsigned because isalnum is undefined for negative values.
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        const bool plain = std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
        char escaped[4];
        std::snprintf(escaped, sizeof escaped, "%%%02X", c);
        uri += plain ? std::string(1, static_cast<char>(c)) : escaped;
    }
    uri += "?mode=ro";
    auto& fs = FileSystem::Native();
    // With immutable set, SQLite takes no locks and does not look at a WAL, so answers still
    // waiting in one would be missed. It is therefore set only when neither file is there.
    if (!fs.Exists(file.string() + "-wal") && !fs.Exists(file.string() + "-journal")) uri += "&immutable=1";
    return uri;
}

// lstat looks at the link itself, so a symbolic link passes whatever it points to. A target that
// does not exist passes as well, and so does any other lstat failure, which leaves the error to
// the write.
std::string CheckTarget(const fs::path& target) {
    struct stat info{};
    if (::lstat(target.c_str(), &info) != 0 || S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)) return {};
    return Shown(target) + " is not a regular file (a folder, FIFO or device); nothing was exported";
}

// Runs before SQLite opens the file, to give a message that names the actual cause. An empty file
// is let through: its user_version reads as 0, so the export has the header line and no rows.
std::string OpenProblem(const fs::path& file) {
    switch (DatabaseFileKindOf(file)) {
        case DatabaseFileKind::Missing:
            return "there is no answer history at " + Shown(file) + "; nothing was exported";
        case DatabaseFileKind::NotRegular:
            return Shown(file) + " is not a regular file; nothing was exported";
        case DatabaseFileKind::NotDatabase:
            return Shown(file) + " is not a database; nothing was exported";
        case DatabaseFileKind::Unopenable:
            return "cannot read " + Shown(file) + "; nothing was exported";
        case DatabaseFileKind::Empty:
        case DatabaseFileKind::Database:
            return {};
    }
    return {};
}

// Reads the connection's latest error, so it must be called before another SQLite call replaces it
// and before the close.
std::string ReadProblem(sqlite3* db, const fs::path& file) {
    const std::string message = sqlite3_errmsg(db);
    const bool unreadable = MeansUnreadable(sqlite3_extended_errcode(db));
    return (unreadable ? Shown(file) + " is not a readable database (" : "cannot read " + Shown(file) + " (") +
           message + "); nothing was exported";
}

// Every row, each value in SQLite's own text of it (integers of any size, text with its NUL bytes),
// and its error size.
std::string ReadRows(sqlite3* db, const fs::path& file, std::string& csv, size_t& rows) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, Select().c_str(), -1, &statement, nullptr) != SQLITE_OK) return ReadProblem(db, file);
    int result = SQLITE_ROW;
    constexpr int kStored = static_cast<int>(std::size(kAnswerColumns));
    // One slot more than the stored columns, for the error size. The same strings are refilled for
    // each row.
    std::vector<std::string> fields(kStored + 1);
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        for (int i = 0; i < kStored; ++i) {
            // The text is asked for before its length, since converting a number to text sets the
            // byte count. A NULL gives a null pointer and length 0, hence an empty field; the
            // explicit length keeps text that contains NUL bytes whole.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            fields[i].assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, i)));
        }
        fields[kStored] = ErrorSizeField(fields[kAskedPitchColumn], fields[kAnsweredColumn]);
        AppendCsvLine(fields, csv);
        ++rows;
    }
    sqlite3_finalize(statement);
    // Any end of the loop other than SQLITE_DONE is an error, which the connection still reports
    // after the finalize. Rows read until then remain in `csv` and `rows`, so both count only when
    // the returned text is empty.
    return result == SQLITE_DONE ? std::string() : ReadProblem(db, file);
}

// Returns the problem as text, empty on success, and appends to `csv` only when the schema version
// is above 0.
std::string ReadHistory(const fs::path& file, std::string& csv, size_t& rows) {
    if (auto problem = OpenProblem(file); !problem.empty()) return problem;
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW;
    std::string problem;
    int64_t version = 0;
    if (sqlite3_open_v2(ReadOnlyUri(file).c_str(), &db, flags, nullptr) != SQLITE_OK) {
        problem = db ? ReadProblem(db, file) : "out of memory";
    } else {
        // Another connection's lock is waited for up to 5000 ms before the read gives up.
        sqlite3_busy_timeout(db, 5000);
        // Schema version 0 has no answers yet.
        if (!QueryInt(db, "PRAGMA user_version", version))
            problem = ReadProblem(db, file);
        else if (version > 0)
            problem = ReadRows(db, file, csv, rows);
    }
    // Reached after a failed open too, where the connection must still be closed; closing a null
    // one does nothing.
    sqlite3_close(db);
    return problem;
}

}  // namespace

// The whole CSV is built in memory and the target is written last, so a history that cannot be
// read leaves an earlier export as it was. The target's kind is checked first, before any reading.
std::string ExportHistory(const fs::path& folder, const fs::path& target, size_t& rows) {
    rows = 0;
    if (auto problem = CheckTarget(target); !problem.empty()) return problem;
    std::string csv;
    std::vector<std::string> header(std::begin(kAnswerColumns), std::end(kAnswerColumns));
    header.emplace_back(kErrorSizeColumn);
    AppendCsvLine(header, csv);
    if (auto problem = ReadHistory(folder / SqliteAnswerHistory::kFileName, csv, rows); !problem.empty())
        return problem;
    // The file is to be readable and writable by its owner only.
    if (auto error = ReplaceFileWhole(target, csv, fs::perms::owner_read | fs::perms::owner_write))
        return "cannot write " + Shown(target) + ": " + error.message();
    return {};
}

}  // namespace kv
