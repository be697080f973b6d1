// One trial of the pitch check: the note asked, what it sounded on, and the answer.
#pragma once

#include <string>

#include "music/CheckVoice.h"

struct PitchCheckTrial {
    // Answers slower than this are flagged: a note named after so long may have been worked out
    // rather than heard.
    static constexpr int kSlowMs = 3000;

    std::string pitch;  // pitch name asked, as "C#"
    CheckVoice voice;
    std::string answered;  // pitch name pressed; empty until answered
    int responseMs = 0;    // from the start of the note to the answer

    bool Answered() const { return !answered.empty(); }
    bool Correct() const { return Answered() && answered == pitch; }
    bool Slow() const { return Answered() && responseMs > kSlowMs; }
};
