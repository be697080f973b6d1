// The answer history as CSV text.
#include "host/storage/AnswerCsv.h"

namespace kv {

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

void WriteAnswerCsv(const std::vector<AnswerRecord>& records, std::ostream& out) {
    out << "at_ms,session,mode,asked_pitch,asked_octave,instrument,answered,correct,response_ms\r\n";
    for (const auto& r : records) {
        out << r.atMs << ',' << r.session << ',' << CsvField(r.mode) << ',' << CsvField(r.askedPitch) << ','
            << r.askedOctave << ',' << CsvField(r.instrument) << ',' << CsvField(r.answered) << ','
            << (r.correct ? 1 : 0) << ',' << r.responseMs << "\r\n";
    }
}

}  // namespace kv
