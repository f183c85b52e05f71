// Life-cycle order, activation, deferred destruction and dead handles.
#include <gmock/gmock.h>

#include "engine/Errors.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/Recorder.h"

using ::testing::ElementsAre;
using dktest::Journal;
using dktest::Recorder;

namespace {

// Components with one of the per-frame hooks, or none.
class UpdateOnly : public eng::Component {
public:
    // Update uses this without a null check, so set it after AddComponent and before the next
    // Step.
    Journal* journal = nullptr;

protected:
    void Update() override { journal->Add("u.Update"); }
};

// Overrides the late hook alone, so a line from it shows that the engine calls LateUpdate on a
// component without an Update.
class LateOnly : public eng::Component {
public:
    Journal* journal = nullptr;

protected:
    void LateUpdate() override { journal->Add("l.LateUpdate"); }
};

class NoHooks : public eng::Component {};

class LifecycleTest : public dktest::EngineTest {
protected:
    // Adopts a new scene on every call, so a test that needs its scene again must keep the
    // reference.
    eng::Scene& LiveScene() {
        return E().Scenes().Adopt(std::make_unique<eng::Scene>("Test"), eng::LoadMode::Additive);
    }
    void SetUp() override {
        EngineTest::SetUp();
        dktest::DefaultJournal() = &journal;
    }
    // The base goes first, so that a hook which runs while the engine is taken down still finds
    // the journal. The default pointer is cleared afterwards because the journal dies with the
    // fixture.
    void TearDown() override {
        EngineTest::TearDown();
        dktest::DefaultJournal() = nullptr;
    }
    // The tag is set before the node takes the component, so that lines from the very first hook
    // carry it. The cast holds because AddComponent returns the object just passed in.
    Recorder& Add(eng::Node& node, const std::string& tag) {
        auto r = std::make_unique<Recorder>();
        r->tag = tag;
        return static_cast<Recorder&>(node.AddComponent(std::move(r)));
    }
    Journal journal;
};

TEST_F(LifecycleTest, FirstFramesFollowTheDocumentedOrder) {
    auto& root = LiveScene().CreateRoot("Root");
    Add(root, "a");
    // Two frames show which hooks run once and which repeat: Start comes only in the first, Update
    // and LateUpdate in both.
    E().Step();
    E().Step();
    EXPECT_THAT(journal.lines, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                                           "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, InactiveNodeWakesOnFirstActivation) {
    auto& root = LiveScene().CreateRoot("Root");
    root.SetActive(false);
    // The child itself is active; only its parent holds it back, so not even Awake runs during the
    // Step.
    auto& child = root.CreateChild("Child");
    Add(child, "c");
    E().Step();
    EXPECT_TRUE(journal.lines.empty());
    root.SetActive(true);
    // Activation calls the hooks at once, without a Step. Awake belongs to the first activation
    // only, so the next round shows just OnDisable and OnEnable.
    EXPECT_THAT(journal.lines, ElementsAre("c.Awake", "c.OnEnable"));
    journal.lines.clear();
    root.SetActive(false);
    root.SetActive(true);
    EXPECT_THAT(journal.lines, ElementsAre("c.OnDisable", "c.OnEnable"));
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrame) {
    auto& root = LiveScene().CreateRoot("Root");
    auto& child = root.CreateChild("Child");
    Add(root, "p");
    Add(child, "c");
    E().Step();
    journal.lines.clear();
    eng::Ref<eng::Node> handle(&child);
    // Destroying the root takes the child with it, and until the frame ends both go on as usual.
    root.Destroy();
    EXPECT_TRUE(handle.Alive()) << "still there until the frame ends";
    E().Step();
    EXPECT_FALSE(handle.Alive());
    // This frame still updated both, then disabled all before destroying any.
    EXPECT_THAT(journal.lines, ElementsAre("p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable",
                                           "c.OnDisable", "p.OnDestroy", "c.OnDestroy"));
}

TEST_F(LifecycleTest, DeadHandleRaisesANamedError) {
    auto& node = LiveScene().CreateRoot("Doomed");
    eng::Ref<eng::Node> handle(&node);
    node.Destroy();
    E().Step();
    EXPECT_EQ(handle.TryGet(), nullptr);
    try {
        // TryGet answers null for a dead object, while the arrow operator throws. The error can
        // still give the node's name after the node is gone.
        handle->Name();
        FAIL() << "a dead handle must throw";
    } catch (const eng::DeadObjectError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("Doomed"));
    }
}

TEST_F(LifecycleTest, ComponentEnabledDuringUpdateStartsNextFrame) {
    auto& root = LiveScene().CreateRoot("Root");
    auto& r = Add(root, "a");
    // Switched off before its first frame, so Start has not run yet. Enabling it later calls
    // OnEnable at once, but Start waits for the next Step and comes just before the first Update.
    r.SetEnabled(false);
    E().Step();
    journal.lines.clear();
    r.SetEnabled(true);
    EXPECT_THAT(journal.lines, ElementsAre("a.OnEnable"));
    E().Step();
    EXPECT_THAT(journal.lines, ElementsAre("a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, EachPerFrameHookRunsWhereItIsOverridden) {
    auto& root = LiveScene().CreateRoot("Root");
    auto& u = root.AddComponent<UpdateOnly>();
    u.journal = &journal;
    auto& l = root.AddComponent<LateOnly>();
    l.journal = &journal;
    root.AddComponent<NoHooks>();
    Add(root, "r");
    E().Step();
    // Drops the waking and starting lines, leaving one plain frame to compare.
    journal.lines.clear();
    E().Step();
    // All Updates come before any LateUpdate, and within each the components keep the order in
    // which they were added.
    EXPECT_THAT(journal.lines, ElementsAre("u.Update", "r.Update", "l.LateUpdate", "r.LateUpdate"));
    // Off for a frame, then on again: back in the frame, after those that stayed.
    u.SetEnabled(false);
    l.SetEnabled(false);
    // The frame in between matters: the components are really left out of it, and so rejoin behind
    // r instead of in their old places.
    E().Step();
    u.SetEnabled(true);
    l.SetEnabled(true);
    journal.lines.clear();
    E().Step();
    EXPECT_THAT(journal.lines, ElementsAre("r.Update", "u.Update", "r.LateUpdate", "l.LateUpdate"));
}

TEST_F(LifecycleTest, PathsAndSiblingLookups) {
    auto& scene = LiveScene();
    auto& root = scene.CreateRoot("Canvas");
    auto& win = root.CreateChild("Win");
    win.CreateChild("A");
    auto& b = win.CreateChild("B");
    EXPECT_EQ(root.Find("Win/B"), &b);
    // "#1" picks a child by its index from 0. With two children "#2" is out of range, which gives
    // null and not an error.
    EXPECT_EQ(root.Find("Win/#1"), &b);
    EXPECT_EQ(root.Find("Win/#2"), nullptr);
    // A scene path starts with the root's name, while a node's path starts at its children.
    EXPECT_EQ(scene.Find("Canvas/Win/B"), &b);
    EXPECT_EQ(b.Path(), "Canvas/Win/B");
    // Require is the strict form of Find: a missing node throws.
    EXPECT_THROW(root.Require("Win/C"), eng::MissingNodeError);
    try {
        b.RequireComponent<Recorder>();
        ADD_FAILURE() << "a node without the component gave one";
    } catch (const eng::MissingComponentError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("Canvas/Win/B"));
        EXPECT_THAT(e.what(), testing::HasSubstr("has no component dktest::Recorder"));
    }
    b.SetSiblingIndex(0);
    EXPECT_EQ(root.Find("Win/#0"), &b);
}

TEST_F(LifecycleTest, WorldTransformComposesParents) {
    auto& root = LiveScene().CreateRoot("Root");
    root.SetLocalPosition({10, 0, 0});
    root.SetLocalRotation(90);
    root.SetLocalScale({2, 2, 1});
    auto& child = root.CreateChild("Child");
    child.SetLocalPosition({1, 0, 0});
    // The local (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by 10 along
    // x, which gives (10, 2).
    const eng::Vec3 p = child.Position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    // Sets the world position, so the parent's transform has to be undone: the local position
    // becomes (0, 5).
    child.SetPosition({0, 0, 0});
    EXPECT_NEAR(child.Position().x, 0, 1e-5);
    EXPECT_NEAR(child.Position().y, 0, 1e-5);
    EXPECT_FLOAT_EQ(child.Rotation(), 90);
}

TEST_F(LifecycleTest, KeptNodesSurviveASingleLoad) {
    auto& first = LiveScene();
    auto& kept = first.CreateRoot("Managers");
    auto& lost = first.CreateRoot("Level");
    eng::Ref<eng::Node> keptRef(&kept), lostRef(&lost);
    // Only the inner child is named, yet its whole root must be kept.
    E().Scenes().KeepAcrossLoads(kept.CreateChild("Inner"));
    // A single load drops the other scenes within this call; no Step is needed before the checks.
    E().Scenes().Adopt(std::make_unique<eng::Scene>("Next"), eng::LoadMode::Single);
    EXPECT_TRUE(keptRef.Alive());
    EXPECT_FALSE(lostRef.Alive());
    EXPECT_FALSE(E().Scenes().IsLoaded("Test"));
    EXPECT_TRUE(E().Scenes().IsLoaded("Next"));
}

} // namespace
