// An answer history kept in memory only (a run without a data folder, tests).
#pragma once

#include <string>
#include <utility>

#include "host/AnswerHistory.h"

namespace kv {

// Holds answer records, one session number and a path state string in plain members, so they last
// only as long as the object. Flush has nothing to write, and Clear empties the records alone:
// session and path state stay as they were.
class MemoryAnswerHistory : public AnswerHistory {
public:
    explicit MemoryAnswerHistory(int64_t session = 1) : session_(session) {}

    void Append(AnswerRecord record) override;
    std::vector<AnswerRecord> Read(int64_t sinceMs, bool sessionOnly) override;
    AnswerSummary Summarize(const AnswerQuery& query) override;
    void Flush() override {}
    void Clear() override { records_.clear(); }
    int64_t session() const override { return session_; }
    void StorePathState(std::string state) override { pathState_ = std::move(state); }
    std::string PathState() override { return pathState_; }

private:
    int64_t session_;
    std::string pathState_;
    std::vector<AnswerRecord> records_;
};

}  // namespace kv
