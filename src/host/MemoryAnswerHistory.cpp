// An answer history kept in memory only.
#include "host/MemoryAnswerHistory.h"

namespace kv {

// Keeps records in the order they were appended, each stamped with the current session over
// whatever it carried, and reads back copies.
void MemoryAnswerHistory::Append(AnswerRecord record) {
    record.session = session_;
    records_.push_back(std::move(record));
}

std::vector<AnswerRecord> MemoryAnswerHistory::Read(int64_t sinceMs, bool sessionOnly) {
    std::vector<AnswerRecord> out;
    // The time bound is inclusive.
    for (const auto& r : records_)
        if (r.atMs >= sinceMs && (!sessionOnly || r.session == session_)) out.push_back(r);
    return out;
}

}  // namespace kv
