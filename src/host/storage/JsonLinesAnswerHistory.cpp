// The answer history as JSON lines: kept in memory, appended to a file, read back at the start.
#include "host/storage/JsonLinesAnswerHistory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <limits>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "host/AnswerTally.h"
#include "host/storage/FileSystem.h"

namespace kv {

namespace {

using nlohmann::json;
constexpr int64_t kMaxInt64 = std::numeric_limits<int64_t>::max();
constexpr int64_t kMinInt64 = std::numeric_limits<int64_t>::min();

// The integer at `key` if it lies in [low, high].
bool Integer(const json& object, const char* key, int64_t low, int64_t high, int64_t& out) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return false;
    // Checked before it is read as signed: a larger unsigned value would wrap.
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(high)) return false;
    out = it->get<int64_t>();
    return out >= low && out <= high;
}

bool Text(const json& object, const char* key, std::string& out) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool Flag(const json& object, const char* key, bool& out) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

// The answer of one line, or nothing when it holds none. A session must leave room for the next.
std::optional<AnswerRecord> Parse(std::string_view line) {
    constexpr int64_t kMinInt = std::numeric_limits<int>::min();
    constexpr int64_t kMaxInt = std::numeric_limits<int>::max();
    constexpr int64_t kMinInt32 = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMaxInt32 = std::numeric_limits<int32_t>::max();
    const json object = json::parse(line, nullptr, false);
    if (!object.is_object()) return std::nullopt;
    AnswerRecord r;
    int64_t octave = 0;
    int64_t responseMs = 0;
    const bool whole =
        Integer(object, "at_ms", kMinInt64, kMaxInt64, r.atMs) &&
        Integer(object, "session", 0, kMaxInt64 - 1, r.session) && Text(object, "mode", r.mode) &&
        Text(object, "asked_pitch", r.askedPitch) && Integer(object, "asked_octave", kMinInt, kMaxInt, octave) &&
        Text(object, "instrument", r.instrument) && Text(object, "answered", r.answered) &&
        Flag(object, "correct", r.correct) && Integer(object, "response_ms", kMinInt32, kMaxInt32, responseMs);
    if (!whole) return std::nullopt;
    r.askedOctave = static_cast<int>(octave);
    r.responseMs = static_cast<int32_t>(responseMs);
    return r;
}

std::string Line(const AnswerRecord& r) {
    // In the order of the record's fields, so that the file reads like the record.
    const nlohmann::ordered_json object{{"at_ms", r.atMs},
                                        {"session", r.session},
                                        {"mode", r.mode},
                                        {"asked_pitch", r.askedPitch},
                                        {"asked_octave", r.askedOctave},
                                        {"instrument", r.instrument},
                                        {"answered", r.answered},
                                        {"correct", r.correct},
                                        {"response_ms", r.responseMs}};
    return object.dump(-1, ' ', false, json::error_handler_t::replace) + '\n';
}

std::string LastError() { return std::strerror(errno); }

constexpr const char* kPathStateKey = "path_state";

// The path's text of a line that holds one.
std::optional<std::string> PathStateOf(std::string_view line) {
    const json object = json::parse(line, nullptr, false);
    if (!object.is_object() || object.size() != 1) return std::nullopt;
    const auto it = object.find(kPathStateKey);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

JsonLinesAnswerHistory::JsonLinesAnswerHistory(std::filesystem::path folder) : file_(folder / kFileName) {
    Open(folder);
    for (const auto& r : records_) session_ = std::max(session_, r.session + 1);
    if (badLines_ > 0)
        std::cerr << "keyvora: " << badLines_ << " line(s) of the answer history " << file_.string()
                  << " hold no answer; they are skipped and kept in the file as they are.\n";
}

JsonLinesAnswerHistory::~JsonLinesAnswerHistory() {
    if (stream_) std::fclose(stream_);
}

void JsonLinesAnswerHistory::Open(const std::filesystem::path& folder) {
    if (auto error = FileSystem::Native().CreateFolders(folder, std::filesystem::perms::owner_all)) {
        std::cerr << "keyvora: cannot create the folder " << folder.string() << " for the answer history ("
                  << error.message() << "); this run's answers are kept in memory only.\n";
        return;
    }
    // Never through a link planted at the name, never waiting on a FIFO; only ever appended to.
    const int fd = ::open(file_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    const std::string reason = fd < 0 ? LastError() : Adopt(fd);
    if (!reason.empty()) {
        if (fd >= 0) ::close(fd);
        std::cerr << "keyvora: cannot open the answer history " << file_.string() << " (" << reason
                  << "); this run's answers are kept in memory only.\n";
        return;
    }
    // A line cut short by an ended run stays a line of its own; the next answer starts a new one.
    if (endsMidLine_) std::fputc('\n', stream_);
}

std::string JsonLinesAnswerHistory::Adopt(int fd) {
    struct stat info{};
    if (::fstat(fd, &info) != 0) return LastError();
    if (!S_ISREG(info.st_mode)) return "not a regular file";
    if (!Load(fd)) return "cannot read it: " + LastError();
    ::fchmod(fd, 0600);  // a file left by hand may be wider
    stream_ = ::fdopen(fd, "a");
    return stream_ ? "" : LastError();
}

bool JsonLinesAnswerHistory::Load(int fd) {
    constexpr size_t kChunk = 65536;
    // Read straight into the heap: a browser's whole stack may be no larger than one chunk.
    std::string pending;
    for (;;) {
        const size_t kept = pending.size();
        pending.resize(kept + kChunk);
        const ssize_t n = ::read(fd, pending.data() + kept, kChunk);
        pending.resize(kept + static_cast<size_t>(std::max<ssize_t>(n, 0)));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        size_t start = 0;
        for (size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1)
            TakeLine(std::string_view(pending).substr(start, end - start));
        pending.erase(0, start);
    }
    endsMidLine_ = !pending.empty();
    if (endsMidLine_) TakeLine(pending);
    return true;
}

void JsonLinesAnswerHistory::TakeLine(std::string_view line) {
    if (line.empty()) return;
    if (auto record = Parse(line))
        records_.push_back(std::move(*record));
    else if (auto state = PathStateOf(line))
        pathState_ = std::move(*state);
    else
        ++badLines_;
}

void JsonLinesAnswerHistory::StorePathState(std::string state) {
    if (state == pathState_) return;
    pathState_ = std::move(state);
    pathStateWritten_ = false;
}

void JsonLinesAnswerHistory::WritePathState() {
    pathStateWritten_ = true;
    const std::string line =
        nlohmann::json{{kPathStateKey, pathState_}}.dump(-1, ' ', false, json::error_handler_t::replace) + '\n';
    if (stream_ && std::fputs(line.c_str(), stream_) == EOF) StopStoring("cannot write to it: " + LastError());
}

void JsonLinesAnswerHistory::Append(AnswerRecord record) {
    record.session = session_;
    if (stream_ && std::fputs(Line(record).c_str(), stream_) == EOF) StopStoring("cannot write to it: " + LastError());
    records_.push_back(std::move(record));
}

std::vector<AnswerRecord> JsonLinesAnswerHistory::Read(int64_t sinceMs, bool sessionOnly) {
    return AnswersSince(records_, sinceMs, sessionOnly, session_);
}

AnswerSummary JsonLinesAnswerHistory::Summarize(const AnswerQuery& query) {
    return AnswerTally::Of(records_, query, session_);
}

void JsonLinesAnswerHistory::Flush() {
    if (!pathStateWritten_) WritePathState();
    if (stream_ && std::fflush(stream_) != 0) StopStoring("cannot write to it: " + LastError());
}

void JsonLinesAnswerHistory::Clear() {
    records_.clear();
    badLines_ = 0;
    if (!stream_) return;
    // What the buffer holds goes first, so that nothing of it lands after the cut.
    if (std::fflush(stream_) != 0 || ::ftruncate(::fileno(stream_), 0) != 0)
        StopStoring("cannot be emptied: " + LastError());
    else if (!pathState_.empty())
        pathStateWritten_ = false;
}

void JsonLinesAnswerHistory::StopStoring(const std::string& reason) {
    std::cerr << "keyvora: the answer history " << file_.string() << " " << reason
              << "; from now on this run's answers are kept in memory only.\n";
    std::fclose(stream_);
    stream_ = nullptr;
}

}  // namespace kv
