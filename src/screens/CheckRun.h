// One pitch check as the answer history keeps it: its answers under its id, complete or left halfway.
#pragma once

#include <cstdint>
#include <vector>

#include "host/AnswerRecord.h"

struct CheckRun {
    int64_t id = 0;    // the check's id (its start, ms since 1970)
    int64_t atMs = 0;  // its first answer
    int answered = 0;
    int correct = 0;
    // Every trial was answered; a check left halfway never is.
    bool complete = false;

    double Share() const { return answered > 0 ? static_cast<double>(correct) / answered : 0.0; }

    // The checks among the records (mode "check"), in the order they began; a check is complete
    // when `trials` of its answers are kept.
    static std::vector<CheckRun> All(const std::vector<kv::AnswerRecord>& records, int trials);
};
