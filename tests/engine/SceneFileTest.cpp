// Scenes and templates from files: trees, typed fields, references, instances
// with overrides, copies, loading modes, and the errors a broken file gives.
#include <gmock/gmock.h>

#include "engine/Errors.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/serial/ComponentRegistry.h"
#include "engine/serial/Instantiate.h"
#include "support/EngineFixture.h"

using ::testing::HasSubstr;

namespace {

// Scene and template files are written as JSON text, loaded through the scene manager, and checked
// against the nodes and components that result. This component carries one field of each kind
// under test; the fixture registers them after each boot under the names used in the JSON. A load
// finishes in a later frame, so the fixture's helper steps the engine once before handing back the
// operation. Its error text is empty on success, and the failure tests match parts of it.
struct Probe : eng::Component {
    int Count = 0;
    float Speed = 0;
    bool Flag = false;
    std::string Label;
    eng::Vec3 Offset;
    eng::Color4 Tint;
    eng::Ref<eng::Node> Target;
    eng::Ref<Probe> Peer;
    eng::TemplateRef Prefab;
    std::vector<int> Numbers;
    std::vector<eng::Ref<eng::Node>> Items;
    // Not registered as a field, so a file cannot set it; it counts wakes only.
    int awakeCount = 0;
    void Awake() override { ++awakeCount; }
};

class SceneFileTest : public dktest::EngineTest {
protected:
    void SetUp() override { Restart(); }
    // The registry belongs to the engine that Boot sets up, so registration follows each boot. The
    // strings are the JSON keys, and a key outside this list is an error in a scene file.
    void Restart() {
        Boot({dir.Path()});
        E().Components()
            .Register<Probe>("Probe")
            .Field("Count", &Probe::Count)
            .Field("Speed", &Probe::Speed)
            .Field("Flag", &Probe::Flag)
            .Field("Label", &Probe::Label)
            .Field("Offset", &Probe::Offset)
            .Field("Tint", &Probe::Tint)
            .Field("Target", &Probe::Target)
            .Field("Peer", &Probe::Peer)
            .Field("Prefab", &Probe::Prefab)
            .Field("Numbers", &Probe::Numbers)
            .Field("Items", &Probe::Items);
    }
    // Loads a scene and runs the frame in which the load finishes.
    eng::SceneOperation& Load(const std::string& name, eng::LoadMode mode = eng::LoadMode::Single) {
        // Keeping the shared pointer here keeps the returned reference valid. When the vector
        // grows it moves the pointers, not the operations they point to.
        ops.push_back(E().Scenes().LoadScene(name, mode));
        E().Step();
        return *ops.back();
    }
    // Returns the error of loading the given text as a scene, or an empty string if it loads. The
    // same file name is used again and again, so without the restart a cached earlier text could
    // answer for the new one.
    std::string LoadError(const std::string& sceneJson) {
        dir.Write("Scenes/Broken.json", sceneJson);
        Restart(); // drop cached files
        return Load("Broken").error;
    }

    dktest::TempDir dir;
    std::vector<std::shared_ptr<eng::SceneOperation>> ops;
};

// The root and its child carry different labels, so a test can see which of the two a reference or
// an override reached. "Target" is a path within the template, starting below its root.
const char* kButton = R"({ "root": {
  "name": "Button",
  "components": [ { "type": "Probe", "Label": "button", "Target": "Label" } ],
  "children": [ { "name": "Label", "components": [ { "type": "Probe", "Label": "text" } ] } ]
} })";

TEST_F(SceneFileTest, TreeFieldsReferencesAndTemplateInstances) {
    dir.Write("Prefab/UI/Button.json", kButton);
    // References here are paths from the top of the scene, and several name nodes that come later
    // in the file. They can therefore be resolved only once the tree exists. The override is keyed
    // first by the child's path, then by component type, then by field.
    dir.Write("Scenes/Main.json", R"({ "nodes": [
      { "name": "Canvas", "position": [1, 2], "rotation": 90, "scale": [2, 2],
        "components": [ { "type": "Probe", "Count": 3, "Speed": 1.5, "Flag": true, "Offset": [1, 2, 3],
                          "Tint": "#FF000080", "Target": "Canvas/Panel/Ok", "Peer": "Canvas/Panel/Ok/Label",
                          "Prefab": "Prefab/UI/Button", "Numbers": [4, 5], "Items": ["Canvas/Panel", "Canvas"] } ],
        "children": [
          { "name": "Panel", "active": false, "children": [
            { "template": "Prefab/UI/Button", "name": "Ok",
              "overrides": { "Label": { "components": { "Probe": { "Label": "好" } } } } } ] } ] }
    ] })");
    ASSERT_EQ(Load("Main").error, "");
    eng::Scene* scene = E().Scenes().Find("Main");
    ASSERT_NE(scene, nullptr);
    eng::Node& canvas = *scene->FindRoot("Canvas");
    auto& p = canvas.RequireComponent<Probe>();
    EXPECT_EQ(p.Count, 3);
    EXPECT_FLOAT_EQ(p.Speed, 1.5f);
    EXPECT_TRUE(p.Flag);
    EXPECT_EQ(p.Offset, (eng::Vec3{1, 2, 3}));
    // The last two hex digits are alpha: 0x80 is 128 of 255, about 0.502.
    EXPECT_NEAR(p.Tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(p.Prefab.path, "Prefab/UI/Button");
    EXPECT_EQ(p.Numbers, (std::vector<int>{4, 5}));
    ASSERT_EQ(p.Items.size(), 2u);
    // The list keeps the file's order, so the second item is the canvas itself, a reference back
    // to the node that holds the component.
    EXPECT_EQ(p.Items[1].TryGet(), &canvas);
    // The file gives two scale numbers; z stays 1 rather than becoming 0.
    EXPECT_EQ(canvas.LocalScale(), (eng::Vec3{2, 2, 1}));

    eng::Node& ok = canvas.Require("Panel/Ok");
    EXPECT_EQ(p.Target.TryGet(), &ok);
    // A reference to a component is written as the path of its node, and the field's type selects
    // the component there.
    EXPECT_EQ(p.Peer->Label, "好") << "the override reached the instance's child";
    // Inside the template, "Label" meant the instance's own child.
    EXPECT_EQ(ok.RequireComponent<Probe>().Target.TryGet(), &ok.Require("Label"));
    // The inactive panel's components have not woken.
    EXPECT_EQ(ok.RequireComponent<Probe>().awakeCount, 0);
    EXPECT_EQ(p.awakeCount, 1);
}

TEST_F(SceneFileTest, CopiesAreDeepAndRemapReferencesInsideTheCopy) {
    dir.Write("Prefab/UI/Button.json", kButton);
    dir.Write("Scenes/Main.json", R"({ "nodes": [ { "name": "List", "children": [
        { "template": "Prefab/UI/Button", "name": "Item" } ] } ] })");
    ASSERT_EQ(Load("Main").error, "");
    eng::Node& list = *E().Scenes().Find("Main")->FindRoot("List");
    eng::Node& item = list.Child(0);
    // The second argument is the parent, so the copy becomes another child of the list beside the
    // original.
    eng::Node& copy = eng::Instantiate(item, &list);
    ASSERT_EQ(list.ChildCount(), 2u);
    auto& cp = copy.RequireComponent<Probe>();
    EXPECT_EQ(cp.Label, "button");
    EXPECT_EQ(cp.Target.TryGet(), &copy.Require("Label")) << "points into the copy, not the original";
    // The original has already woken once, so a copy that took over its count would show 2 here.
    EXPECT_EQ(cp.awakeCount, 1);

    // Building straight from the template must bind inner references just as a scene load or a
    // copy does.
    eng::Node& fromTemplate = eng::InstantiateTemplate("Prefab/UI/Button", &list);
    EXPECT_EQ(fromTemplate.RequireComponent<Probe>().Target.TryGet(), &fromTemplate.Require("Label"));
}

TEST_F(SceneFileTest, AdditiveLoadsUnloadsAndSingleLoads) {
    dir.Write("Scenes/A.json", R"({ "nodes": [ { "name": "RootA" } ] })");
    dir.Write("Scenes/B.json", R"({ "nodes": [ { "name": "RootB" } ] })");
    auto op = E().Scenes().LoadScene("A");
    EXPECT_FALSE(E().Scenes().IsLoaded("A")) << "loads finish on a later frame";
    E().Step();
    EXPECT_TRUE(op->done);
    Load("B", eng::LoadMode::Additive);
    EXPECT_TRUE(E().Scenes().IsLoaded("A"));
    EXPECT_TRUE(E().Scenes().IsLoaded("B"));
    auto unload = E().Scenes().UnloadScene("B");
    // Unloading is deferred like loading: the scene stays until the next step, so code running in
    // this frame can still use it.
    EXPECT_TRUE(E().Scenes().IsLoaded("B"));
    E().Step();
    EXPECT_TRUE(unload->done);
    EXPECT_FALSE(E().Scenes().IsLoaded("B"));
    // B is brought back so that the single load of A has to remove B and replace the A that is
    // already loaded, leaving exactly one scene.
    Load("B", eng::LoadMode::Additive);
    Load("A");
    ASSERT_EQ(E().Scenes().Loaded().size(), 1u) << "a single load replaces every other scene";
    EXPECT_EQ(E().Scenes().Loaded()[0]->Name(), "A");
}

TEST_F(SceneFileTest, BrokenFilesNameTheFileThePlaceAndTheProblem) {
    // Including itself would recurse without end unless the loader notices the repeated file.
    dir.Write("Prefab/Self.json", R"({ "root": { "template": "Prefab/Self" } })");
    // The mistake is inside a template, so the message has to name both the template file and the
    // scene that includes it.
    dir.Write("Prefab/Bad.json", R"({ "root": { "name": "B", "components": [ { "type": "Probe", "Count": "x" } ] } })");
    struct Case {
        // In the first case the comma in column 27 is legal so far; the brace in column 29 is
        // where the text stops being JSON, so that is the place reported.
        const char* json;
        // Places are JSON Pointers, in which "~" is written "~0" and "/" is written "~1". The key
        // "a/b~c" therefore shows as "a~1b~0c", while the message itself quotes the key as
        // written.
        const char* expected;
    } cases[] = {
        {"{ \"nodes\": [ { \"name\": \"A\", } ] }", "Scenes/Broken.json: line 1, column 29: invalid JSON"},
        {R"({ "nodes": [ { "name": "A", "components": [ { "type": "Nope" } ] } ] })",
         "/nodes/0/components/0/type: unknown component type \"Nope\""},
        {R"({ "nodes": [ { "name": "A", "components": [ { "type": "Probe", "Cuont": 1 } ] } ] })",
         "/nodes/0/components/0/Cuont: Probe has no field \"Cuont\""},
        {R"({ "nodes": [ { "name": "A", "components": [ { "type": "Probe", "Count": "3" } ] } ] })",
         "/nodes/0/components/0/Count: expected an integer, got a string"},
        {R"({ "nodes": [ { "name": "A", "components": [ { "type": "Probe", "Count": 3000000000 } ] } ] })",
         "/nodes/0/components/0/Count: number 3000000000 does not fit in a 32-bit integer"},
        {R"({ "nodes": [ { "name": "A", "components": [ { "type": "Probe", "Target": "A/Missing" } ] } ] })",
         "/nodes/0/components/0/Target: no node \"A/Missing\""},
        {R"({ "nodes": [ { "name": "A", "components": [ { "type": "Probe", "Prefab": "Prefab/None" } ] } ] })",
         "/nodes/0/components/0/Prefab: no template \"Prefab/None\""},
        {R"({ "nodes": [ { "name": "A", "components": [ { "type": "Probe", "Peer": "A/B" } ] },
                         { "name": "B" } ] })", "no node \"A/B\""},
        {R"({ "nodes": [ { "template": "Prefab/Self" } ] })", "Prefab/Self.json: the template includes itself"},
        {R"({ "nodes": [ { "nmae": "A" } ] })", "/nodes/0/nmae: unknown key \"nmae\""},
        {R"({ "nodes": [ { "name": "A", "components": [ { "type": "Probe", "Items": ["A", null] } ] } ] })",
         "Scenes/Broken.json: /nodes/0/components/0/Items/1: null in a list of references"},
        {R"({ "nodes": [ { "name": "A", "children": [ { "template": "Prefab/Bad" } ] } ] })",
         "Prefab/Bad.json: /root/components/0/Count: expected an integer, got a string (included from "
         "Scenes/Broken.json at /nodes/0/children/0)"},
        {R"({ "nodes": [ { "name": "A", "components": [ { "type": "Probe", "a/b~c": 1 } ] } ] })",
         "/nodes/0/components/0/a~1b~0c: Probe has no field \"a/b~c\""},
        {R"({ "nodes": { } })", "/nodes: a scene needs a \"nodes\" array"},
    };
    // LoadError restarts the engine for each case, so one broken file cannot affect the next.
    for (const auto& c : cases) EXPECT_THAT(LoadError(c.json), HasSubstr(c.expected)) << c.json;
    EXPECT_GE(log.Count(eng::LogLevel::Error, "Broken"), 1);
}

// Mod files must not overflow the stack or the memory: each limit names the file and the place.
TEST_F(SceneFileTest, NestingTemplateChainsAndFanOutAreBounded) {
    // Each of the 300 turns wraps the text in one more parent, giving 301 levels against a limit
    // of 256.
    std::string deep = R"({"name": "N"})";
    for (int i = 0; i < 300; ++i) deep = R"({"name": "N", "children": [)" + deep + "]}";
    dir.Write("Prefab/Chain0.json", R"({ "root": { "name": "End" } })");
    // Chain300 includes Chain299 and so on down to Chain0. No file includes itself, so only a
    // limit on depth can stop this one.
    for (int i = 1; i <= 300; ++i)
        dir.Write("Prefab/Chain" + std::to_string(i) + ".json",
                  R"({ "root": { "template": "Prefab/Chain)" + std::to_string(i - 1) + R"(" } })");
    // Each level includes the next twice: 2^20 nodes from 21 small files.
    dir.Write("Prefab/Fan0.json", R"({ "root": { "name": "Leaf" } })");
    // A fan of level n expands to 2^(n+1) - 1 nodes: level 1 gives 3, level 10 gives 2047 and
    // level 20 gives 2097151. The nesting stays shallow, so the depth limit does not catch it and
    // the node limit must.
    for (int i = 1; i <= 20; ++i) {
        const std::string next = "Prefab/Fan" + std::to_string(i - 1);
        dir.Write("Prefab/Fan" + std::to_string(i) + ".json", R"({ "root": { "name": "F", "children": [ { "template": ")" +
                                                                  next + R"(" }, { "template": ")" + next + R"(" } ] } })");
    }
    struct Case {
        // Scenes appear twice in the table so that two parts of one message, the place and the
        // reason, are each matched.
        std::string scene, says;
    } cases[] = {
        {R"({ "nodes": [ )" + deep + " ] }", "Scenes/Broken.json: /nodes/0" + std::string() + "/children/0"},
        {R"({ "nodes": [ )" + deep + " ] }", "nodes nest deeper than 256 levels"},
        {R"({ "nodes": [ { "template": "Prefab/Chain300" } ] })", "deeper than 256"},
        {R"({ "nodes": [ { "template": "Prefab/Chain300" } ] })", "(included from Prefab/Chain"},
        {R"({ "nodes": [ { "template": "Prefab/Fan20" } ] })", "the scene expands to more than 200000 nodes"},
        {R"({ "nodes": [ { "template": "Prefab/Fan20" } ] })", "Prefab/Fan"},
    };
    for (const auto& c : cases) EXPECT_THAT(LoadError(c.scene), HasSubstr(c.says)) << c.says;
    // The limits are per build: a scene under them still loads after one that passed them.
    EXPECT_EQ(LoadError(R"({ "nodes": [ { "template": "Prefab/Fan10" } ] })"), "");
}

TEST_F(SceneFileTest, AwaitingAFailedLoadRaisesItsError) {
    auto op = E().Scenes().LoadScene("Missing");
    eng::Task<void> flow = eng::Await(op);
    // Neither the load nor the waiting flow moves on until frames run.
    E().RunFrames(2);
    ASSERT_TRUE(flow.IsDone());
    // The failure is kept in the task and raised here, where the result is asked for, rather than
    // out of the frame loop.
    EXPECT_THROW(flow.Result(), eng::EngineError);
}

} // namespace
