// Daily training's path: the set of pitches in play, the response window and the rule that adds a pitch.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Pitches are chromatic indices, 0 for C up to 11 for B. The path starts from three pitches far
// apart; once the set is mastered (every pitch of it asked kAsksToMaster times since it joined, and
// at least kRightToMaster of its last kRecentAnswers answers right within the window) the pitch
// farthest on the circle of semitones from those already in joins it. An answer after the window
// never counts as right. The window follows the set's median answer time: 1.5 times it, from 4 s
// down to 2 s, and down to 1.5 s once all twelve pitches are mastered.
class GuidedPath {
public:
    static constexpr int kPitchCount = 12;
    static constexpr int kAsksToMaster = 10;
    static constexpr int kRecentAnswers = 30;
    static constexpr int kRightToMaster = 27;  // 90 % of kRecentAnswers
    static constexpr int kStartWindowMs = 4000;
    static constexpr int kWindowFloorMs = 2000;
    static constexpr int kMasteredFloorMs = 1500;
    // The window is this many times the median answer time, once there are enough answers to tell.
    static constexpr double kWindowPerMedian = 1.5;
    static constexpr int kAnswersForWindow = 10;

    // What one answer did to the path.
    struct Outcome {
        bool rightInWindow = false;
        bool late = false;
        int joined = -1;  // the pitch that joined the set, or -1
    };

    // The pitches in play, in the order they joined.
    std::vector<int> set;
    // How often each pitch was asked since it joined (0 for those not in the set).
    std::array<int, kPitchCount> askedSinceJoined{};
    // Of the set's last answers (since its latest pitch joined), oldest first: right within the window.
    std::vector<bool> recentRight;
    // The answer times of the last answers, oldest first, in milliseconds; they set the window.
    std::vector<int> recentMs;
    int windowMs = kStartWindowMs;
    // Pitches mastered so far: the set's, less the one that joined last, once the first was added.
    int mastered = 0;
    // The player's calendar day (days since 1970) of the latest practice, the run of days up to
    // it, and the milliseconds practised on it.
    long long lastDay = 0;
    int dayRun = 0;
    long long dayMs = 0;

    // A new path: C, E and G#, a major third from each other.
    static GuidedPath Start();
    // The path of a stored text; a new one where there is none, or where it does not read as a path
    // (stderr says so, and the text is replaced at the next answer).
    static GuidedPath FromStored(std::string_view text);

    // Keeps the answer to a trial that asked `asked`; the answer counts as right only within the window.
    Outcome Answer(int asked, bool correct, int responseMs);
    // Whether the set meets the rule that adds the next pitch.
    bool Mastered() const;
    // The pitch not in the set farthest from those in it (ties go to the one the level tests bring
    // first); -1 when all twelve are in.
    int NextPitch() const;
    bool InSet(int pitch) const;
    // Adds the practice of `ms` on `day`; a day right after the last one lengthens the run of days.
    void Practised(long long day, long long ms);
    // The run of days that still counts on `today`: it ends once a whole day went by without practice.
    int RunOn(long long today) const;
    // Milliseconds practised on `today`.
    long long PractisedOn(long long today) const;

    // Steps apart on the circle of twelve semitones: 0 to 6.
    static int Distance(int a, int b);
    // The chromatic index of a pitch name ("C#" is 1), -1 for another name.
    static int IndexOf(std::string_view name);
    static const std::string& NameOf(int pitch);

    // The path as one line of JSON, and back; nothing for a text that is not a whole path.
    std::string Serialize() const;
    static std::optional<GuidedPath> Parse(std::string_view text);

    bool operator==(const GuidedPath&) const = default;

private:
    void Join(int pitch);
    void UpdateWindow();
};
