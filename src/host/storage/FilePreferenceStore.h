// The player's preferences in one JSON file, "preferences.json", replaced atomically on every flush.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include "host/storage/FileSystem.h"
#include "host/storage/MemoryPreferenceStore.h"

namespace kv {

// The values live in memory; Flush writes them all to the file when any has changed since the
// last successful flush.
//
// File: {"version": 1, "values": {"key": {"int": 3}, "key2": {"float": 1.1}, "key3": {"string": "x"}}}
// with one value a line. Floats are written in the shortest form that reads back to the same
// bits; NaN and infinities as the strings "NaN", "Infinity", "-Infinity". Text that is not valid
// UTF-8 is written with each invalid sequence replaced by U+FFFD.
//
// Crash safety: a flush writes a new temporary file "preferences.json.tmp-<random>" in the same
// folder (created exclusively, never through a link), flushes it to the disk, renames it over
// the file and flushes the folder, so the file is always either the old or the new one. A flush
// that fails removes its temporary file, leaves the old file and the values in memory as they
// were, says once on stderr what failed and where, and the next flush tries again. Temporary
// files that a killed process left are removed at the start (one process owns the folder).
//
// A file that cannot be read as a store (I/O error, not a regular file or larger than 16 MB, not
// JSON or not UTF-8, a NUL byte or anything after the value, a number beyond a double, wrong
// structure or value types) is never overwritten: it is renamed (a link as the link itself) to
// "preferences.unreadable-<time>[-n].json" beside it, without replacing an earlier one, the
// store starts empty (every read gives its default) and stderr says so once.
//
// The folder is created (with its parents) readable by the user only if missing; the file is
// readable and writable by the user only.
class FilePreferenceStore : public MemoryPreferenceStore {
public:
    static constexpr const char* kFileName = "preferences.json";

    explicit FilePreferenceStore(std::filesystem::path folder, FileSystem& fileSystem = FileSystem::Native());

    void Flush() override;

    const std::filesystem::path& folder() const { return folder_; }
    const std::filesystem::path& path() const { return file_; }
    // Where an unreadable file found at start-up was kept (empty if none was).
    const std::filesystem::path& setAsidePath() const { return setAside_; }
    // Whether the last flush that had something to write reached the disk.
    bool lastFlushSucceeded() const { return !failing_; }

    // The file's text for the values.
    static std::string Serialize(const Values& values);
    // The values of a file's text; on failure returns false and says why in `reason`.
    static bool Parse(const std::string& text, Values& values, std::string& reason);

private:
    void RemoveLeftTemporaries();
    void LoadFile();
    void HandleUnreadable(const std::string& reason);
    std::error_code SetAside();
    // Writes the text to a new temporary file beside the file, named in `temporary`.
    std::error_code WriteTemporary(const std::string& text, std::filesystem::path& temporary);
    void Fail(const std::string& what, const std::filesystem::path& where, const std::error_code& error);

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::filesystem::path setAside_;
    FileSystem& fs_;
    uint64_t savedRevision_ = 0;
    bool unreadablePending_ = false;  // an unreadable file still waits to be moved aside
    bool failing_ = false;            // in a failure episode: already reported on stderr
};

}  // namespace kv
