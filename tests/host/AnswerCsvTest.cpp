// The history's CSV lines: RFC 4180 quoting of each field, the header, CRLF line ends.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "host/storage/AnswerCsv.h"

namespace {

// A comma, a quote, a line feed or a carriage return forces the quotes, and a quote inside is
// doubled, so a lone quote becomes four characters. Empty text and "C#" stay bare.
TEST(AnswerCsvTest, QuotesOnlyFieldsThatNeedIt) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"Piano", "Piano"},
        {"", ""},
        {"C#", "C#"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
        {"\"", "\"\"\"\""},
    };
    for (const auto& c : cases) EXPECT_EQ(kv::CsvField(c.text), c.field) << c.text;
}

TEST(AnswerCsvTest, WritesTheHeaderAndOneCrlfEndedLinePerAnswer) {
    std::string out;
    // The header takes the same path as an answer, and both calls append to `out`, so call order
    // is line order.
    kv::AppendCsvLine({std::begin(kv::kAnswerColumns), std::end(kv::kAnswerColumns)}, out);
    kv::AppendCsvLine({"1700000001000", "9", "speed", "G", "4", "Oboe, \"old\"", "tap", "1", "301"}, out);
    EXPECT_EQ(out,
              "at_ms,session,mode,asked_pitch,asked_octave,instrument,answered,correct,response_ms,check_id\r\n"
              "1700000001000,9,speed,G,4,\"Oboe, \"\"old\"\"\",tap,1,301\r\n");
}

}  // namespace
