// Which answers of the history a summary takes in.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "host/AnswerRecord.h"

namespace kv {

struct AnswerQuery {
    int64_t sinceMs = std::numeric_limits<int64_t>::min();  // given at or after
    int64_t untilMs = std::numeric_limits<int64_t>::max();  // and before
    bool sessionOnly = false;                               // in this run of the app only
    std::string mode;                                       // in this mode only ("accuracy", "test", ...); "" for any

    // Whether the query takes in the answer, `session` being this run's.
    bool Takes(const AnswerRecord& r, int64_t session) const {
        return r.atMs >= sinceMs && r.atMs < untilMs && (!sessionOnly || r.session == session) &&
               (mode.empty() || r.mode == mode);
    }
};

}  // namespace kv
