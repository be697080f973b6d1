// One note of an accuracy-training question: a pitch name and an octave digit.
#pragma once

#include <string>

struct Note {
    std::string name;    // pitch name, as "C#"
    std::string octave;  // "4" or "5"
    bool operator==(const Note&) const = default;
};
