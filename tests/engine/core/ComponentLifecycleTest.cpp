#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "support/CoreProbe.h"
#include "support/FrameDriver.h"

using namespace Engine;
using TestSupport::CallLog;
using TestSupport::Probe;

namespace {

using Lines = std::vector<std::string>;

class ComponentLifecycle : public ::testing::Test {
protected:
    void SetUp() override { CallLog().clear(); }
    /// The log so far, then cleared: one frame's worth of callbacks at a time.
    Lines Take() {
        Lines out = CallLog();
        CallLog().clear();
        return out;
    }
    TestSupport::FrameDriver frame;
    World& world = frame.world;
};

/// Adds a probe to the object "Late" in its first update.
class Spawner : public Component {
public:
    void OnUpdate() override {
        if (m_done) return;
        m_done = true;
        CallLog().push_back("Spawner:Update");
        World::Current().CreateObject("Late")->AddComponent<Probe>();
        CallLog().push_back("Spawner:Added");
    }
    void OnAfterUpdate() override { CallLog().push_back("Spawner:AfterUpdate"); }

private:
    bool m_done = false;
};

TEST_F(ComponentLifecycle, ComponentMadeBeforeAFrameGetsEveryCallbackInOrder) {
    GameObject* go = world.CreateObject("A");
    go->AddComponent<Probe>();
    EXPECT_EQ(Take(), (Lines{"A:Create", "A:Enable"})) << "OnCreate and OnEnable run inside AddComponent";

    frame.Frame();
    EXPECT_EQ(Take(), (Lines{"A:FirstFrame", "A:Update", "A:AfterUpdate"}));
    frame.Frame();
    EXPECT_EQ(Take(), (Lines{"A:Update", "A:AfterUpdate"}));

    world.Destroy(go);
    frame.Frame();
    EXPECT_EQ(Take(), (Lines{"A:Update", "A:AfterUpdate", "A:Disable", "A:Destroy"}));
    frame.Frame();
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(ComponentLifecycle, ComponentMadeDuringAFrameStartsOnTheNextFrame) {
    world.CreateObject("S")->AddComponent<Spawner>();
    frame.Frame();
    EXPECT_EQ(Take(), (Lines{"Spawner:Update", "Late:Create", "Late:Enable", "Spawner:Added", "Spawner:AfterUpdate"}));
    frame.Frame();
    EXPECT_EQ(Take(), (Lines{"Late:FirstFrame", "Late:Update", "Spawner:AfterUpdate", "Late:AfterUpdate"}));
}

TEST_F(ComponentLifecycle, LowerExecutionOrderRunsFirstThenCreationOrder) {
    world.CreateObject("A")->AddComponent<Probe>();
    world.CreateObject("B")->AddComponent<TestSupport::OrderedProbe<10>>();
    world.CreateObject("C")->AddComponent<TestSupport::OrderedProbe<-5>>();
    world.CreateObject("D")->AddComponent<Probe>();
    Take();
    frame.Frame();
    const Lines firstFrame = Take();
    Lines names;
    for (const std::string& line : firstFrame)
        if (line.ends_with(":Update")) names.push_back(line.substr(0, line.find(':')));
    EXPECT_EQ(names, (Lines{"C", "A", "D", "B"}));
    EXPECT_EQ(firstFrame.front(), "C:FirstFrame");

    // A later component with the lowest order goes before every earlier one.
    world.CreateObject("E")->AddComponent<TestSupport::OrderedProbe<-100>>();
    Take();
    frame.Frame();
    names.clear();
    for (const std::string& line : Take())
        if (line.ends_with(":AfterUpdate")) names.push_back(line.substr(0, line.find(':')));
    EXPECT_EQ(names, (Lines{"E", "C", "A", "D", "B"}));
}

TEST_F(ComponentLifecycle, ComponentsOfAnInactiveObjectAreCreatedAtItsFirstActivation) {
    GameObject* parent = world.CreateObject("P");
    parent->SetActive(false);
    parent->AddComponent<Probe>();
    world.CreateObject("C", &parent->transform())->AddComponent<Probe>();
    frame.Frame();
    EXPECT_EQ(Take(), Lines{}) << "nothing is called on an object that was never active";

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"P:Create", "P:Enable", "C:Create", "C:Enable"}));
    frame.Frame();
    EXPECT_EQ(Take(),
              (Lines{"P:FirstFrame", "C:FirstFrame", "P:Update", "C:Update", "P:AfterUpdate", "C:AfterUpdate"}));

    // Later activations only disable and enable again.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"P:Disable", "C:Disable", "P:Enable", "C:Enable"}));
}

TEST_F(ComponentLifecycle, ComponentWhoseFirstFrameWaitedGetsThePassesOnceItStarts) {
    // Made ready, then put to sleep before its first frame: that frame passes it by, and the
    // frame that finally starts it must also update it, though no component was added since.
    struct Case {
        const char* name;
        std::function<void(GameObject&, bool)> setAwake;
    };
    const Case cases[] = {
        {"object inactive", [](GameObject& go, bool awake) { go.SetActive(awake); }},
        {"component disabled", [](GameObject& go, bool awake) { go.GetComponent<Probe>()->SetEnabled(awake); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = world.CreateObject("W");
        go->AddComponent<Probe>();
        c.setAwake(*go, false);
        frame.Frame();
        Take();
        c.setAwake(*go, true);
        Take();
        frame.Frame();
        EXPECT_EQ(Take(), (Lines{"W:FirstFrame", "W:Update", "W:AfterUpdate"}));
        frame.Frame();
        EXPECT_EQ(Take(), (Lines{"W:Update", "W:AfterUpdate"}));
        world.Destroy(go);
        frame.Frame();
        Take();
    }
}

}  // namespace
