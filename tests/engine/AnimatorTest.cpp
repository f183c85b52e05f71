// Animation state machines: transitions on parameters, behaviours with
// normalised time, triggers, exit times, motion, and broken animator files.
#include <gmock/gmock.h>

#include "engine/anim/Animator.h"
#include "engine/anim/SpriteTarget.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Steps an animator by hand and checks its state, callbacks, shown sprite and node position. The
// fixture writes a creature controller to a temporary folder, boots the engine on it and registers
// Note; Make then builds a node that carries Frames and the Animator. Note objects are created by
// the engine from the type name in the JSON, so a test cannot hand them a target: they write
// through this pointer, which SetUp aims at the fixture's own lines before any animator exists.
std::vector<std::string>* journal = nullptr;

struct Note : eng::StateBehaviour {
    // Gives Note one registered field, so that the misspelt "Tga" in the broken files is an
    // unknown field on a known type.
    std::string Tag;
    void OnStateEnter(eng::Animator&, const eng::AnimatorState& s) override { journal->push_back("enter " + s.name); }
    void OnStateUpdate(eng::Animator&, const eng::AnimatorState& s, float t) override {
        char buf[64];
        // Two decimals keep the journal comparable as text despite float rounding.
        std::snprintf(buf, sizeof buf, "update %s %.2f", s.name.c_str(), t);
        journal->push_back(buf);
    }
    void OnStateExit(eng::Animator&, const eng::AnimatorState& s) override { journal->push_back("exit " + s.name); }
};

struct Frames : eng::Component, eng::SpriteTarget {
    std::string shown;
    void ShowSprite(const std::string& name) override { shown = name; }
};

// Idle loops over one second with two frames and a bob. The transition to Hurt has no "from", so
// it can be taken from Idle or Walk alike, and Hurt returns by exit time alone, with no condition.
const char* kCreature = R"({
  "parameters": { "IsMoving": "bool", "Hit": "trigger" },
  "default": "Idle",
  "states": [
    { "name": "Idle", "length": 1, "bob": 0.1, "frames": ["a", "b"], "behaviours": [ { "type": "Note" } ] },
    { "name": "Walk", "length": 0.5, "behaviours": [ { "type": "Note" } ] },
    { "name": "Hurt", "length": 0.25, "loop": false }
  ],
  "transitions": [
    { "from": "Idle", "to": "Walk", "when": [ ["IsMoving", "==", true] ] },
    { "from": "Walk", "to": "Idle", "when": [ ["IsMoving", "==", false] ] },
    { "to": "Hurt", "when": [ ["Hit"] ] },
    { "from": "Hurt", "to": "Idle", "exitTime": 1 }
  ]
})";

class AnimatorTest : public dktest::EngineTest {
protected:
    void SetUp() override {
        dir.Write("Animators/Creature.json", kCreature);
        Restart();
        journal = &lines;
    }
    void Restart() {
        Boot({dir.Path()});
        // Must follow each Boot and precede the loading of a controller that names Note.
        E().Behaviours().Register<Note>("Note").Field("Tag", &Note::Tag);
    }
    eng::Animator& Make(const std::string& controller = "Animators/Creature") {
        auto& scene = E().Scenes().Adopt(std::make_unique<eng::Scene>("S"), eng::LoadMode::Additive);
        auto& node = scene.CreateRoot("Sprite");
        frames = &node.AddComponent<Frames>();
        // Built outside the node so that Controller is set before the component is added. Frames
        // goes on first for the same reason: the first sprite is expected right after Make, before
        // any step.
        auto a = std::make_unique<eng::Animator>();
        a->Controller = controller;
        return static_cast<eng::Animator&>(node.AddComponent(std::move(a)));
    }
    // Calls Advance directly, without running engine frames, so the animator gets exactly the
    // seconds a test names.
    void Step(eng::Animator& a, float seconds) { a.Advance(seconds); }
    dktest::TempDir dir;
    std::vector<std::string> lines;
    Frames* frames = nullptr;
};

TEST_F(AnimatorTest, BehavioursSeeEnterUpdatesWithNormalisedTimeAndExit) {
    auto& a = Make();
    Step(a, 0.25f);
    Step(a, 1.0f); // a looping state runs past 1
    a.SetBool("IsMoving", true);
    // Idle still gets its update, at 1.25 + 0.25 = 1.50, and only then is the transition taken.
    // Walk starts from zero with no time carried over, so the next step reports 0.25 / 0.5 = 0.50.
    Step(a, 0.25f);
    Step(a, 0.25f);
    EXPECT_THAT(lines, ElementsAre("enter Idle", "update Idle 0.25", "update Idle 1.25", "update Idle 1.50",
                                   "exit Idle", "enter Walk", "update Walk 0.50"));
    EXPECT_EQ(a.CurrentState()->name, "Walk");
}

TEST_F(AnimatorTest, TriggersAreConsumedAndExitTimesReturn) {
    auto& a = Make();
    a.SetTrigger("Hit");
    Step(a, 0.01f);
    EXPECT_EQ(a.CurrentState()->name, "Hurt");
    Step(a, 0.1f);
    EXPECT_EQ(a.CurrentState()->name, "Hurt") << "the trigger was used up";
    // Hurt has now run 0.1 + 0.2 = 0.3 s, or 1.2 of its 0.25 s length, which is past the exit time
    // of 1.
    Step(a, 0.2f);
    EXPECT_EQ(a.CurrentState()->name, "Idle") << "a one-shot state returns after its length";
}

TEST_F(AnimatorTest, FramesAndMotionFollowThePhase) {
    auto& a = Make();
    EXPECT_EQ(frames->shown, "a");
    // Half of the one-second loop: the second of two frames begins here.
    Step(a, 0.5f);
    EXPECT_EQ(frames->shown, "b");
    EXPECT_NEAR(a.GetNode().LocalPosition().y, 0.1f, 1e-5) << "bob at its top half-way";
    // Also sets y to 0 while the bob stands at +0.1. The next step takes the bob from 0.1 back to
    // 0, a change of -0.1, and that change lands on the new position.
    a.GetNode().SetLocalPosition({3, 0, 0}); // something else moves the node
    Step(a, 0.5f);
    EXPECT_NEAR(a.GetNode().LocalPosition().x, 3, 1e-5);
    EXPECT_NEAR(a.GetNode().LocalPosition().y, -0.1f, 1e-5) << "only the bob's own change is applied";
}

TEST_F(AnimatorTest, UnknownParametersWarnOnceAndAreIgnored) {
    auto& a = Make();
    a.SetBool("IsRunning", true);
    a.SetBool("IsRunning", true);
    // IsMoving is declared as a bool, so the 1 is refused rather than converted, and the value
    // stays false.
    a.SetFloat("IsMoving", 1); // wrong type
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, "IsRunning"), 1);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, "IsMoving"), 1);
    EXPECT_FALSE(a.GetBool("IsMoving"));
}

TEST_F(AnimatorTest, BrokenAnimatorFilesNameThePlace) {
    // Each message starts with the JSON Pointer of the faulty value, followed by the reason. The
    // last case has neither a condition nor an exit time, so nothing would hold the transition
    // back.
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({ "states": [] })", "/states: an animator needs a non-empty"},
        {R"({ "states": [ { "name": "A", "length": 0 } ] })", "/states/0/length: the length must be more"},
        {R"({ "states": [ { "name": "A" } ], "transitions": [ { "to": "B", "exitTime": 1 } ] })",
         "/transitions/0/to: no state \"B\""},
        {R"({ "parameters": { "P": "bool" }, "states": [ { "name": "A" } ],
              "transitions": [ { "to": "A", "when": [ ["P", ">", true] ] } ] })",
         "/transitions/0/when/0/1: operator \">\" does not apply"},
        {R"({ "states": [ { "name": "A", "behaviours": [ { "type": "Note", "Tga": "x" } ] } ] })",
         "/states/0/behaviours/0/Tga: Note has no field"},
        {R"({ "states": [ { "name": "A" } ], "transitions": [ { "to": "A" } ] })", "would fire every frame"},
    };
    for (const auto& c : cases) {
        dir.Write("Animators/Bad.json", c.json);
        // All cases reuse one file name, so the engine is booted anew to keep a case from
        // depending on what an earlier one loaded.
        Restart();
        try {
            // Loaded without an animator or a scene, so the error comes from reading the file
            // alone.
            eng::LoadAnimatorController("Animators/Bad");
            ADD_FAILURE() << c.json;
        } catch (const eng::AssetError& e) {
            EXPECT_THAT(e.what(), HasSubstr("Animators/Bad.json"));
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

} // namespace
