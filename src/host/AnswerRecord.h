// One answer the player gave in a mode: a row of the answer history.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

struct AnswerRecord {
    int64_t atMs = 0;        // when the answer was given, milliseconds since 1970 (UTC)
    int64_t session = 0;     // the run of the app it was given in (the history's session())
    std::string mode;        // "accuracy", "test", "speed" or "check"
    std::string askedPitch;  // pitch name of the note asked, as "C#"
    int askedOctave = 0;     // its octave, as 4
    std::string instrument;  // instrument the note was played on, as "Piano"
    std::string answered;    // pitch name pressed, or "tap" in speed training
    bool correct = false;
    int32_t responseMs = 0;  // from the start of the note to the answer
    // The pitch check the answer belongs to (the time it started, in ms since 1970); 0 outside one.
    // A check is complete when all its trials are kept under its id.
    int64_t checkId = 0;

    bool operator==(const AnswerRecord&) const = default;
};

// The records given at or after `sinceMs`, in their order; with `sessionOnly` only those of `session`.
inline std::vector<AnswerRecord> AnswersSince(const std::vector<AnswerRecord>& records, int64_t sinceMs,
                                              bool sessionOnly, int64_t session) {
    std::vector<AnswerRecord> out;
    for (const auto& r : records)
        if (r.atMs >= sinceMs && (!sessionOnly || r.session == session)) out.push_back(r);
    return out;
}

}  // namespace kv
