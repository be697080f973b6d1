// The answer history as CSV text (RFC 4180), for players who study their practice in other programs.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "host/AnswerRecord.h"

namespace kv {

// A header line, then one line per answer, each ending in CRLF. A field that holds a comma, a
// double quote or a line break is put in double quotes, its quotes doubled.
void WriteAnswerCsv(const std::vector<AnswerRecord>& records, std::ostream& out);
// One field as it stands in a line.
std::string CsvField(const std::string& text);

}  // namespace kv
