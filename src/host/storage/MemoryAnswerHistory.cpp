// An answer history kept in memory only.
#include "host/storage/MemoryAnswerHistory.h"

#include "host/AnswerTally.h"

namespace kv {

// Stamps each appended record with the store's own session and keeps it in arrival order; reads
// and summaries pass the whole list, with that session, to shared helpers.
void MemoryAnswerHistory::Append(AnswerRecord record) {
    record.session = session_;
    records_.push_back(std::move(record));
}

std::vector<AnswerRecord> MemoryAnswerHistory::Read(int64_t sinceMs, bool sessionOnly) {
    return AnswersSince(records_, sinceMs, sessionOnly, session_);
}

AnswerSummary MemoryAnswerHistory::Summarize(const AnswerQuery& query) {
    return AnswerTally::Of(records_, query, session_);
}

}  // namespace kv
