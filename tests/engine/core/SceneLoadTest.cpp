#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "support/CoreProbe.h"
#include "support/ScopedAssetsRoot.h"

using namespace Engine;
using TestSupport::CallLog;
using TestSupport::CountInLog;

namespace {

/// Loads the scene "Extra" additively from a routine and notes when the load is done.
class AdditiveLoader : public Component {
public:
    bool doneAtRequest = true;
    bool succeeded = false;
    int64_t requestFrame = -1;
    int64_t resumeFrame = -1;
    bool extraFound = false;
    void OnFirstFrame() override { StartRoutine(CoLoad()); }

private:
    Routine CoLoad() {
        std::shared_ptr<SceneLoadOperation> op = World::Current().scenes().LoadSceneAdditive("Extra");
        doneAtRequest = op->isDone();
        requestFrame = static_cast<int64_t>(Time::frameCount());
        auto done = [op] { return op->isDone(); };  // owns op: named, see WaitUntil
        co_await WaitUntil(done);
        resumeFrame = static_cast<int64_t>(Time::frameCount());
        succeeded = op->succeeded();
        extraFound = World::Current().Find("ExtraRoot") != nullptr;
    }
};

/// A headless engine on the scenes of tests/data, started on one of them.
class SceneLoad : public ::testing::Test {
protected:
    void Start(const std::string& scene) {
        TypeRegistry::Get().Register<TestSupport::Probe>("Probe");
        CallLog().clear();
        RuntimeConfig config;
        config.assetsDir = CORPS_TEST_DATA_DIR;
        config.scene = scene;
        runtime = std::make_unique<Runtime>(config);
        std::string error;
        ASSERT_TRUE(runtime->Start(error)) << error;
    }
    World& world() { return runtime->world(); }
    SceneManager& scenes() { return runtime->world().scenes(); }

    TestSupport::ScopedAssetsRoot assets{CORPS_TEST_DATA_DIR};
    std::unique_ptr<Runtime> runtime;
};

TEST_F(SceneLoad, LoadByNameReplacesEveryLoadedScene) {
    Start("Alpha");
    scenes().LoadSceneAdditive("Extra");
    runtime->RunFrame();
    ASSERT_EQ(scenes().loadedScenes().size(), 2u);
    Handle<GameObject> alphaRoot = world().Find("AlphaRoot");
    Handle<GameObject> alphaChild = world().Find("AlphaRoot/Child");
    Handle<GameObject> extraRoot = world().Find("ExtraRoot");
    ASSERT_TRUE(alphaRoot && alphaChild && extraRoot);

    scenes().LoadScene("Beta");
    EXPECT_TRUE(world().Find("AlphaRoot")) << "a requested load completes at the start of the next frame";
    runtime->RunFrame();

    ASSERT_EQ(scenes().loadedScenes().size(), 1u);
    EXPECT_EQ(scenes().activeScene()->name(), "Beta");
    EXPECT_EQ(scenes().activeScene()->buildIndex(), 1);
    EXPECT_FALSE(alphaRoot);
    EXPECT_FALSE(alphaChild);
    EXPECT_FALSE(extraRoot);
    EXPECT_EQ(CountInLog("Destroy"), 3);
    GameObject* beta = world().Find("BetaRoot");
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(beta->scene(), scenes().activeScene());
}

TEST_F(SceneLoad, AdditiveLoadCompletesForARoutineWaitingOnIt) {
    Start("Alpha");
    AdditiveLoader* loader = world().CreateObject("Loader")->AddComponent<AdditiveLoader>();
    Handle<GameObject> alphaRoot = world().Find("AlphaRoot");
    for (int i = 0; i < 4; ++i) runtime->RunFrame();

    EXPECT_FALSE(loader->doneAtRequest);
    EXPECT_EQ(loader->resumeFrame, loader->requestFrame + 1);
    EXPECT_TRUE(loader->succeeded);
    EXPECT_TRUE(loader->extraFound);
    EXPECT_EQ(scenes().loadedScenes().size(), 2u);
    EXPECT_EQ(scenes().activeScene()->name(), "Alpha") << "an additive load keeps the active scene";
    EXPECT_TRUE(alphaRoot);
    ASSERT_NE(scenes().GetSceneByName("Extra"), nullptr);
    EXPECT_EQ(scenes().GetSceneByName("Extra")->buildIndex(), -1) << "Extra is not in the build list";
}

TEST_F(SceneLoad, ReloadOfTheActiveSceneKeepsObjectsMarkedToSurvive) {
    Start("Beta");
    GameObject* keeper = world().CreateObject("Keeper");
    keeper->AddComponent<TestSupport::Probe>();
    Handle<GameObject> inner = world().CreateObject("Inner", &keeper->transform());
    world().DontDestroyOnLoad(inner.Get());  // marks the whole hierarchy, from its root
    Handle<GameObject> keep = keeper;
    Handle<GameObject> oldBeta = world().Find("BetaRoot");
    Handle<GameObject> temporary = world().CreateObject("Temporary");
    runtime->RunFrame();

    scenes().ReloadActiveScene();
    runtime->RunFrame();

    EXPECT_FALSE(oldBeta);
    EXPECT_FALSE(temporary);
    ASSERT_TRUE(keep);
    EXPECT_TRUE(keep->scene()->isPersistent());
    EXPECT_EQ(world().Find("Keeper/Inner"), inner.Get());
    EXPECT_TRUE(inner);
    GameObject* newBeta = world().Find("BetaRoot");
    ASSERT_NE(newBeta, nullptr);
    EXPECT_NE(Handle<GameObject>(newBeta), oldBeta);
    EXPECT_EQ(scenes().activeScene()->buildIndex(), 1);
    EXPECT_EQ(CountInLog("Destroy"), 1) << "only the old BetaRoot's probe";
    EXPECT_EQ(CountInLog("Create"), 3) << "the old and new BetaRoot, and the keeper";
}

}  // namespace
