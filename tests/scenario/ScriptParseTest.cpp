// Tests of reading headless scripts and of the keyvora command line.
#include <gtest/gtest.h>

#include <sstream>

#include "app/AppOptions.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/Script.h"

namespace {

using kv::Script;

// Parses `text` and returns each problem as ToString writes it, for example "script:2: unknown
// step 'fly'". It also checks, for each test that calls it, that a script with any problem holds
// no steps. The check is an EXPECT because gtest's ASSERT macros return void and cannot stand in a
// function that returns a value.
std::vector<std::string> Problems(const std::string& text) {
    std::istringstream in(text);
    std::vector<Script::Problem> problems;
    const Script script = Script::Parse(in, problems);
    std::vector<std::string> messages;
    for (const auto& p : problems) messages.push_back(p.ToString());
    if (!problems.empty()) {
        EXPECT_TRUE(script.steps().empty());
    }
    return messages;
}

TEST(ScriptParse, ReadsEveryStepAndSkipsBlankAndCommentLines) {
    std::istringstream in(
        "# a session\n"
        "\n"
        "press MenuPanel/AccuracyButton\n"
        "  tap 200 640.5\r\n"
        "wait 1.5\n"
        "frames 3\n"
        "   # indented comment\n"
        "notice focus-lost\n"
        "type Ada  Lovelace \n"
        "type\n"
        "dump out/tree.txt\n"
        "sounds sounds.txt\n"
        "events events.txt\n");
    std::vector<Script::Problem> problems;
    const Script script = Script::Parse(in, problems);
    ASSERT_TRUE(problems.empty());
    const auto& s = script.steps();
    // Thirteen lines less one blank and two comments leave ten steps. This is an ASSERT because
    // the indexes below would run past the end of a shorter list.
    ASSERT_EQ(s.size(), 10u);
    using Kind = Script::Step::Kind;
    EXPECT_EQ(s[0].kind, Kind::Press);
    EXPECT_EQ(s[0].text, "MenuPanel/AccuracyButton");
    EXPECT_EQ(s[0].line, 3);
    EXPECT_EQ(s[1].kind, Kind::Tap);
    EXPECT_FLOAT_EQ(s[1].point.x, 200);
    // This line is indented and ends in "\r\n"; neither the leading spaces nor the carriage return
    // may spoil the numbers.
    EXPECT_FLOAT_EQ(s[1].point.y, 640.5f);
    EXPECT_DOUBLE_EQ(s[2].seconds, 1.5);
    EXPECT_EQ(s[3].frames, 3);
    EXPECT_EQ(s[4].notice, kv::HeadlessHost::AppNotice::FocusLost);
    EXPECT_EQ(s[4].line, 8);
    // Spaces inside the typed text are kept, both of them here, while the one at the end of the
    // line is dropped.
    EXPECT_EQ(s[5].text, "Ada  Lovelace");
    // A bare `type` is a step with empty text and not a problem, unlike a bare `dump`, which lacks
    // its file name.
    EXPECT_EQ(s[6].text, "");
    EXPECT_EQ(s[7].kind, Kind::Dump);
    EXPECT_EQ(s[7].text, "out/tree.txt");
    EXPECT_EQ(s[8].kind, Kind::Sounds);
    EXPECT_EQ(s[9].kind, Kind::Events);
}

TEST(ScriptParse, ReadsKeysByNameInAnyCase) {
    std::istringstream in("key space\nkey Enter\nkey ESCAPE\nkey back\nkey a\nkey Z\nkey semicolon\n");
    std::vector<Script::Problem> problems;
    const Script script = Script::Parse(in, problems);
    ASSERT_TRUE(problems.empty());
    using kv::Key;
    std::vector<Key> keys;
    for (const auto& step : script.steps()) keys.push_back(step.key);
    // Comparing the whole list checks order and number as well as the keys, so a line that gave
    // two steps or none would fail too.
    EXPECT_EQ(keys, (std::vector<Key>{Key::Space, Key::Enter, Key::Escape, Key::Back, Key::A, Key::Z, Key::Semicolon}));
}

TEST(ScriptParse, NamesTheLineOfEveryMalformedStep) {
    // Too many arguments are refused with the same message as too few. Step names are matched by
    // exact case, so "Press" is unknown, although key names may take any case. "wait nan" guards
    // the range check: each ordered comparison with NaN is false, so a check that only refused
    // values below 0 or above 3600 would let it through.
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"jump 3", "unknown step 'jump'"},
        {"Press Menu", "unknown step 'Press'"},
        {"press", "press needs an element path"},
        {"tap 10", "tap needs two numbers, X and Y"},
        {"tap 10 20 30", "tap needs two numbers, X and Y"},
        {"tap x 20", "tap needs two numbers, X and Y"},
        {"tap 401 20", "tap point lies outside the canvas (0..400, 0..800)"},
        {"tap 10 -1", "tap point lies outside the canvas (0..400, 0..800)"},
        {"wait", "wait needs a number of seconds from 0 to 3600"},
        {"wait soon", "wait needs a number of seconds from 0 to 3600"},
        {"wait -1", "wait needs a number of seconds from 0 to 3600"},
        {"wait 1e9", "wait needs a number of seconds from 0 to 3600"},
        {"wait nan", "wait needs a number of seconds from 0 to 3600"},
        {"frames 2.5", "frames needs a whole number from 0 to 216000"},
        {"frames -3", "frames needs a whole number from 0 to 216000"},
        {"frames 1 2", "frames needs a whole number from 0 to 216000"},
        {"notice sleep", "notice needs one of pause, resume, focus-lost, focus-gained, quit"},
        {"notice", "notice needs one of pause, resume, focus-lost, focus-gained, quit"},
        {"dump", "dump needs a file name"},
        {"sounds   ", "sounds needs a file name"},
        {"events", "events needs a file name"},
        {"key", "key needs one of space, enter, escape, back, a to z, semicolon, apostrophe"},
        {"key f1", "key needs one of space, enter, escape, back, a to z, semicolon, apostrophe"},
        {"key space bar", "key needs one of space, enter, escape, back, a to z, semicolon, apostrophe"},
        {"slide", "slide needs an element path and a number, the value"},
        {"slide Panel/Slider", "slide needs an element path and a number, the value"},
        {"slide Panel/Slider high", "slide needs an element path and a number, the value"},
        {"down 10", "down needs two numbers, X and Y"},
        {"up 10 900", "up point lies outside the canvas (0..400, 0..800)"},
        {"hold Panel/Button", "hold needs an element path and a number of seconds from 0 to 60"},
        {"hold Panel/Button 61", "hold needs an element path and a number of seconds from 0 to 60"},
        {"hold Panel/Button -1", "hold needs an element path and a number of seconds from 0 to 60"},
    };
    // Each bad line is placed third, after a good step and a blank line and before another good
    // step. The expected list has a single entry, so the number must be 3 and the good lines
    // around it must raise no problem of their own.
    for (const auto& c : cases)
        EXPECT_EQ(Problems(std::string("frames 1\n\n") + c.line + "\nframes 2\n"),
                  std::vector<std::string>{std::string("script:3: ") + c.message})
            << c.line;
}

TEST(ScriptParse, ReportsEveryProblemAndKeepsNoSteps) {
    EXPECT_EQ(Problems("frames 1\nfly\n# fine\nwait x\n"),
              (std::vector<std::string>{"script:2: unknown step 'fly'",
                                        "script:4: wait needs a number of seconds from 0 to 3600"}));
}

// What a message echoes of the input is cut to 60 characters, with control characters and bytes
// that are not UTF-8 written as escapes, so that no input can flood or drive the terminal.
TEST(ScriptParse, EchoedInputIsCutAndItsControlCharactersEscaped) {
    // 10 << 20 is 10,485,760 characters, far beyond the 60 that may be shown.
    const std::string huge(10 << 20, 'k');
    const struct {
        std::string keyword;
        std::string shown;
    } cases[] = {
        {"\x1b[31mred", "\\x1b[31mred"},
        {"bell\x07"
         "del\x7f",
         "bell\\x07del\\x7f"},
        {"csi\xc2\x9b"
         "2J",
         "csi\\u009b2J"},
        {"bad\xff\xc3", "bad\\xff\\xc3"},
        {"Zo\xc3\xab\xf0\x9f\x8e\xb9", "Zo\xc3\xab\xf0\x9f\x8e\xb9"},
        {huge, std::string(60, 'k') + "..."},
        {std::string(59, 'k') + "\xc3\xab\xc3\xab", std::string(59, 'k') + "\xc3\xab..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Problems(c.keyword + " 1\n"), std::vector<std::string>{"script:1: unknown step '" + c.shown + "'"})
            << c.shown;

    kv::HeadlessHost host({});
    host.Start();
    // The host's own messages echo the path of a press, so they must escape and cut it by the same
    // rules as the parser. This sequence would otherwise set the title of a terminal window.
    EXPECT_EQ(host.PressProblem("Menu/\x1b]0;owned\x07"), "no element at 'Menu/\\x1b]0;owned\\x07'");
    EXPECT_EQ(host.PressProblem(huge), "no element at '" + std::string(60, 'k') + "...'");
}

// Takes the arguments by value so that a test can write them as a braced list. `env` stands for
// the value of KEYVORA_DATA_DIR, with nullptr for a variable that is not set.
std::optional<AppOptions> Parse(std::vector<std::string> args, const char* env, std::string& error) {
    return AppOptions::Parse(args, env, error);
}

TEST(ScriptCommandLine, ReadsTheModesAndTheirOptions) {
    std::string error;
    auto o = Parse({}, nullptr, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->mode, AppOptions::Mode::Window);
    EXPECT_FALSE(o->dataDir);

    // Values given as separate words; the next call gives them after an equals sign, and both
    // forms must read alike.
    o = Parse({"--headless", "--script", "s.txt", "--seed", "42", "--data", "d"}, "env", error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->mode, AppOptions::Mode::Headless);
    EXPECT_EQ(*o->script, "s.txt");
    EXPECT_EQ(*o->seed, 42u);
    EXPECT_EQ(*o->dataDir, "d");  // --data wins over KEYVORA_DATA_DIR

    o = Parse({"--screenshot=shot.png", "--seed=0"}, "env", error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->mode, AppOptions::Mode::Screenshot);
    EXPECT_EQ(o->screenshot, "shot.png");
    // `seed` is an optional, so a seed of 0 is a real choice and differs from no seed at all.
    EXPECT_EQ(*o->seed, 0u);
    EXPECT_EQ(*o->dataDir, "env");

    o = Parse({"--headless"}, "", error);
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->dataDir);  // an empty KEYVORA_DATA_DIR counts as unset
    EXPECT_FALSE(o->script);

    o = Parse({"--export-history", "h.csv"}, "env", error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->mode, AppOptions::Mode::ExportHistory);
    EXPECT_EQ(o->exportHistory, "h.csv");
    // The export still takes its data folder from the environment when --data is absent.
    EXPECT_EQ(*o->dataDir, "env");

    o = Parse({"--seed", "7", "--help"}, nullptr, error);
    ASSERT_TRUE(o);
    // Help is the mode even though another option stands before it, and even though that option
    // names no mode.
    EXPECT_EQ(o->mode, AppOptions::Mode::Help);
}

TEST(ScriptCommandLine, ReadsTheWindowOptions) {
    std::string error;
    // Mixes the two ways to give a value with flags that take none, so that reading a flag cannot
    // swallow the option after it.
    auto o = Parse({"--renderer", "software", "--startup-trace", "--latency-trace", "--close-after-frames=20",
                    "--window-screenshot", "w.png", "--ui-trace=ui.txt"},
                   nullptr, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->mode, AppOptions::Mode::Window);
    EXPECT_EQ(o->renderer, kv::RendererKind::Software);
    EXPECT_TRUE(o->startupTrace);
    EXPECT_TRUE(o->latencyTrace);
    EXPECT_EQ(o->closeAfterFrames, 20);
    EXPECT_EQ(o->windowScreenshot, "w.png");
    EXPECT_EQ(o->uiTrace, "ui.txt");

    o = Parse({"--renderer=accelerated"}, nullptr, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->renderer, kv::RendererKind::Accelerated);
    // The flags of the call before must not linger: each parse gives a new set of options, in
    // which whatever was not named has its default.
    EXPECT_FALSE(o->startupTrace);
    EXPECT_FALSE(o->latencyTrace);
    EXPECT_EQ(o->closeAfterFrames, 0);  // the window stays open
}

TEST(ScriptCommandLine, RefusesMistakesWithAClearReason) {
    // A flag given a value, such as "--headless=yes", is echoed whole as an unknown option, while
    // an empty value, as in "--data=", counts as none. The long numbers test overflow: 99999999999
    // does not fit in 32 bits and the 23-digit seed does not fit in 64. Options for one mode are
    // refused in another, and echoed text is cut and escaped as in the script messages.
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--fast"}, "unknown option '--fast'"},
        {{"headless"}, "unknown option 'headless'"},
        {{"--headless=yes"}, "unknown option '--headless=yes'"},
        {{"--headless", "--script"}, "--script needs a value"},
        {{"--headless", "--data="}, "--data needs a value"},
        {{"--headless", "--seed", "-1"}, "--seed needs a whole number from 0 up, not '-1'"},
        {{"--headless", "--seed", "12x"}, "--seed needs a whole number from 0 up, not '12x'"},
        {{"--headless", "--seed", "99999999999999999999999"},
         "--seed needs a whole number from 0 up, not '99999999999999999999999'"},
        {{"--script", "s.txt"}, "--script needs --headless or --screenshot"},
        {{"--renderer", "gpu"}, "--renderer needs software or accelerated, not 'gpu'"},
        {{"--renderer"}, "--renderer needs a value"},
        {{"--startup-trace=yes"}, "unknown option '--startup-trace=yes'"},
        {{"--close-after-frames", "0"}, "--close-after-frames needs a whole number from 1 up, not '0'"},
        {{"--close-after-frames=-3"}, "--close-after-frames needs a whole number from 1 up, not '-3'"},
        {{"--close-after-frames", "2.5"}, "--close-after-frames needs a whole number from 1 up, not '2.5'"},
        {{"--close-after-frames", "99999999999"},
         "--close-after-frames needs a whole number from 1 up, not '99999999999'"},
        {{"--window-screenshot", "w.png"}, "--window-screenshot needs --close-after-frames"},
        {{"--export-history", "h.csv", "--headless"}, "--export-history takes no other option than --data"},
        {{"--export-history=h.csv", "--seed", "1"}, "--export-history takes no other option than --data"},
        {{"--headless", "--startup-trace"}, "--startup-trace is for the windowed app, not --headless or --screenshot"},
        {{"--headless", "--latency-trace"}, "--latency-trace is for the windowed app, not --headless or --screenshot"},
        {{"--headless", "--ui-trace", "ui.txt"}, "--ui-trace is for the windowed app, not --headless or --screenshot"},
        {{"--ui-trace"}, "--ui-trace needs a value"},
        {{"--screenshot", "s.png", "--close-after-frames", "3"},
         "--close-after-frames is for the windowed app, not --headless or --screenshot"},
        {{"--\x1b[2J"}, "unknown option '--\\x1b[2J'"},
        {{std::string(1 << 20, 'x')}, "unknown option '" + std::string(60, 'x') + "...'"},
        {{"--seed", "\x1b[2J"}, "--seed needs a whole number from 0 up, not '\\x1b[2J'"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so that a message left by an earlier one cannot pass for
        // this one's.
        std::string error;
        EXPECT_FALSE(Parse(c.args, nullptr, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace

// The path itself holds a space, so the value must be taken from the end of the line: "2.5" is the
// last word, and what stands before it, less the spaces between, is the path.
TEST(ScriptParse, SlideTakesThePathBeforeItsValue) {
    std::istringstream in("slide Settings Panel/NotesSlider  2.5 \n");
    std::vector<Script::Problem> problems;
    const Script script = Script::Parse(in, problems);
    ASSERT_TRUE(problems.empty());
    ASSERT_EQ(script.steps().size(), 1u);
    EXPECT_EQ(script.steps()[0].kind, Script::Step::Kind::Slide);
    EXPECT_EQ(script.steps()[0].text, "Settings Panel/NotesSlider");
    // A slide carries its value in `seconds`, the same field that a wait uses for its time.
    EXPECT_DOUBLE_EQ(script.steps()[0].seconds, 2.5);
}
