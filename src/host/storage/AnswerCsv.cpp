// The answer history as CSV text.
#include "host/storage/AnswerCsv.h"

#include "host/PitchClass.h"

namespace kv {

// Turns fields into CSV text, quoting each one on its own before a line joins them: a"b becomes
// "a""b", while plain text passes unchanged.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

void AppendCsvLine(const std::vector<std::string>& fields, std::string& out) {
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        out += CsvField(fields[i]);
    }
    out += "\r\n";
}

std::string ErrorSizeField(const std::string& asked, const std::string& answered) {
    const int size = ErrorSize(asked, answered);
    // A negative size means there is none, so the field stays empty; 0 is a real size and is
    // written.
    return size < 0 ? std::string() : std::to_string(size);
}

}  // namespace kv
