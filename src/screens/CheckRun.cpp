// Grouping the answer history's pitch-check answers into checks.
#include "screens/CheckRun.h"

#include <algorithm>

// Gathers answers by check id, so records of two checks may interleave. A run opens at its first
// record, which sets its time and place in the list; completeness is judged once everything is
// counted.
std::vector<CheckRun> CheckRun::All(const std::vector<kv::AnswerRecord>& records, int trials) {
    std::vector<CheckRun> runs;
    for (const auto& record : records) {
        if (record.mode != "check" || record.checkId == 0) continue;
        auto it = std::ranges::find_if(runs, [&](const CheckRun& run) { return run.id == record.checkId; });
        if (it == runs.end()) it = runs.insert(runs.end(), CheckRun{record.checkId, record.atMs});
        ++it->answered;
        if (record.correct) ++it->correct;
    }
    for (auto& run : runs) run.complete = run.answered >= trials;
    return runs;
}
