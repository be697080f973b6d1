// The answer history as CSV text (RFC 4180), for players who study their practice in other programs.
#pragma once

#include <string>
#include <vector>

namespace kv {

// The history's columns, in the order of every line; the header line names them.
inline constexpr const char* kAnswerColumns[] = {"at_ms",      "session",  "mode",    "asked_pitch", "asked_octave",
                                                 "instrument", "answered", "correct", "response_ms", "check_id"};

// One field as it stands in a line: as it is, or in double quotes with its quotes doubled when it
// holds a comma, a double quote or a line break.
std::string CsvField(const std::string& text);
// Appends one line: the fields, each as CsvField, separated by commas and ended by CRLF.
void AppendCsvLine(const std::vector<std::string>& fields, std::string& out);

}  // namespace kv
