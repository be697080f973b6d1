// Tests of `keyvora --headless --script` and `--screenshot`, run as a player's machine runs them.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <thread>

#include "app/Scene.h"
#include "app/World.h"
#include "host/runtime/Selectable.h"
#include "host/headless/HeadlessHost.h"

namespace {

namespace fs = std::filesystem;

// Returns the file's bytes unchanged, so "\r\n" stays as written. A file that cannot be opened
// gives an empty string and no error, so tests that a file is absent use fs::exists instead.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The path of the first element below `root`, in tree order, that matches.
std::string FirstPath(const kv::Element& root, const std::function<bool(const kv::Element&)>& matches) {
    // Depth first: a child is tried before its own children, and those before its next sibling.
    // `root` itself is never tried, and an empty string means that nothing matched.
    for (size_t i = 0; i < root.childCount(); ++i) {
        const kv::Element& child = *root.child(i);
        if (matches(child)) return child.Path();
        if (std::string found = FirstPath(child, matches); !found.empty()) return found;
    }
    return {};
}

// Runs the keyvora binary in a fresh folder with the environment's data folder unset. The real
// scene is also built once in this process, to pick elements by what they are at start.
class ScriptRunTest : public ::testing::Test {
protected:
    // gtest runs this once before the first test of the suite, so the tests share one scene. They
    // only query it; the scripts act on the scene of the separate process that Keyvora starts.
    static void SetUpTestSuite() {
        ResetWorld();
        kv::HeadlessHost::Options options;
        options.buildScene = BuildScene;
        options.assetsRoot = KEYVORA_ASSETS_DIR;
        scene_ = std::make_unique<kv::HeadlessHost>(std::move(options));
        scene_->Start();
    }
    // The reverse order of the set-up: the host is destroyed first, so it is gone by the time the
    // world is reset.
    static void TearDownTestSuite() {
        scene_.reset();
        ResetWorld();
    }

    // This member hides the free function of the same name, so the call needs the leading `::`.
    // Without it the compiler would consider only the members, whose parameters do not fit.
    static std::string FirstPath(const std::function<bool(const kv::Element&)>& matches) {
        return ::FirstPath(scene_->Root(), matches);
    }
    // PressProblem puts the element's path first, as in "'A/B' is hidden", so only the end of the
    // message can be compared across elements.
    static std::string FirstPathWithProblem(const std::string& ending) {
        return FirstPath([&](const kv::Element& e) { return scene_->PressProblem(e.Path()).ends_with(ending); });
    }

    struct Result {
        // Stays -1 when the command did not exit normally, a value that no exit status can have.
        int status = -1;
        std::string err;
    };

    // gtest makes a new fixture object for each test, so each has its own folder. mkdtemp writes
    // the final name over the X's in place, which is why `pattern` is a string that can be
    // modified.
    ScriptRunTest() {
        std::string pattern = (fs::temp_directory_path() / "keyvora-script-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
    }
    ~ScriptRunTest() override { fs::remove_all(dir_); }

    // The temporary stream is closed at the end of the statement, so the script is fully on disk
    // before a run reads it. A second call replaces the first script.
    void WriteScript(const std::string& text) { std::ofstream(dir_ / "run.script") << text; }

    // Runs the binary through the shell from inside `dir_`, so relative names in scripts and
    // arguments land there. `env -u` first drops the tester's own data folder, and `environment`
    // may then set one for this run alone. `args` is not quoted here, so a caller with unusual
    // characters must quote them. Both output files are overwritten by each run.
    Result Keyvora(const std::string& args, const std::string& environment = "") {
        const std::string command = "cd '" + dir_.string() + "' && env -u KEYVORA_DATA_DIR " + environment + " '" +
                                    KEYVORA_BINARY + "' " + args + " >stdout.txt 2>stderr.txt";
        // std::system returns a wait status and not the exit code: on Linux an exit with 2 comes
        // back as 512, from which WEXITSTATUS takes the 2.
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Read(dir_ / "stderr.txt")};
    }

    static inline std::unique_ptr<kv::HeadlessHost> scene_;
    fs::path dir_;
};

TEST_F(ScriptRunTest, MalformedScriptStopsBeforeAnythingHappens) {
    WriteScript("# first a dump\ndump first.txt\n\njump 3\nwait soon\n");
    const Result r = Keyvora("--headless --script run.script --data data");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "script:4: unknown step 'jump'\nscript:5: wait needs a number of seconds from 0 to 3600\n");
    EXPECT_FALSE(fs::exists(dir_ / "first.txt"));
    // The tests take preferences.json as the sign of the closing save; a script refused at parsing
    // must not get that far.
    EXPECT_FALSE(fs::exists(dir_ / "data" / "preferences.json"));
}

TEST_F(ScriptRunTest, PressThatCannotBeDoneStopsThereWithoutTheClosingSave) {
    // The paths come from the scene built in this process, as it is at start, so the test need not
    // name elements that the scene may rename.
    const std::string hidden = FirstPathWithProblem(" is hidden");
    const std::string locked = FirstPathWithProblem(" is not interactable");
    const struct {
        std::string path;
        std::string problem;
    } cases[] = {
        {"Nowhere/Button", "no element at 'Nowhere/Button'"},
        {hidden, "'" + hidden + "' is hidden"},
        {locked, "'" + locked + "' is not interactable"},
    };
    for (const auto& c : cases) {
        if (c.path.empty()) continue;  // the scene has no element of that kind at start
        fs::remove_all(dir_ / "data");
        WriteScript("frames 2\n\npress " + c.path + "\ndump after.txt\n");
        const Result r = Keyvora("--headless --script run.script --data data");
        EXPECT_EQ(r.status, 2) << c.path;
        EXPECT_EQ(r.err, "script:3: " + c.problem + "\n");
        EXPECT_FALSE(fs::exists(dir_ / "after.txt")) << c.path;
        EXPECT_FALSE(fs::exists(dir_ / "data" / "preferences.json")) << c.path;
    }
    // Only a hidden element has to exist. With no locked one, the loop just skips that case.
    EXPECT_FALSE(hidden.empty()) << "the scene starts with nothing hidden";
}

TEST_F(ScriptRunTest, FinishedScriptWritesItsFilesAndSavesOnTheClosingQuit) {
    const std::string pressable = FirstPath([](const kv::Element& e) {
        // An empty answer from PressProblem means that the element can be pressed. The cast limits
        // the choice to elements that are Selectable.
        return dynamic_cast<const kv::Selectable*>(&e) && scene_->PressProblem(e.Path()).empty();
    });
    ASSERT_FALSE(pressable.empty()) << "the scene has nothing to press";
    WriteScript("wait 0.5\npress " + pressable + "\nframes 3\ndump tree.txt\nsounds sounds.txt\nevents events.txt\n");
    const Result r = Keyvora("--headless --script run.script --data data --seed 3");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(fs::exists(dir_ / "sounds.txt"));
    EXPECT_TRUE(fs::exists(dir_ / "events.txt"));
    EXPECT_TRUE(fs::exists(dir_ / "data" / "preferences.json"));

    std::istringstream tree(Read(dir_ / "tree.txt"));
    int lines = 0;
    for (std::string line; std::getline(tree, line); ++lines) {
        // Each line of a dump begins with the element's path and ": ". Cutting there gives a path
        // that the scene in this process must know as well.
        const std::string path = line.substr(0, line.find(": "));
        EXPECT_NE(scene_->Find(path), nullptr) << line;
    }
    // An empty or missing dump would pass the loop without one check, so at least one line is
    // required.
    EXPECT_GT(lines, 0);
}

TEST_F(ScriptRunTest, DataFolderComesFromTheOptionOrTheEnvironment) {
    WriteScript("frames 1\n");
    EXPECT_EQ(Keyvora("--headless --script run.script", "KEYVORA_DATA_DIR=env").status, 0);
    EXPECT_TRUE(fs::exists(dir_ / "env" / "preferences.json"));
    EXPECT_EQ(Keyvora("--headless --script run.script --data option", "KEYVORA_DATA_DIR=ignored").status, 0);
    EXPECT_TRUE(fs::exists(dir_ / "option" / "preferences.json"));
    // The option must win outright: the folder that the environment names is not even created.
    EXPECT_FALSE(fs::exists(dir_ / "ignored"));
    EXPECT_EQ(Keyvora("--headless --script run.script").status, 0);
    // The third run names no data folder, and the count shows that it left nothing new in the
    // working folder: run.script, stdout.txt, stderr.txt, env and option make five.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()),
              5);  // run.script, std files, env, option
}

TEST_F(ScriptRunTest, SameSeedPlaysTheSameSession) {
    WriteScript("wait 2\ndump tree.txt\nsounds sounds.txt\nevents events.txt\n");
    // Runs the script and joins its three files at once, because the next run writes over them. No
    // data folder is named, so the second session does not start from anything the first has
    // saved.
    auto session = [&] {
        EXPECT_EQ(Keyvora("--headless --script run.script --seed 11").status, 0);
        return Read(dir_ / "tree.txt") + Read(dir_ / "sounds.txt") + Read(dir_ / "events.txt");
    };
    EXPECT_EQ(session(), session());
}

// A level-1 test answered by script: a first run learns the seed's four notes, a second plays them
// back right on a new player's folder, and a restart on that folder offers level 2.
TEST_F(ScriptRunTest, ScriptedPassOfLevelOneOffersLevelTwoAfterARestart) {
    // Builds the script for a new player: close the welcome, open the test, go through four
    // tutorial pages, then press one key for each answer. The waits leave time for panels to
    // change and for the next note to be asked.
    auto levelOneScript = [](const std::vector<std::string>& answers) {
        // A first launch greets the player first; closing the welcome keeps the default name.
        std::string script = "wait 0.5\npress ProfilePanel/CloseButton\nwait 0.5\npress MenuPanel/TestButton\nwait 1\n";
        for (int i = 0; i < 4; ++i) script += "press TutorialPanel/NextButton\n";
        for (const auto& answer : answers) script += "wait 1.5\npress TestingPanel/Keyboard/" + answer + "\n";
        return script + "wait 2\ndump tree.txt\nsounds sounds.txt\n";
    };
    // The first run answers C four times only to get through the questions. What matters is its
    // sound log, which shows the notes that this seed asks for.
    WriteScript(levelOneScript({"C", "C", "C", "C"}));
    ASSERT_EQ(Keyvora("--headless --script run.script --seed 1 --data probe").status, 0);
    std::vector<std::string> notes;
    std::istringstream sounds(Read(dir_ / "sounds.txt"));
    // Each line of the log is a time and a clip name, split at white space. The key name is the
    // last part of the clip's path without its final character, so a clip that ends in "/G#4"
    // gives "G#". The length is what follows the last slash, size - rfind - 1, less one more.
    for (std::string time, clip; sounds >> time >> clip;)
        if (clip.starts_with("Audio/Notes/"))
            notes.push_back(clip.substr(clip.rfind('/') + 1, clip.size() - clip.rfind('/') - 2));
    // One note for each of the four answers. Any other number would mean that the log holds notes
    // which were not questions, and the second script would be wrong.
    ASSERT_EQ(notes.size(), 4u);

    WriteScript(levelOneScript(notes));
    // The same seed asks the same notes only from the same starting point, so this run uses a new
    // folder and not the one that the first run has written to.
    ASSERT_EQ(Keyvora("--headless --script run.script --seed 1 --data player").status, 0);
    const std::string end = Read(dir_ / "tree.txt");
    EXPECT_NE(end.find("EndOfTestPanel/Heading: shown"), std::string::npos);
    EXPECT_NE(end.find("text=\"You passed! Welcome to level 2!\""), std::string::npos);
    // After a pass there is nothing to retry, so the button must be in the dump but hidden.
    EXPECT_NE(end.find("EndOfTestPanel/RetryButton: hidden"), std::string::npos);

    // No press at all this time: the level in the menu text can come only from what the run before
    // saved in the folder.
    WriteScript("wait 0.5\ndump tree.txt\n");
    ASSERT_EQ(Keyvora("--headless --script run.script --seed 1 --data player").status, 0);
    EXPECT_NE(
        Read(dir_ / "tree.txt")
            .find("MenuPanel/TestButton/LevelText: shown rect=32.00,190.00,268.00,44.00 text=\"Test for level 2\""),
        std::string::npos);
}

// A run on the idle host (--idle) presses as a hand does, after the screen has been still: a
// held press of a menu button, a finger put down and lifted later, a keyboard key; each acts once.
TEST_F(ScriptRunTest, AnIdleRunTakesHeldPressesOnAStillScreen) {
    // Three kinds of input, each after a pause: a press of 0.3 seconds opens the statistics,
    // Escape goes back to the menu, and a finger put down at (200, 466) and lifted 0.12 seconds
    // later opens free play.
    WriteScript(
        "press ProfilePanel/CloseButton\nwait 2\nhold MenuPanel/StatsButton 0.3\nwait 1.5\n"
        "key escape\nwait 2\ndown 200 466\nwait 0.12\nup 200 466\nwait 1\ndump tree.txt\nevents events.txt\n");
    const Result r = Keyvora("--headless --idle --script run.script");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string events = Read(dir_ / "events.txt");
    // Each screen must be in the event log, which shows that the held press, the key and the tap
    // all took effect. The order is not checked here.
    for (const char* screen : {"Stats", "Menu", "FreeKeyboard"})
        EXPECT_NE(events.find("screen_name=\"" + std::string(screen) + "\""), std::string::npos) << events;
    EXPECT_NE(Read(dir_ / "tree.txt").find("FreePlayPanel: shown"), std::string::npos);

    // Each of these lines is well formed by itself. What is refused is their order, found when the
    // step is carried out: a second `down` without an `up` between, and below an `up` without a
    // `down`.
    WriteScript("down 10 10\ndown 20 20\n");
    EXPECT_EQ(Keyvora("--headless --idle --script run.script").err, "script:2: the finger is down already\n");
    WriteScript("up 10 10\n");
    EXPECT_EQ(Keyvora("--headless --script run.script").err, "script:1: the finger is not down\n");
}

TEST_F(ScriptRunTest, CommandLineMistakesGiveUsage) {
    // Four different mistakes: an unknown option, an option without its value, and two options
    // that need a mode which is not given.
    for (const char* args : {"--fast", "--headless --seed", "--script run.script", "--idle"}) {
        const Result r = Keyvora(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("usage: keyvora"), std::string::npos) << args;
    }
    const Result missing = Keyvora("--headless --script absent.script");
    EXPECT_EQ(missing.status, 2);
    // The command line itself is right here, so the exact comparison also shows that no usage text
    // is added.
    EXPECT_EQ(missing.err, "keyvora: cannot read the script 'absent.script': No such file or directory\n");
}

TEST_F(ScriptRunTest, AScriptThatIsNoRegularFileIsRefusedWithoutReadingIt) {
    fs::create_directory(dir_ / "folder.script");
    // Opening a FIFO for reading normally blocks until something writes to it, so a run that
    // simply opened this script would hang the test.
    ASSERT_EQ(::mkfifo((dir_ / "fifo.script").c_str(), 0600), 0);
    // The link is judged by what it leads to. /dev/zero never ends, so reading it as a script
    // would never finish.
    fs::create_symlink("/dev/zero", dir_ / "zero.script");
    // 17 << 20 is 17,825,792 bytes, just over the limit. As one long comment line it would be a
    // valid script, so its size is the only thing to refuse.
    std::ofstream(dir_ / "huge.script") << std::string(17 << 20, '#');
    const struct {
        const char* script;
        const char* reason;
    } cases[] = {
        {"folder.script", "not a regular file"}, {"fifo.script", "not a regular file"},
        {"zero.script", "not a regular file"},   {"/dev/zero", "not a regular file"},
        {"huge.script", "larger than 16 MB"},
    };
    for (const auto& c : cases) {
        const Result r = Keyvora(std::string("--headless --data data --script ") + c.script);
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_EQ(r.err, std::string("keyvora: cannot read the script '") + c.script + "': " + c.reason + "\n");
        EXPECT_FALSE(fs::exists(dir_ / "data" / "preferences.json")) << c.script;
    }
}

TEST_F(ScriptRunTest, AFileStepRefusesATargetThatIsNoRegularFile) {
    fs::create_directory(dir_ / "folder");
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    // A FIFO with no reader would block a plain open for writing. /dev/null could be written
    // without trouble, yet it is refused too, because the rule asks for a regular file.
    for (const char* step : {"dump folder", "sounds fifo", "events /dev/zero", "dump /dev/null"}) {
        WriteScript(std::string("frames 1\n") + step + "\n");
        // The target is what follows the first space: "sounds fifo" gives "fifo".
        const std::string target = std::string(step).substr(std::string(step).find(' ') + 1);
        const Result r = Keyvora("--headless --script run.script");
        EXPECT_EQ(r.status, 2) << step;
        EXPECT_EQ(r.err, "script:2: cannot write '" + target + "': not a regular file\n");
    }
}

TEST_F(ScriptRunTest, AHeadlessRunOnADataFolderInUseStopsWithoutWriting) {
    WriteScript("frames 1\n");
    fs::create_directory(dir_ / "data");
    // Known contents put there beforehand, so that the comparison below can show that the refused
    // run did not rewrite them.
    std::ofstream(dir_ / "data" / "preferences.json") << "{\"version\": 1, \"values\": {}}";
    const std::string before = Read(dir_ / "data" / "preferences.json");
    // Takes the folder as another running copy would, by a lock on this file. O_CLOEXEC keeps the
    // descriptor out of the programs that std::system starts.
    const int holder = ::open((dir_ / "data" / "keyvora.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(holder, 0);
    // LOCK_NB makes a lock that is already taken fail at once, where a plain LOCK_EX would wait
    // and hang the test.
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    const Result r = Keyvora("--headless --script run.script --data data");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "keyvora: the data folder 'data' is in use by another Keyvora; nothing was run or saved\n");
    EXPECT_EQ(Read(dir_ / "data" / "preferences.json"), before);
    ::close(holder);
    // Closing the only descriptor has released the lock, so the same command now succeeds. The
    // lock file is still there: its existence does not mean that the folder is in use.
    EXPECT_EQ(Keyvora("--headless --script run.script --data data").status, 0);

    // A holder killed while it holds the folder lets the next run in.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = ::open((dir_ / "data" / "keyvora.lock").c_str(), O_RDWR | O_CREAT, 0600);
        // Exit status 3 tells the parent that the lock was not obtained, which the check for death
        // by a signal then reports. The child leaves with _exit so that it does not run the exit
        // handlers and static destructors copied from the test process.
        if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) ::_exit(3);
        ::raise(SIGKILL);
    }
    int status = 0;
    // Once the child has been waited for, the kernel has closed its descriptors and so dropped the
    // lock, though the child never released it itself.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    const Result after = Keyvora("--headless --script run.script --data data");
    EXPECT_EQ(after.status, 0) << after.err;
}

TEST_F(ScriptRunTest, AKilledRunLeavesNoFolderInTheTemporaryDirectory) {
    fs::create_directory(dir_ / "tmp");
    // A folder of an earlier run whose process is gone.
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    // After this wait the process id belongs to no running process, which is what makes the folder
    // named after it stale.
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    // The id of the process stands in the folder's name: for process 4321 it is
    // "keyvora-headless-4321-Ab12Cd". A new run can thus tell a leftover from the folder of a run
    // that is still going.
    const fs::path stale = dir_ / "tmp" / ("keyvora-headless-" + std::to_string(gone) + "-Ab12Cd");
    fs::create_directory(stale);
    WriteScript("wait 3600\nwait 3600\nwait 3600\nwait 3600\n");  // far longer than the run lives
    const pid_t run = ::fork();
    ASSERT_GE(run, 0);
    // The child becomes the binary by exec, and not through Keyvora(), so that the signal sent to
    // `run` hits the program itself and not a shell around it.
    if (run == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        // The output goes to /dev/null and the working folder is changed before the exec, which
        // keeps both. A failure here exits with 126 and a failed exec with 127, so neither can
        // look like death by a signal.
        if (quiet < 0 || ::chdir(dir_.c_str()) != 0 || ::dup2(quiet, 1) < 0 || ::dup2(quiet, 2) < 0) ::_exit(126);
        ::setenv("TMPDIR", (dir_ / "tmp").c_str(), 1);
        ::unsetenv("KEYVORA_DATA_DIR");
        ::execl(KEYVORA_BINARY, KEYVORA_BINARY, "--headless", "--script", "run.script", "--data", "data", nullptr);
        ::_exit(127);
    }
    // Killed once it runs, which the answer history it makes at its start shows.
    for (int i = 0; i < 10000 && !fs::exists(dir_ / "data" / "history.sqlite3"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ::kill(run, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(run, &status, 0), run);
    // The run must have died from this signal. Had it ended earlier by itself, the empty folder
    // below would prove nothing about a killed run.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_FALSE(fs::exists(stale)) << "a stale folder of ours is cleared";
    // SIGKILL cannot be caught, so the run had no chance to tidy up at the end. The folder that
    // TMPDIR named must be empty all the same, with neither the stale folder nor one of the run's
    // own.
    EXPECT_TRUE(fs::is_empty(dir_ / "tmp"));
}

TEST_F(ScriptRunTest, ARunWhoseClosingSaveFailedExitsWithItsOwnStatus) {
    WriteScript("frames 1\n");
    // A regular file where a parent folder is needed: "plain/data" cannot be created, so the save
    // has nowhere to go.
    std::ofstream(dir_ / "plain") << "x";
    const Result r = Keyvora("--headless --script run.script --data plain/data");
    // Status 3 keeps a failed save apart from the 2 of a script or command line that was refused:
    // here each step was carried out and only the saving failed.
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("could not save the preferences"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("keyvora: the closing save failed; what this run changed is lost\n"), std::string::npos)
        << r.err;
    EXPECT_EQ(Keyvora("--headless --script run.script --data data").status, 0) << "a good folder saves";
}

TEST_F(ScriptRunTest, ARunStopsAfterFourHoursOfClockHoweverItsStepsAddUp) {
    std::string script;
    for (int i = 0; i < 5; ++i) script += "wait 3600\n";
    WriteScript(script + "dump tree.txt\n");
    const Result r = Keyvora("--headless --idle --script run.script");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "script:5: the run has taken 4 hours of clock, the most a script may run; it stops here\n");
    EXPECT_FALSE(fs::exists(dir_ / "tree.txt"));
}

// Answers that the history cannot keep (here: a history of a newer schema, left as it is) are said
// to be lost at exit, with the failed-save status.
TEST_F(ScriptRunTest, ARunWhoseAnswersCouldNotBeWrittenExitsWithTheFailedSaveStatus) {
    std::string answer = "wait 0.5\npress ProfilePanel/CloseButton\nwait 0.5\npress MenuPanel/TestButton\nwait 1\n";
    for (int i = 0; i < 4; ++i) answer += "press TutorialPanel/NextButton\n";
    WriteScript(answer + "wait 1.5\npress TestingPanel/Keyboard/C\n");
    // A first run with one answer creates the history file that the next lines change.
    ASSERT_EQ(Keyvora("--headless --script run.script --data data").status, 0);
    // SQLite's user_version, a big-endian number at byte 60 of the file's header.
    std::fstream history(dir_ / "data" / "history.sqlite3", std::ios::in | std::ios::out | std::ios::binary);
    history.seekp(60);
    // Writes version 99, 0x63 in the last of the four bytes. The length is given because the
    // literal starts with zero bytes and would otherwise count as an empty string.
    history.write("\0\0\0\x63", 4);
    history.close();
    // The folder is no longer new, so this script closes no welcome and turns no tutorial pages
    // before it answers.
    WriteScript("wait 0.5\npress MenuPanel/TestButton\nwait 2.5\npress TestingPanel/Keyboard/C\n");
    const Result r = Keyvora("--headless --script run.script --data data");
    // The steps themselves succeed even though the answer cannot be stored. The loss shows in the
    // exit status and the message.
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_NE(r.err.find("could not be written to the answer history"), std::string::npos) << r.err;
}

TEST_F(ScriptRunTest, AnExportThatCannotBeDoneSaysWhyAndExitsWithStatusOne) {
    const Result missing = Keyvora("--export-history out.csv --data nowhere");
    // An export that cannot be done exits with 1, apart from the 2 of a refused run and the 3 of a
    // failed save.
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "keyvora: there is no answer history at 'nowhere/history.sqlite3'; nothing was exported\n");
    EXPECT_FALSE(fs::exists(dir_ / "nowhere")) << "the export makes no folder";
    EXPECT_FALSE(fs::exists(dir_ / "out.csv"));

    WriteScript("frames 1\n");
    ASSERT_EQ(Keyvora("--headless --script run.script --data data").status, 0);
    // The single quotes carry the escape byte through the shell unchanged.
    const Result good = Keyvora("--export-history 'out\x1b.csv' --data data");
    EXPECT_EQ(good.status, 0) << good.err;
    // The message shows the control character as an escape, while the file read below has the raw
    // byte in its name.
    EXPECT_EQ(good.err, "keyvora: 0 answers written to 'out\\x1b.csv'\n");
    // With no answers the export is the header row alone, ended by "\r\n".
    EXPECT_EQ(Read(dir_ / "out\x1b.csv"),
              "at_ms,session,mode,asked_pitch,asked_octave,instrument,answered,correct,response_ms,error_size\r\n");
}

TEST_F(ScriptRunTest, ScreenshotRunsTheScriptAndWritesAPng) {
    WriteScript("frames 2\ndump tree.txt\n");
    const Result r = Keyvora("--screenshot shot.png --script run.script");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir_ / "tree.txt"));
    const std::string png = Read(dir_ / "shot.png");
    // Makes sure that the bytes read below exist; substr throws when its start lies past the end
    // of the string.
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // After the 8 bytes of signature come 8 of chunk length and type, then 4 each for width and
    // height, so the bit depth is at offset 24 and the colour type at 25.
    EXPECT_EQ(png.substr(24, 2), std::string("\x08\x02", 2));  // 8-bit RGB
}

}  // namespace

// A scripted player of daily training: three trials answered with C, whatever was asked, and
// kept in the history as guided rows of the set's pitches.
TEST_F(ScriptRunTest, AScriptPlaysDailyTrainingTrialsIntoTheHistory) {
    std::string script = "wait 0.5\npress ProfilePanel/CloseButton\nwait 0.5\npress MenuPanel/DailyTrainingButton\n";
    for (int i = 0; i < 4; ++i) script += "press TutorialPanel/NextButton\n";
    // Three rounds of a wait for the question, the answer C and a wait for the round to end. C is
    // right only when it was the pitch asked, which does not matter here.
    for (int i = 0; i < 3; ++i) script += "wait 1\npress DailyTrainingPanel/Keyboard/C\nwait 1\n";
    WriteScript(script + "dump tree.txt\n");
    const Result run = Keyvora("--headless --script run.script --seed 3 --data data");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(Read(dir_ / "tree.txt").find("DailyTrainingPanel/Pitches: shown"), std::string::npos);
    // A separate process reads the history, so the rows must have been on disk when the first run
    // ended.
    ASSERT_EQ(Keyvora("--export-history out.csv --data data").status, 0);
    std::istringstream rows(Read(dir_ / "out.csv"));
    std::string row;
    // Reads past the header row so that it is not counted as an answer.
    std::getline(rows, row);
    int guided = 0;
    while (std::getline(rows, row)) {
        // at_ms, session, mode, asked_pitch, asked_octave, instrument, answered, ...
        std::vector<std::string> fields;
        std::istringstream line(row);
        // Splits at each comma. Rows end in "\r\n" and getline takes away only the "\n", so the
        // last field of a full row keeps a "\r"; the fields compared below are earlier ones.
        for (std::string field; std::getline(line, field, ',');) fields.push_back(field);
        // Must come before the checks below, which index up to field 6.
        ASSERT_GE(fields.size(), 7u) << row;
        EXPECT_EQ(fields[2], "guided");
        EXPECT_TRUE(fields[3] == "C" || fields[3] == "E" || fields[3] == "G#") << row;
        EXPECT_EQ(fields[6], "C");
        ++guided;
    }
    // One row for each answer: a trial that was lost or stored twice would change the count.
    EXPECT_EQ(guided, 3);
}
