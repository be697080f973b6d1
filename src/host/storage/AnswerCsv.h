// The answer history as CSV text (RFC 4180), for players who study their practice in other programs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

// The history's stored columns, in the order of every line; the header line names them.
inline constexpr const char* kAnswerColumns[] = {"at_ms",      "session",  "mode",    "asked_pitch", "asked_octave",
                                                 "instrument", "answered", "correct", "response_ms"};
// Worked out from the stored columns, after them all, so that readers of the stored ones find them in place.
inline constexpr const char* kErrorSizeColumn = "error_size";
inline constexpr int kAskedPitchColumn = 3;
inline constexpr int kAnsweredColumn = 6;
static_assert(std::string_view(kAnswerColumns[kAskedPitchColumn]) == "asked_pitch");
static_assert(std::string_view(kAnswerColumns[kAnsweredColumn]) == "answered");

// An answer's error size as a field: its semitones on the circle (ErrorSize), or empty when the
// pitch asked or the one named is none (as a speed training "tap").
std::string ErrorSizeField(const std::string& asked, const std::string& answered);

// One field as it stands in a line: as it is, or in double quotes with its quotes doubled when it
// holds a comma, a double quote or a line break.
std::string CsvField(const std::string& text);
// Appends one line: the fields, each as CsvField, separated by commas and ended by CRLF.
void AppendCsvLine(const std::vector<std::string>& fields, std::string& out);

}  // namespace kv
