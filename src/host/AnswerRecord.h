// One answer the player gave in a mode: a row of the answer history.
#pragma once

#include <cstdint>
#include <string>

namespace kv {

struct AnswerRecord {
    int64_t atMs = 0;        // when the answer was given, milliseconds since 1970 (UTC)
    int64_t session = 0;     // the run of the app it was given in (the history's session())
    std::string mode;        // "accuracy", "test" or "speed"
    std::string askedPitch;  // pitch name of the note asked, as "C#"
    int askedOctave = 0;     // its octave, as 4
    std::string instrument;  // instrument the note was played on, as "Piano"
    std::string answered;    // pitch name pressed, or "tap" in speed training
    bool correct = false;
    int32_t responseMs = 0;  // from the start of the note to the answer

    bool operator==(const AnswerRecord&) const = default;
};

}  // namespace kv
