// A history's summaries equal what its rows give, for the database (its tallies and its grouped rows, also
// of a database made before it had tallies), the file of lines and memory: spans, runs, modes, pitches and
// confusions, taps of speed training left out; and the export's error sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "host/PitchClass.h"
#include "host/sqlite/HistoryExport.h"
#include "host/sqlite/SqliteAnswerHistory.h"
#include "host/storage/JsonLinesAnswerHistory.h"
#include "host/storage/MemoryAnswerHistory.h"

namespace {

using coretest::ReadText;
using coretest::Sql;
using coretest::TempFolder;
using kv::AnswerQuery;
using kv::AnswerRecord;
using kv::AnswerSummary;
namespace fs = std::filesystem;

// Builds known answer records, stores them through each kind of history, and compares the summary
// the history gives with one counted by hand from the rows it reads back. RunOf makes the rows, a
// maker in kKinds puts them in a folder as an earlier and a later run, and FromRows works out the
// expected figures. The earlier history is closed before the later one opens where the kind keeps
// its rows on disk. Two further tests cover the database after a clear and the error sizes in the
// exported text.
constexpr int64_t kDay = 86'400'000;
// In milliseconds, like kDay. RunOf puts its answers at this instant plus 0 to 9 days, so the
// spans queried below are written as offsets from it.
constexpr int64_t kBase = 1'800'000'000'000;
// The lowest value a span can start at, which leaves its early end open.
constexpr int64_t kEarliest = std::numeric_limits<int64_t>::min();

// Takes its own copy because it sorts. An even count gives the mean of the two middle values, so
// 400 and 403 give 401.5; the division by 2.0 keeps the half. No times give 0.
double Median(std::vector<int32_t> times) {
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    return n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2.0;
}

// The figures worked out plainly from the rows the query takes in.
AnswerSummary FromRows(const std::vector<AnswerRecord>& rows, const AnswerQuery& query, int64_t session) {
    // Starts from zeros, so a pitch without answers keeps zero counts and gets the median 0.
    AnswerSummary summary;
    std::array<std::vector<int32_t>, 12> times;
    std::vector<int32_t> every;
    for (const auto& r : rows) {
        const int asked = kv::PitchClassOf(r.askedPitch);
        const int answered = kv::PitchClassOf(r.answered);
        // A row is dropped whole when either name has no pitch class. It must not reach the lines
        // below, where a negative class would index before the arrays.
        if (!query.Takes(r, session) || asked < 0 || answered < 0) continue;
        // One answer counts twice, under the pitch that was asked and in the total, so the total
        // always equals the sum over the twelve pitches.
        for (auto* figures : {&summary.pitches[asked], &summary.all}) {
            ++figures->answers;
            figures->right += r.correct ? 1 : 0;
            figures->errorSum += kv::ErrorSize(r.askedPitch, r.answered);
        }
        ++summary.confusion[asked][answered];
        // The times are kept apart until the end because the median of the total cannot be had
        // from the medians of the pitches.
        times[asked].push_back(r.responseMs);
        every.push_back(r.responseMs);
    }
    for (int i = 0; i < 12; ++i) summary.pitches[i].medianMs = Median(times[i]);
    summary.all.medianMs = Median(every);
    return summary;
}

// The answers of one run: four modes (speed training's taps name no pitch), a pitch name of no
// one's, right and wrong answers up to half an octave off, equal times, over ten days.
std::vector<AnswerRecord> RunOf(int run, int count) {
    static const char* const kModes[] = {"accuracy", "test", "guided", "speed"};
    std::vector<AnswerRecord> rows;
    for (int i = 0; i < count; ++i) {
        const char* mode = kModes[(i + run) % 4];
        const int asked = (i * 5 + run) % 12;
        // The offset lies between -6 and 6 semitones. With run 2 and i = 6 it is 0, so asked and
        // answered are both class 8 and the answer is right.
        const int off = (i * i + run) % 7 == 0 ? 0 : (i % 13) - 6;
        // Adding 12 keeps the index from going negative: asked 0 with offset -6 gives class 6.
        const std::string answered =
            std::string(mode) == "speed" ? "tap" : std::string(kv::kPitchClassNames[(asked + off + 12) % 12]);
        const std::string askedName = i % 41 == 7 ? "Cb" : std::string(kv::kPitchClassNames[asked]);
        // The session is left 0 here; the histories are given their run numbers when they are
        // made. With i = 0 and run 1 the response time is 400 + 11 - 0 = 411 ms.
        rows.push_back({kBase + (i % 10) * kDay + i * 1000 + run, 0, mode, askedName, 4, "Piano", answered,
                        answered == askedName, 400 + (i * 37 + run * 11) % 900 - (i % 5 == 0 ? 0 : i % 3)});
    }
    return rows;
}

// The history of each kind, with two runs in it where the kind keeps runs.
struct Kind {
    const char* name;
    // Takes the folder, the rows of the earlier run and those of the later one, and returns the
    // history still open with both in it.
    std::function<std::unique_ptr<kv::AnswerHistory>(const fs::path&, const std::vector<AnswerRecord>&,
                                                     const std::vector<AnswerRecord>&)>
        make;
};

void AppendAll(kv::AnswerHistory& history, const std::vector<AnswerRecord>& rows) {
    for (const auto& r : rows) history.Append(r);
    history.Flush();
}

template <class History>
std::unique_ptr<kv::AnswerHistory> TwoRuns(const fs::path& folder, const std::vector<AnswerRecord>& first,
                                           const std::vector<AnswerRecord>& second, auto... args) {
    {
        // The inner block destroys this history before the next is made, so the first run must
        // come back from what it left in the folder.
        History earlier(folder, args...);
        AppendAll(earlier, first);
    }
    // A session number, where the kind takes one, goes up by one for the second run: 1 becomes 2.
    // With no extra arguments both are made from the folder alone.
    auto history = std::make_unique<History>(folder, (args + 1)...);
    AppendAll(*history, second);
    return history;
}

// A database of schema version 1, before tallies, holding the first run.
void MakeVersionOne(const fs::path& folder, const std::vector<AnswerRecord>& rows) {
    // Octave 4 and the piano can be fixed text below because RunOf gives them to each of its rows.
    // The names are put in unescaped, so they must hold no single quote.
    std::string sql =
        "CREATE TABLE answers (id INTEGER PRIMARY KEY, at_ms INTEGER NOT NULL, session INTEGER NOT NULL, mode TEXT "
        "NOT NULL, asked_pitch TEXT NOT NULL, asked_octave INTEGER NOT NULL, instrument TEXT NOT NULL, answered TEXT "
        "NOT NULL, correct INTEGER NOT NULL, response_ms INTEGER NOT NULL); CREATE INDEX answers_by_time ON answers "
        "(at_ms); PRAGMA user_version = 1;";
    for (const auto& r : rows)
        sql +=
            "INSERT INTO answers (at_ms, session, mode, asked_pitch, asked_octave, instrument, answered, correct, "
            "response_ms) VALUES (" +
            std::to_string(r.atMs) + ", 1, '" + r.mode + "', '" + r.askedPitch + "', 4, 'Piano', '" + r.answered +
            "', " + (r.correct ? "1" : "0") + ", " + std::to_string(r.responseMs) + ");";
    Sql(folder / kv::SqliteAnswerHistory::kFileName, sql);
}

const Kind kKinds[] = {
    {"database", [](const fs::path& f, const auto& a,
                    const auto& b) { return TwoRuns<kv::SqliteAnswerHistory>(f, a, b, int64_t{1}); }},
    {"database made before its tallies",
     [](const fs::path& f, const auto& a, const auto& b) -> std::unique_ptr<kv::AnswerHistory> {
         MakeVersionOne(f, a);
         // The inserted rows carry session 1, so opening as session 2 keeps the two runs apart for
         // the queries of this run.
         auto history = std::make_unique<kv::SqliteAnswerHistory>(f, 2);
         AppendAll(*history, b);
         return history;
     }},
    {"file of lines",
     [](const fs::path& f, const auto& a, const auto& b) { return TwoRuns<kv::JsonLinesAnswerHistory>(f, a, b); }},
    {"memory",
     [](const fs::path&, const auto& a, const auto& b) -> std::unique_ptr<kv::AnswerHistory> {
         // One object takes both runs under session 1, so here a query of this run covers the
         // earlier rows too.
         auto history = std::make_unique<kv::MemoryAnswerHistory>(1);
         AppendAll(*history, a);
         AppendAll(*history, b);
         return history;
     }},
};

AnswerQuery Query(int64_t since, int64_t until, bool sessionOnly = false, const std::string& mode = "") {
    return {since, until, sessionOnly, mode};
}

TEST(AnswerSummaryTest, EachHistorySummarizesAsItsRowsSay) {
    // As the upper bound, this leaves the late end of a span open. The bound used for all but the
    // last answer is exactly the time of row 399 of run 1, nine days and 399,001 ms after the
    // base, so it tests the edge of the span.
    constexpr int64_t kEnd = std::numeric_limits<int64_t>::max();
    const struct {
        const char* name;
        AnswerQuery query;
    } queries[] = {
        {"every answer", {}},
        {"since 1970", Query(0, kEnd)},
        {"since the sixth day", Query(kBase + 5 * kDay, kEnd)},
        {"before the fourth day", Query(kEarliest, kBase + 3 * kDay)},
        {"one day", Query(kBase + 2 * kDay, kBase + 3 * kDay)},
        {"all but the last answer", Query(kEarliest, kBase + 9 * kDay + 399'001)},
        {"this run", Query(kEarliest, kEnd, true)},
        {"this run since the third day", Query(kBase + 2 * kDay, kEnd, true)},
        {"one mode", Query(kEarliest, kEnd, false, "test")},
        {"one mode since the eighth day", Query(kBase + 7 * kDay, kEnd, false, "guided")},
        {"speed training's taps only", Query(kEarliest, kEnd, false, "speed")},
        {"a mode never played", Query(kEarliest, kEnd, false, "check")},
        {"after the last answer", Query(kBase + 20 * kDay, kEnd)},
    };
    const struct {
        const char* name;
        std::vector<AnswerRecord> first, second;
    } histories[] = {
        {"empty", {}, {}},
        {"two runs", RunOf(1, 400), RunOf(2, 150)},
        {"one answer", {}, {{kBase, 0, "accuracy", "F#", 5, "Oboe", "C", false, 777}}},
    };
    for (const auto& kind : kKinds) {
        for (const auto& h : histories) {
            SCOPED_TRACE(std::string(kind.name) + ", " + h.name);
            TempFolder folder;
            const auto history = kind.make(folder.path(), h.first, h.second);
            const auto rows = history->Read(kEarliest, false);
            // The expected figures come from these same rows, so a row lost in storage would be
            // missing from both sides. The count catches that first.
            ASSERT_EQ(rows.size(), h.first.size() + h.second.size());
            for (const auto& q : queries) {
                SCOPED_TRACE(q.name);
                const AnswerSummary expected = FromRows(rows, q.query, history->session());
                EXPECT_TRUE(history->Summarize(q.query) == expected);
            }
            // Guards against a comparison of zeros with zeros: a history that has rows must also
            // have some that name pitches.
            const int named = FromRows(rows, {}, 0).all.answers;
            EXPECT_EQ(history->Summarize({}).all.answers, named);
            EXPECT_EQ(named > 0, !rows.empty()) << "the table has answers that name pitches";
        }
    }
}

TEST(AnswerSummaryTest, TheDatabaseSummaryAddsWhatItHoldsToWhatComesAfterAClear) {
    TempFolder folder;
    kv::SqliteAnswerHistory history(folder.path(), 1);
    AppendAll(history, RunOf(1, 50));
    history.Clear();
    // A (class 9) answered as C (class 0) is three semitones up across the octave, hence the error
    // sum 3 and the cell [9][0] below.
    history.Append({kBase, 0, "accuracy", "A", 4, "Piano", "C", false, 900});
    const AnswerSummary summary = history.Summarize({});
    EXPECT_EQ(summary.all.answers, 1);
    EXPECT_EQ(summary.all.errorSum, 3);
    EXPECT_EQ(summary.confusion[9][0], 1);
    // Read through a separate connection: the tallies of the 50 cleared answers must be gone from
    // the table itself, not just from the summary.
    EXPECT_EQ(Sql(history.path(), "SELECT sum(answers) FROM answer_times"), "1");
}

TEST(AnswerSummaryTest, TheExportEndsEachLineWithItsErrorSize) {
    TempFolder folder;
    {
        // Closed at the end of the block, before the export reads the folder. The session column
        // shows the 1 given here, not the 0 in the records.
        kv::SqliteAnswerHistory history(folder.path(), 1);
        history.Append({kBase, 0, "accuracy", "C", 4, "Piano", "A", false, 800});
        history.Append({kBase, 0, "speed", "E", 4, "Piano", "tap", true, 300});
        history.Append({kBase, 0, "test", "B", 5, "Harp", "C#", false, 600});
    }
    size_t rows = 0;
    ASSERT_EQ(kv::ExportHistory(folder.path(), folder.path() / "out.csv", rows), "");
    // The size is the shorter way round the octave: C to A is 3 rather than 9, and B to C# is 2. A
    // tap names no pitch, so its last field stays empty.
    EXPECT_EQ(ReadText(folder.path() / "out.csv"),
              "at_ms,session,mode,asked_pitch,asked_octave,instrument,answered,correct,response_ms,error_size\r\n"
              "1800000000000,1,accuracy,C,4,Piano,A,0,800,3\r\n"
              "1800000000000,1,speed,E,4,Piano,tap,1,300,\r\n"
              "1800000000000,1,test,B,5,Harp,C#,0,600,2\r\n");
}

}  // namespace
