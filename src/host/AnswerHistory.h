// Every answer the player gives, kept for the insight screen and the export.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/AnswerQuery.h"
#include "host/AnswerRecord.h"
#include "host/AnswerSummary.h"

namespace kv {

// Append never waits for storage: a frame may append at any time.
class AnswerHistory {
public:
    virtual ~AnswerHistory() = default;

    // Keeps one answer (its session is set to session()).
    virtual void Append(AnswerRecord record) = 0;
    // The answers given at or after `sinceMs`, oldest first; with `sessionOnly` only this run's.
    virtual std::vector<AnswerRecord> Read(int64_t sinceMs, bool sessionOnly) = 0;
    // What the answers the query takes in say, pitch by pitch (only those that name a pitch count):
    // the same figures as AnswerTally::Of gives for the rows of Read, without reading every row.
    virtual AnswerSummary Summarize(const AnswerQuery& query) = 0;
    // Waits until every answer appended so far is stored.
    virtual void Flush() = 0;
    // At exit: stores what is left, trying for a bounded time where the store is held up, and
    // says whether every answer of the run reached it (stderr says what was lost). Nothing is
    // appended after it.
    virtual bool Finish() {
        Flush();
        return true;
    }
    // Forgets every answer of every run kept so far (the player chose to clear the history); the
    // answers appended after it are kept as before.
    virtual void Clear() = 0;
    // This run of the app.
    virtual int64_t session() const = 0;

    // Daily training's path, as its own text, kept beside the answers (Clear leaves it). Storing
    // never waits for storage, as Append; the text read is the latest stored, "" before any.
    virtual void StorePathState(std::string state) = 0;
    virtual std::string PathState() = 0;
};

}  // namespace kv
