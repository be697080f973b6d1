// The history's CSV export: RFC 4180 quoting of each field, the header, one CRLF-ended line per answer.
#include <gtest/gtest.h>

#include <sstream>

#include "host/storage/AnswerCsv.h"

namespace {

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

TEST(AnswerCsvTest, WritesTheHeaderAndOneLinePerAnswer) {
    std::ostringstream out;
    kv::WriteAnswerCsv({{1700000000123, 9, "accuracy", "C#", 4, "Piano", "D", false, 812},
                        {1700000001000, 9, "speed", "G", 4, "Oboe, \"old\"", "tap", true, 301}},
                       out);
    EXPECT_EQ(out.str(),
              "at_ms,session,mode,asked_pitch,asked_octave,instrument,answered,correct,response_ms\r\n"
              "1700000000123,9,accuracy,C#,4,Piano,D,0,812\r\n"
              "1700000001000,9,speed,G,4,\"Oboe, \"\"old\"\"\",tap,1,301\r\n");
}

}  // namespace
