// The answer history as a file of JSON lines, for hosts without threads (the browser).
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "host/AnswerHistory.h"

namespace kv {

// Every answer is kept in memory and appended as one JSON line to "answers.jsonl" in the data
// folder, readable and writable by the user only. The file is read back at construction; a line
// that is not an answer is skipped and counted, and stays in the file as it is: the file is only
// ever appended to. The session is one more than the highest session read (1 for a new file).
//
// Daily training's path is a line of its own, {"path_state": TEXT}, written by Flush when it has
// changed since the last; the latest such line is the path read back.
//
// Append only writes into the stream's buffer; Flush hands the buffer to the file. When the file
// cannot be opened (a folder or a link stands at its name) or a write fails, stderr says so once
// and the answers of this run are kept in memory only.
class JsonLinesAnswerHistory : public AnswerHistory {
public:
    static constexpr const char* kFileName = "answers.jsonl";

    explicit JsonLinesAnswerHistory(std::filesystem::path folder);
    ~JsonLinesAnswerHistory() override;
    JsonLinesAnswerHistory(const JsonLinesAnswerHistory&) = delete;
    JsonLinesAnswerHistory& operator=(const JsonLinesAnswerHistory&) = delete;

    void Append(AnswerRecord record) override;
    std::vector<AnswerRecord> Read(int64_t sinceMs, bool sessionOnly) override;
    AnswerSummary Summarize(const AnswerQuery& query) override;
    void Flush() override;
    // Empties the file as well, lines that hold no answer included; the path's line is written anew.
    void Clear() override;
    int64_t session() const override { return session_; }
    void StorePathState(std::string state) override;
    std::string PathState() override { return pathState_; }

    const std::filesystem::path& path() const { return file_; }
    // Lines of the file that were skipped because they hold no answer.
    size_t badLines() const { return badLines_; }
    // Whether answers still reach the file.
    bool storing() const { return stream_ != nullptr; }

private:
    void Open(const std::filesystem::path& folder);
    // Reads the answers of the file open at `fd` and keeps it for appending; why it cannot, or "".
    std::string Adopt(int fd);
    // Reads the answers of an open file; false on a read error.
    bool Load(int fd);
    void TakeLine(std::string_view line);
    void StopStoring(const std::string& reason);
    // Writes the path's line into the stream's buffer.
    void WritePathState();

    std::filesystem::path file_;
    std::vector<AnswerRecord> records_;
    int64_t session_ = 1;
    size_t badLines_ = 0;
    bool endsMidLine_ = false;
    std::string pathState_;
    bool pathStateWritten_ = true;
    std::FILE* stream_ = nullptr;
};

}  // namespace kv
