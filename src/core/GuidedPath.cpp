// Daily training's path: the set of pitches in play, the response window and the rule that adds a pitch.
#include "core/GuidedPath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include <nlohmann/json.hpp>

#include "music/NoteNames.h"

namespace {
using nlohmann::json;

// Keeps the last `count` values of a list that one value was just added to.
template <class List>
void KeepLast(List& list, size_t count) {
    // New values are appended at the end, so the oldest ones at the front go.
    if (list.size() > count) list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(count));
}

// Takes its own copy, because nth_element reorders the values. The list must not be empty. With an
// even count it gives the upper of the two middle values: 3 for {1, 2, 3, 4}.
int Median(std::vector<int> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

bool IsPitch(int pitch) { return pitch >= 0 && pitch < GuidedPath::kPitchCount; }

// The whole number at `key` of the object, if it lies in [low, high].
template <class T>
bool Read(const json& object, const char* key, T low, T high, T& out) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return false;
    // Compared in the wide type before narrowing, so that a number too large for T is refused and
    // not cut down into the range.
    const auto value = it->get<long long>();
    if (value < static_cast<long long>(low) || value > static_cast<long long>(high)) return false;
    out = static_cast<T>(value);
    return true;
}

// Accepts 3 to kPitchCount different pitches and keeps their stored order. On failure the set may
// be partly filled, so the caller has to discard it.
bool ReadSet(const json& object, std::vector<int>& set) {
    const auto it = object.find("set");
    if (it == object.end() || !it->is_array() || it->size() < 3 || it->size() > GuidedPath::kPitchCount) return false;
    for (const json& pitch : *it) {
        if (!pitch.is_number_integer() || !IsPitch(pitch.get<int>())) return false;
        if (std::ranges::find(set, pitch.get<int>()) != set.end()) return false;
        set.push_back(pitch.get<int>());
    }
    return true;
}

bool ReadAsked(const json& object, std::array<int, GuidedPath::kPitchCount>& asked) {
    const auto it = object.find("asked");
    if (it == object.end() || !it->is_array() || it->size() != asked.size()) return false;
    for (size_t i = 0; i < asked.size(); ++i) {
        const json& count = (*it)[i];
        // The upper limit fits an int and leaves room for Answer to go on counting.
        if (!count.is_number_integer() || count.get<long long>() < 0 || count.get<long long>() > 1'000'000'000)
            return false;
        asked[i] = count.get<int>();
    }
    return true;
}

// The two lists may differ in length, because Join clears the flags but keeps the times. Each is
// therefore checked only against the common maximum.
bool ReadRecent(const json& object, std::vector<bool>& right, std::vector<int>& ms) {
    const auto rightIt = object.find("recentRight");
    const auto msIt = object.find("recentMs");
    if (rightIt == object.end() || !rightIt->is_string() || msIt == object.end() || !msIt->is_array()) return false;
    const auto flags = rightIt->get<std::string>();
    if (flags.size() > GuidedPath::kRecentAnswers || msIt->size() > GuidedPath::kRecentAnswers) return false;
    for (char flag : flags) {
        if (flag != '0' && flag != '1') return false;
        right.push_back(flag == '1');
    }
    for (const json& time : *msIt) {
        if (!time.is_number_integer() || time.get<long long>() < 0 || time.get<long long>() > 3'600'000) return false;
        ms.push_back(time.get<int>());
    }
    return true;
}
}  // namespace

GuidedPath GuidedPath::Start() {
    GuidedPath path;
    // The three pitches lie four semitones apart around the octave, as evenly spread as three can
    // be.
    for (const int pitch : {0, 4, 8}) path.Join(pitch);
    return path;
}

// Empty text counts as no path yet and starts one silently; text that fails to parse is reported
// first.
GuidedPath GuidedPath::FromStored(std::string_view text) {
    if (text.empty()) return Start();
    if (auto path = Parse(text)) return *path;
    std::cerr << "keyvora: daily training's stored path does not read as one; it starts anew.\n";
    return Start();
}

// An answer to a pitch outside the set changes nothing. Otherwise it is judged by the window as it
// stood when the answer came, and the window moves only at the end.
GuidedPath::Outcome GuidedPath::Answer(int asked, bool correct, int responseMs) {
    Outcome outcome;
    if (!InSet(asked)) return outcome;
    // An answer at exactly windowMs is still in time.
    outcome.late = responseMs > windowMs;
    outcome.rightInWindow = correct && !outcome.late;
    ++askedSinceJoined[static_cast<size_t>(asked)];
    recentRight.push_back(outcome.rightInWindow);
    KeepLast(recentRight, kRecentAnswers);
    recentMs.push_back(std::max(0, responseMs));
    KeepLast(recentMs, kRecentAnswers);
    if (Mastered()) {
        // Stores the size before the new pitch joins: mastering the first three gives 3, and the
        // set then grows to 4. With all pitches in the set, NextPitch returns -1 and nothing
        // joins.
        mastered = static_cast<int>(set.size());
        outcome.joined = NextPitch();
        if (outcome.joined >= 0) Join(outcome.joined);
    }
    UpdateWindow();
    return outcome;
}

// Needs three things at once: enough asks of each pitch in the set since it joined, a full list of
// recent answers, and enough of those right within the window.
bool GuidedPath::Mastered() const {
    const bool askedEnough = std::ranges::all_of(
        set, [this](int pitch) { return askedSinceJoined[static_cast<size_t>(pitch)] >= kAsksToMaster; });
    const auto right = std::ranges::count(recentRight, true);
    return askedEnough && recentRight.size() >= kRecentAnswers && right >= kRightToMaster;
}

// Picks the pitch whose nearest neighbour in the set is farthest away, or -1 when all are in. From
// {0, 4, 8}, the pitches 2, 6 and 10 are each two semitones from the set, the others one; the
// first of the three in NoteNames wins, because a tie does not replace the best.
int GuidedPath::NextPitch() const {
    int best = -1;
    int bestDistance = 0;
    for (const std::string& name : NoteNames()) {
        const int candidate = IndexOf(name);
        if (InSet(candidate)) continue;
        int nearest = kPitchCount;
        for (const int pitch : set) nearest = std::min(nearest, Distance(candidate, pitch));
        if (nearest > bestDistance) {
            best = candidate;
            bestDistance = nearest;
        }
    }
    return best;
}

bool GuidedPath::InSet(int pitch) const { return std::ranges::find(set, pitch) != set.end(); }

void GuidedPath::Practised(long long day, long long ms) {
    if (day != lastDay) {
        // RunOn compares with the old lastDay, so it has to run before lastDay is overwritten.
        // With lastDay 100 and a run of 4, day 101 gives 5, while day 103 starts again at 1.
        dayRun = RunOn(day) + 1;
        dayMs = 0;
        lastDay = day;
    }
    dayMs += std::max(0LL, ms);
}

int GuidedPath::RunOn(long long today) const {
    if (dayRun == 0) return 0;
    // The day after the last practice still shows the run, as the player can yet extend it; a day
    // later it is 0.
    return today == lastDay || today == lastDay + 1 ? dayRun : 0;
}

long long GuidedPath::PractisedOn(long long today) const { return today == lastDay ? dayMs : 0; }

// Counts semitones the shorter way round the octave: 1 and 11 are 10 apart one way and 2 the
// other, so the distance is 2.
int GuidedPath::Distance(int a, int b) {
    const int apart = std::abs(a - b) % kPitchCount;
    return std::min(apart, kPitchCount - apart);
}

int GuidedPath::IndexOf(std::string_view name) {
    const auto& names = ChromaticNames();
    const auto it = std::ranges::find(names, name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// The index is not checked, so the -1 of IndexOf or NextPitch must not be passed on.
const std::string& GuidedPath::NameOf(int pitch) { return ChromaticNames()[static_cast<size_t>(pitch)]; }

// The answer times stay, so the response window carries on from the player's pace across the
// change of set.
void GuidedPath::Join(int pitch) {
    set.push_back(pitch);
    askedSinceJoined[static_cast<size_t>(pitch)] = 0;
    // The set has changed: only its own answers from now on tell whether it is mastered.
    recentRight.clear();
}

void GuidedPath::UpdateWindow() {
    // Until enough times are kept, the window stays as it is.
    if (recentMs.size() < kAnswersForWindow) return;
    // The floor for mastered paths applies only once the full set of pitches has been mastered.
    const int floor = mastered >= kPitchCount ? kMasteredFloorMs : kWindowFloorMs;
    const auto wanted = static_cast<int>(std::lround(Median(recentMs) * kWindowPerMedian));
    windowMs = std::clamp(wanted, floor, kStartWindowMs);
}

// Writes the keys that Parse requires, so a field added here needs its reading there as well. The
// flags become a string of 1s and 0s, oldest first.
std::string GuidedPath::Serialize() const {
    std::string flags;
    for (const bool right : recentRight) flags += right ? '1' : '0';
    const nlohmann::ordered_json object{{"set", set},           {"asked", askedSinceJoined}, {"recentRight", flags},
                                        {"recentMs", recentMs}, {"windowMs", windowMs},      {"mastered", mastered},
                                        {"lastDay", lastDay},   {"dayRun", dayRun},          {"dayMs", dayMs}};
    return object.dump();
}

std::optional<GuidedPath> GuidedPath::Parse(std::string_view text) {
    // With exceptions switched off, malformed text gives a discarded value, which the object check
    // below refuses.
    const json object = json::parse(text, nullptr, false);
    if (!object.is_object()) return std::nullopt;
    GuidedPath path;
    constexpr long long kFarDay = 10'000'000;
    // All or nothing: the first missing or out-of-range field stops the chain, and the partly
    // filled path is dropped. The window may go down to kMasteredFloorMs, since UpdateWindow
    // allows that for a mastered path.
    const bool whole = ReadSet(object, path.set) && ReadAsked(object, path.askedSinceJoined) &&
                       ReadRecent(object, path.recentRight, path.recentMs) &&
                       Read(object, "windowMs", kMasteredFloorMs, kStartWindowMs, path.windowMs) &&
                       Read(object, "mastered", 0, kPitchCount, path.mastered) &&
                       Read(object, "lastDay", 0LL, kFarDay, path.lastDay) &&
                       Read(object, "dayRun", 0, 1'000'000, path.dayRun) &&
                       Read(object, "dayMs", 0LL, 1'000'000'000'000LL, path.dayMs);
    if (!whole) return std::nullopt;
    return path;
}
