// The definition of one level test: how many pitch names it uses and its instruments.
#pragma once

#include <vector>

#include "music/Instrument.h"

struct TestArgs {
    int uniqueNotes = 0;  // the test uses the first uniqueNotes pitch names, 2 to 12
    std::vector<Instrument> instruments;
};
