// The answer history of JSON lines: answers kept across runs, bad lines skipped and kept, sessions, files it must not
// touch.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/storage/JsonLinesAnswerHistory.h"

namespace {

namespace fs = std::filesystem;
using kv::AnswerRecord;
using kv::JsonLinesAnswerHistory;

// The session is left at 0 because the history fills in its own: the records read back below carry
// 1 or 2. Whether the answer is correct follows from the two pitches, so the default C against D
// is a wrong answer.
AnswerRecord Answer(int64_t atMs, const std::string& asked = "C", const std::string& answered = "D") {
    return {atMs, 0, "accuracy", asked, 4, "Piano", answered, asked == answered, 812};
}

// One line of the file as the history writes it.
std::string LineOf(int64_t atMs, int64_t session) {
    // The tests replace parts of this text by exact match, so its spacing and values must stay in
    // step with the strings they search for.
    return R"({"at_ms":)" + std::to_string(atMs) + R"(,"session":)" + std::to_string(session) +
           R"(,"mode":"test","asked_pitch":"A","asked_octave":3,"instrument":"Guitar","answered":"A","correct":true,"response_ms":500})";
}

unsigned ModeOf(const fs::path& path) {
    // lstat does not follow a link, so the mode is that of the entry itself. The mask drops the
    // file type bits and keeps the permissions.
    struct stat info{};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

class JsonLinesAnswerHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart. Tests within one process
        // get the same path, hence the removal first. The data folder is not created here, so a
        // test that skips Write leaves that to the history.
        root = fs::temp_directory_path() / ("kv-answers-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        folder = root / "data";
        file = folder / JsonLinesAnswerHistory::kFileName;
    }
    void TearDown() override { fs::remove_all(root); }

    void Write(const std::string& text) {
        fs::create_directories(folder);
        // Binary mode keeps "\r\n" and stray bytes as given. Each call replaces the whole file,
        // and the temporary stream closes at the end of the statement, so the text is on disk
        // before a history opens it.
        std::ofstream(file, std::ios::binary) << text;
    }
    // An empty file and one that cannot be opened both give an empty string.
    std::string Contents() const {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    fs::path root;
    fs::path folder;
    fs::path file;
};

TEST_F(JsonLinesAnswerHistoryTest, AReopenedHistoryReadsWhatTheFirstWrote) {
    {
        JsonLinesAnswerHistory history(folder);
        EXPECT_EQ(history.session(), 1);
        history.Append(Answer(1000, "C", "C"));
        auto checked = Answer(2000, "F#", "G");
        checked.checkId = 77;  // a pitch check's answer, the only kind that writes its check's id
        history.Append(checked);
        history.Flush();
        // The file is read while the history is still open, so the text must come from Flush and
        // not from the clean-up at the end of the block.
        EXPECT_NE(Contents().find(R"("asked_pitch":"F#")"), std::string::npos) << "Flush left it in the buffer";
        EXPECT_EQ(ModeOf(file), 0600u);
        EXPECT_EQ(ModeOf(folder), 0700u);
        EXPECT_TRUE(history.storing());
    }
    JsonLinesAnswerHistory history(folder);
    EXPECT_EQ(history.session(), 2);
    EXPECT_EQ(history.badLines(), 0u);
    // This answer is not flushed, yet the reads below must include it.
    history.Append(Answer(3000));

    auto first = Answer(1000, "C", "C");
    first.session = 1;
    auto second = Answer(2000, "F#", "G");
    second.session = 1;
    second.checkId = 77;
    auto third = Answer(3000);
    third.session = 2;
    EXPECT_EQ(history.Read(0, false), (std::vector{first, second, third}));
    // The time limit is inclusive: 2000 still returns the answer given at 2000, while 3001 leaves
    // out the one at 3000. Passing true keeps only the answers of the running session, here
    // session 2.
    EXPECT_EQ(history.Read(2000, false), (std::vector{second, third}));
    EXPECT_EQ(history.Read(0, true), (std::vector{third}));
    EXPECT_TRUE(history.Read(3001, false).empty());
}

TEST_F(JsonLinesAnswerHistoryTest, SkipsAndCountsLinesThatHoldNoAnswerAndNeverRemovesThem) {
    const std::string field = LineOf(10, 1);
    // If the text to replace is not found, replace throws std::out_of_range. A mistyped pattern
    // thus fails the test instead of passing off a good line as a bad one.
    const auto with = [&](const std::string& from, const std::string& to) {
        std::string line = field;
        line.replace(line.find(from), from.size(), to);
        return line;
    };
    // Besides broken JSON there are wrong types and values out of range: 3000000000 exceeds a
    // 32-bit int and 18446744073709551615 a signed 64-bit one. A session of 9223372036854775807 is
    // refused because the next run could not be one higher.
    const std::vector<std::string> bad = {
        "not json at all",
        "[1, 2, 3]",
        R"({"at_ms": 5})",
        with(R"("correct":true)", R"("correct":1)"),
        with(R"("mode":"test")", R"("mode":7)"),
        with(R"("asked_octave":3)", R"("asked_octave":3000000000)"),
        with(R"("response_ms":500)", R"("response_ms":1.5)"),
        with(R"("session":1)", R"("session":-1)"),
        with(R"("session":1)", R"("session":9223372036854775807)"),
        with(R"("at_ms":10)", R"("at_ms":18446744073709551615)"),
        field.substr(0, field.size() / 2),
    };
    std::string text = LineOf(1, 1) + "\n";
    // The second newline leaves a blank line after each bad one, and blank lines are not counted.
    for (const auto& line : bad) text += line + "\n\n";
    text += LineOf(2, 4) + "\r\n" + "\xff\xfe garbage\n";
    Write(text);

    JsonLinesAnswerHistory history(folder);
    // The extra one is the garbage line at the end: 11 listed lines and that one make 12. The good
    // line ending in "\r\n" is not among them.
    EXPECT_EQ(history.badLines(), bad.size() + 1);
    const auto answers = history.Read(0, false);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].atMs, 1);
    EXPECT_EQ(answers[1].atMs, 2);
    EXPECT_EQ(answers[1].instrument, "Guitar");
    // One more than 4, the highest session among the good lines. The sessions in rejected lines
    // have no say.
    EXPECT_EQ(history.session(), 5);

    history.Append(Answer(3));
    history.Flush();
    EXPECT_EQ(Contents().substr(0, text.size()), text) << "the lines read were changed";
}

// Clearing empties the file, bad lines too; the answers after it are kept and read back as usual.
TEST_F(JsonLinesAnswerHistoryTest, ClearingForgetsEveryAnswerAndKeepsTheLaterOnes) {
    Write(LineOf(1, 1) + "\nnot an answer\n");
    {
        JsonLinesAnswerHistory history(folder);
        history.Append(Answer(2));  // still in the buffer
        history.Clear();
        EXPECT_TRUE(history.Read(0, false).empty());
        // The file is empty straight after Clear, without a Flush. The answer still in the buffer
        // has to go too, or the next Flush would bring it back.
        EXPECT_EQ(Contents(), "");
        history.Append(Answer(3));
        history.Flush();
        EXPECT_TRUE(history.storing());
    }
    JsonLinesAnswerHistory history(folder);
    EXPECT_EQ(history.badLines(), 0u);
    const auto answers = history.Read(0, false);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].atMs, 3);
    EXPECT_EQ(history.session(), 3) << "the run that cleared it was session 2";
}

// A run that ended mid-line leaves the file without its last newline: the line stays as it is,
// and the next answer goes on a line of its own.
TEST_F(JsonLinesAnswerHistoryTest, AnAnswerAfterALineCutShortIsReadBack) {
    // The first 30 characters end just after the "mode" key and its colon, so this is the start of
    // a real line and not valid JSON.
    const std::string cut = LineOf(1, 1).substr(0, 30);
    Write(LineOf(0, 2) + "\n" + cut);
    {
        JsonLinesAnswerHistory history(folder);
        EXPECT_EQ(history.badLines(), 1u);
        // There is no Flush here: the answer reaches the file when the history is destroyed at the
        // end of the block.
        history.Append(Answer(5));
    }
    // Without the added newline the answer would be joined to the cut line, and the two would be
    // read as one bad line.
    EXPECT_TRUE(Contents().starts_with(LineOf(0, 2) + "\n" + cut + "\n"));
    JsonLinesAnswerHistory history(folder);
    EXPECT_EQ(history.badLines(), 1u);
    ASSERT_EQ(history.Read(0, false).size(), 2u);
    EXPECT_EQ(history.Read(0, false)[1].atMs, 5);
    EXPECT_EQ(history.Read(0, false)[1].session, 3);
}

TEST_F(JsonLinesAnswerHistoryTest, TheSessionIsOneMoreThanTheHighestRead) {
    const struct {
        const char* name;
        std::string text;
        int64_t session;
    } cases[] = {
        {"empty file", "", 1},
        {"only bad lines", "{}\nx\n", 1},
        {"highest in the middle", LineOf(1, 3) + "\n" + LineOf(2, 7) + "\n" + LineOf(3, 5) + "\n", 8},
        {"last line without newline", LineOf(1, 2) + "\n" + LineOf(2, 9), 10},
        {"session zero", LineOf(1, 0) + "\n", 1},
        {"largest session that leaves room", LineOf(1, 9223372036854775806) + "\n", 9223372036854775807},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.text);
        JsonLinesAnswerHistory history(folder);
        EXPECT_EQ(history.session(), c.session);
    }
}

TEST_F(JsonLinesAnswerHistoryTest, KeepsAnswersInMemoryWhenTheFileCannotBeOpenedAndTouchesNothing) {
    const fs::path target = root / "elsewhere.txt";
    const struct {
        const char* name;
        fs::file_type type;
        // Lambdas without captures convert to this plain function pointer. The return type must
        // stay void, because ASSERT_EQ returns without a value when it fails.
        void (*make)(const fs::path& at, const fs::path& to);
    } cases[] = {
        {"a folder at the name", fs::file_type::directory,
         [](const fs::path& at, const fs::path&) { fs::create_directories(at); }},
        {"a link at the name", fs::file_type::symlink,
         [](const fs::path& at, const fs::path& to) { fs::create_symlink(to, at); }},
        {"a FIFO at the name", fs::file_type::fifo,
         [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(target) << "mine";
        // For the link row the target already exists with known text, so anything written through
        // the link would show up in it.
        c.make(file, target);
        {
            // The history lives in its own block so that its destructor, which also writes out
            // what is buffered, has run before the files are checked.
            JsonLinesAnswerHistory history(folder);
            EXPECT_FALSE(history.storing());
            history.Append(Answer(1));
            history.Flush();
            EXPECT_EQ(history.Read(0, true).size(), 1u);
        }
        std::ifstream in(target);
        std::string kept;
        std::getline(in, kept);
        EXPECT_EQ(kept, "mine");
        // symlink_status looks at the entry itself, so a link replaced by an ordinary file would
        // be noticed.
        EXPECT_EQ(fs::symlink_status(file).type(), c.type);
        if (c.type == fs::file_type::directory) {
            EXPECT_TRUE(fs::is_empty(file));
        }
    }
}

}  // namespace
