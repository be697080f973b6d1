// The listed handlers of a component: added in order while it is active, removed when it is not or is gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameEvent.h"
#include "core/ListeningComponent.h"
#include "host/runtime/Element.h"
#include "host/runtime/Runtime.h"

namespace {

// Handlers under test write what they hear into one shared log, and the expected strings show both
// who heard an event and in what order. Raise empties the log, invokes ping and then number, and
// returns a copy, so all the ping entries come before the number entries. The log and both events
// are globals that outlive a test, so SetUp clears them first; otherwise handlers or entries of
// one test could show up in the next.
std::vector<std::string> heard;

GameEvent<> ping;
GameEvent<int> number;

// Hears both events; hears `number` only if `wantsNumbers` holds when it becomes active.
class Listener : public ListeningComponent {
public:
    explicit Listener(std::string name) : name_(std::move(name)) {
        Listen(ping, &Listener::OnPing);
        // The condition captures this and reads the field when it is called, so a test can still
        // change wantsNumbers between Add and StartScene.
        ListenIf([this] { return wantsNumbers; }, number, &Listener::OnNumber);
    }
    bool wantsNumbers = true;

private:
    void OnPing() { heard.push_back(name_ + ".ping"); }
    void OnNumber(int n) { heard.push_back(name_ + "." + std::to_string(n)); }
    std::string name_;
};

class ListeningComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        heard.clear();
        ping.Clear();
        number.Clear();
    }
    std::vector<std::string> Raise() {
        heard.clear();
        ping.Invoke();
        number.Invoke(7);
        return heard;
    }
    Listener& Add(const std::string& name) { return runtime.Root().AddChild(name).AddComponent<Listener>(name); }
    kv::Runtime runtime;
};

TEST_F(ListeningComponentTest, ActiveComponentsHearInTheOrderTheyBecameActive) {
    Listener& a = Add("a");
    Listener& b = Add("b");
    EXPECT_TRUE(Raise().empty()) << "nothing is added before the scene starts";
    runtime.StartScene();
    EXPECT_EQ(Raise(), (std::vector<std::string>{"a.ping", "b.ping", "a.7", "b.7"}));

    a.SetEnabled(false);
    EXPECT_EQ(Raise(), (std::vector<std::string>{"b.ping", "b.7"}));
    // The count shows that the handler of a has left the event, not merely that it stayed silent.
    EXPECT_EQ(ping.ListenerCount(), 1u);

    a.SetEnabled(true);
    EXPECT_EQ(Raise(), (std::vector<std::string>{"b.ping", "a.ping", "b.7", "a.7"})) << "re-added at the end";

    // This hides the element and leaves the component enabled, unlike SetEnabled above, so b keeps
    // its place at the front.
    b.element()->SetActive(false);
    EXPECT_EQ(Raise(), (std::vector<std::string>{"b.ping", "a.ping", "b.7", "a.7"})) << "hidden but active still hears";
}

TEST_F(ListeningComponentTest, AConditionIsAskedEachTimeTheComponentBecomesActive) {
    Listener& a = Add("a");
    a.wantsNumbers = false;
    runtime.StartScene();
    EXPECT_EQ(Raise(), std::vector<std::string>{"a.ping"});
    a.wantsNumbers = true;
    EXPECT_EQ(Raise(), std::vector<std::string>{"a.ping"}) << "read on enable only";
    a.SetEnabled(false);
    a.SetEnabled(true);
    EXPECT_EQ(Raise(), (std::vector<std::string>{"a.ping", "a.7"}));
}

TEST_F(ListeningComponentTest, NoHandlerOutlivesItsComponent) {
    {
        Listener standalone("s");  // never enabled or disabled by a runtime
        standalone.OnEnable();
        standalone.OnEnable();
        EXPECT_EQ(ping.ListenerCount(), 1u) << "enabling twice adds once";
        EXPECT_EQ(Raise(), (std::vector<std::string>{"s.ping", "s.7"}));
    }
    // The standalone listener was destroyed without OnDisable, so its destruction alone must have
    // removed both handlers. The counts are unsigned, so a sum of 0 means that both are 0.
    EXPECT_EQ(ping.ListenerCount() + number.ListenerCount(), 0u);
    EXPECT_TRUE(Raise().empty());
}

}  // namespace
