// The event bus: handler identity, removal of the last occurrence, raises on a snapshot, nesting.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/GameEvents.h"

namespace {

// Handlers registered on a GameEvent append their names to this shared log, and the tests of call
// order compare it with the sequence they expect. Both SetUp and Raise empty it, so one comparison
// covers one Invoke. Being global, it lets handler objects of unrelated types write into a single
// ordered record. The tests of list arguments and of the world reset go through the static events
// instead and look at addresses or listener counts.
std::vector<std::string> calls;

struct Receiver {
    std::string name;
    void A() { calls.push_back(name + ".A"); }
    void B() { calls.push_back(name + ".B"); }
};

struct DerivedReceiver : Receiver {};

class GameEventTest : public coretest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        calls.clear();
    }
    std::vector<std::string> Raise() {
        calls.clear();
        event.Invoke();
        return calls;
    }
    GameEvent<> event;
    Receiver x{"x"}, y{"y"};
};

// Each step adds ("+") or removes ("-") a handler named "<object>.<method>".
struct ListCase {
    const char* name;
    std::vector<std::string> steps;
    std::vector<std::string> raised;
};

TEST_F(GameEventTest, AddAndRemoveByObjectAndMethod) {
    const std::vector<ListCase> cases = {
        {"no handlers", {}, {}},
        {"in order of adding", {"+x.A", "+y.B", "+x.B"}, {"x.A", "y.B", "x.B"}},
        {"added twice runs twice", {"+x.A", "+x.A"}, {"x.A", "x.A"}},
        {"one remove leaves one copy", {"+x.A", "+x.A", "-x.A"}, {"x.A"}},
        {"remove takes the last occurrence", {"+x.A", "+y.A", "+x.A", "-x.A"}, {"x.A", "y.A"}},
        {"same method, other object stays", {"+x.A", "+y.A", "-y.A"}, {"x.A"}},
        {"same object, other method stays", {"+x.A", "+x.B", "-x.B"}, {"x.A"}},
        {"removing one never added changes nothing", {"+x.A", "-x.B", "-y.A"}, {"x.A"}},
        {"removing from an empty list", {"-x.A"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one event, so the handlers of the case before have to go first. Without
        // this, the three left by "in order of adding" would run again in the next case.
        event.Clear();
        for (const auto& step : c.steps) {
            // A step is read by position: in "+x.A" index 0 is the action, 1 the object and 3 the
            // method. The object and method tests have two outcomes, so whatever is not 'x' means
            // y and whatever is not 'A' means B.
            Receiver* r = step[1] == 'x' ? &x : &y;
            void (Receiver::*m)() = step[3] == 'A' ? &Receiver::A : &Receiver::B;
            if (step[0] == '+')
                event.AddListener(r, m);
            else
                event.RemoveListener(r, m);
        }
        EXPECT_EQ(Raise(), c.raised);
    }
}

// The handler goes in through a DerivedReceiver pointer and comes out through a Receiver pointer.
// Handler identity must not depend on the static type of the object pointer, or d.A would still
// run in the second raise.
TEST_F(GameEventTest, InheritedMethodIsTheSameHandler) {
    DerivedReceiver d;
    d.name = "d";
    event.AddListener(&d, &Receiver::A);
    EXPECT_EQ(Raise(), std::vector<std::string>{"d.A"});
    event.RemoveListener(static_cast<Receiver*>(&d), &Receiver::A);
    EXPECT_TRUE(Raise().empty());
}

// Changes an event's handler list from inside that event's own raise. Both methods log before they
// touch the list, so the log shows where in the raise the change was made.
struct Remover {
    GameEvent<>* event;
    Receiver* victim;
    void Run() {
        calls.push_back("remover");
        event->RemoveListener(victim, &Receiver::A);
    }
    void AddVictim() {
        calls.push_back("adder");
        event->AddListener(victim, &Receiver::A);
    }
};

TEST_F(GameEventTest, RemovalDuringARaiseTakesEffectFromTheNextRaise) {
    Remover remover{&event, &x};
    event.AddListener(&remover, &Remover::Run);
    event.AddListener(&x, &Receiver::A);
    // Run removes x.A while x.A is still waiting its turn, yet it runs because the raise works on
    // the list as it stood at the start. In the second raise Run removes a handler that is already
    // gone, which changes nothing.
    EXPECT_EQ(Raise(), (std::vector<std::string>{"remover", "x.A"}));
    EXPECT_EQ(Raise(), std::vector<std::string>{"remover"});
}

TEST_F(GameEventTest, AdditionDuringARaiseTakesEffectFromTheNextRaise) {
    Remover adder{&event, &x};
    event.AddListener(&adder, &Remover::AddVictim);
    EXPECT_EQ(Raise(), std::vector<std::string>{"adder"});
    EXPECT_EQ(Raise(), (std::vector<std::string>{"adder", "x.A"}));
    // AddVictim adds one more copy at every raise and duplicates are kept, so the third raise runs
    // the two copies added by the first and second, but not the one it adds itself.
    EXPECT_EQ(Raise(), (std::vector<std::string>{"adder", "x.A", "x.A"}));
}

struct NestedRaiser {
    GameEvent<int>* inner;
    void Outer() {
        calls.push_back("outer.first");
        // Invoke is synchronous: both inner handlers log "inner1:7" and "inner2:7" before this
        // call returns, and only then does the outer raise reach OuterSecond.
        inner->Invoke(7);
    }
    void OuterSecond() { calls.push_back("outer.second"); }
    void Inner1(int v) { calls.push_back("inner1:" + std::to_string(v)); }
    void Inner2(int v) { calls.push_back("inner2:" + std::to_string(v)); }
};

TEST_F(GameEventTest, NestedRaiseRunsToItsEndBeforeTheOuterGoesOn) {
    GameEvent<int> inner;
    NestedRaiser n{&inner};
    event.AddListener(&n, &NestedRaiser::Outer);
    event.AddListener(&n, &NestedRaiser::OuterSecond);
    inner.AddListener(&n, &NestedRaiser::Inner1);
    inner.AddListener(&n, &NestedRaiser::Inner2);
    EXPECT_EQ(Raise(), (std::vector<std::string>{"outer.first", "inner1:7", "inner2:7", "outer.second"}));
}

struct Thrower {
    void Throw() { throw std::runtime_error("handler failed"); }
};

TEST_F(GameEventTest, AFailingHandlerReachesTheRaiserAndStopsTheRest) {
    Thrower t;
    event.AddListener(&x, &Receiver::A);
    event.AddListener(&t, &Thrower::Throw);
    event.AddListener(&y, &Receiver::A);
    // Invoke is called directly because an exception passing through Raise would keep it from
    // returning the log. The log then holds x.A alone: the handler before the throw ran, and y.A
    // after it did not.
    EXPECT_THROW(event.Invoke(), std::runtime_error);
    EXPECT_EQ(calls, std::vector<std::string>{"x.A"});
}

// Keeps the addresses of the lists it is handed, not copies, so a test can tell the raiser's own
// list from an equal one. The pointers are good only while that list lives.
struct NoteListHandler {
    std::vector<Note>* seen = nullptr;
    const std::vector<Note>* seenCorrect = nullptr;
    void OnTargetNotesSet(std::vector<Note>& notes) {
        seen = &notes;
        notes.push_back({"C#", "4"});
    }
    void OnIncorrectNotePressed(const GameEvents::IncorrectNoteArgs& args) { seenCorrect = &args.correctNotes; }
};

TEST_F(GameEventTest, ListEventsHandTheRaisersOwnList) {
    NoteListHandler h;
    GameEvents::targetNotesSet.AddListener(&h, &NoteListHandler::OnTargetNotesSet);
    GameEvents::incorrectNotePressed.AddListener(&h, &NoteListHandler::OnIncorrectNotePressed);
    std::vector<Note> targets;
    GameEvents::targetNotesSet.Invoke(targets);
    EXPECT_EQ(h.seen, &targets);
    EXPECT_EQ(targets, (std::vector<Note>{{"C#", "4"}}));
    GameEvents::incorrectNotePressed.Invoke(GameEvents::IncorrectNoteArgs{"D", targets});
    // Equal addresses require the arguments to refer to the targets list; a copy inside
    // IncorrectNoteArgs would hold the same notes at another address.
    EXPECT_EQ(h.seenCorrect, &targets);
}

TEST_F(GameEventTest, WorldResetEmptiesTheHolders) {
    // A handler is put on each of the three events first, so a count of zero after the reset shows
    // a removal and not an event that was empty all along.
    GameEvents::shareButtonPressed.AddListener(&x, &Receiver::A);
    GameEvents::firstTimeLaunch.AddListener(&x, &Receiver::A);
    GameEvents::message_showRatingPopup.AddListener(&x, &Receiver::B);
    ResetCoreStatics();
    EXPECT_EQ(GameEvents::shareButtonPressed.ListenerCount(), 0u);
    EXPECT_EQ(GameEvents::firstTimeLaunch.ListenerCount(), 0u);
    EXPECT_EQ(GameEvents::message_showRatingPopup.ListenerCount(), 0u);
}

}  // namespace
