// Temp folders, file and database helpers of the core tests.
#include "CoreTestSupport.h"

#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace coretest {

// Gives the tests a private folder and direct ways to look into it: sorted names, permission bits,
// raw bytes and plain SQL. The constructor has mkdtemp fill in the pattern in place and throws if
// no folder could be made; the destructor removes the tree.
TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "keyvora-core-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // Takes the error instead of letting remove_all throw, since an exception leaving a destructor
    // ends the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> Entries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no set order, so tests can compare lists only once sorted.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> NamesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& name : Entries(folder))
        if (name.starts_with(prefix)) names.push_back(name);
    return names;
}

unsigned ModeOf(const std::filesystem::path& path) {
    // Zeroed, so a failed stat reports mode 0 after the expectation has failed.
    struct stat info{};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

std::string Sql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    std::string out;
    const char* rest = sql.c_str();
    // Each prepare compiles one statement and moves rest past it. A null statement, as from
    // trailing blanks, ends the loop.
    while (*rest && sqlite3_prepare_v2(db, rest, -1, &statement, &rest) == SQLITE_OK && statement) {
        if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // sqlite3_close refuses while a statement is still open.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return out;
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace coretest
