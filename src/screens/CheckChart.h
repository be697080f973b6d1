// The insight overlay's chart of the pitch checks over time: one bar per finished check, its share
// right, with the line of guessing; checks left halfway are counted apart, never drawn as finished.
#pragma once

#include <vector>

#include "core/ListeningComponent.h"
#include "screens/CheckRun.h"

namespace kv {
class Image;
class Label;
}  // namespace kv

class CheckChart : public ListeningComponent {
public:
    // Set in the scene: the bars, oldest first (each filled from the bottom), the line under them
    // that says how many checks there are, and the trials of a complete check.
    std::vector<kv::Image*> bars;
    kv::Label* summary = nullptr;
    int trialsPerCheck = 36;

    CheckChart();

    // Reads the history again: the latest finished checks fill the bars, oldest first.
    void Refresh();
    void Show(const std::vector<CheckRun>& runs);
};
