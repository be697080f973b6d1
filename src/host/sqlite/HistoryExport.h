// `keyvora --export-history`: every answer of the history as CSV, written as it is stored.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace kv {

// Reads the answer history in `folder` without changing anything there: the database is opened
// read-only, and never made, set aside or migrated. Writes every row as CSV (AnswerCsv), each
// value as SQLite holds it, to a new file beside `target` (readable by the user only) renamed
// over it: a link at `target` is replaced, not followed; a folder, FIFO or device there is
// refused. Returns what went wrong, with the paths made safe to print (empty on success);
// `rows` is the number of answers written.
std::string ExportHistory(const std::filesystem::path& folder, const std::filesystem::path& target, size_t& rows);

}  // namespace kv
