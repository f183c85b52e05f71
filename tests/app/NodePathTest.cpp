// Script paths to nodes: by window class, by a class's reference field, by
// root name, with child steps; and the errors that name what failed.
#include <gmock/gmock.h>

#include "engine/Errors.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/serial/ComponentRegistry.h"
#include "app/NodePath.h"
#include "support/UiFixture.h"

namespace {

// A window with one field for each outcome of a reference lookup: BtnOk is set to a node, Unset
// stays empty, and Speed is not a reference at all.
struct TestWindow : eng::Component {
    eng::Ref<eng::Node> BtnOk;
    eng::Ref<eng::Node> Unset;
    float Speed = 1;
};

// Builds Canvas/WinShop with the children List and Ok, and three slots under List. Resolve and
// ErrorOf turn the two outcomes of a lookup into strings, so the tests can compare plain text.
class NodePathTest : public dktest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The field names given here are what paths such as TestWindow.BtnOk are matched against,
        // and their order is the order in which the error for an unknown field lists them.
        E().Components().Register<TestWindow>("TestWindow").Field("BtnOk", &TestWindow::BtnOk).Field("Unset", &TestWindow::Unset).Field("Speed", &TestWindow::Speed);
        eng::Node& win = root->CreateChild("WinShop");
        win.SetActive(false); // a hidden window still resolves
        auto& w = win.AddComponent<TestWindow>();
        // The component is added through its C++ type, so its registered name is set by hand to
        // agree with the name used above.
        w.SetTypeName("TestWindow");
        eng::Node& list = win.CreateChild("List");
        for (int i = 0; i < 3; ++i) list.CreateChild("Slot" + std::to_string(i));
        // The reference points at a child named Ok while the field is named BtnOk, so a lookup
        // that confused field names with node names would fail.
        w.BtnOk = eng::Ref<eng::Node>(&win.CreateChild("Ok"));
    }
    // Returns the full path of the node found, which tells apart nodes that would look alike by
    // name alone.
    std::string Resolve(const std::string& path) {
        return eng::ResolveNodePath(path, E().Scenes(), E().Components()).Path();
    }
    // Catches MissingNodeError alone. Another kind of exception escapes and fails the test, and a
    // path that resolves gives "no error", which matches none of the expected texts.
    std::string ErrorOf(const std::string& path) {
        try {
            Resolve(path);
        } catch (const eng::MissingNodeError& e) {
            return e.what();
        }
        return "no error";
    }
};

// The first segment is tried as a component type, as type and field, and as a root name. In
// TestWindow/List/#2 the type leads to WinShop, List is a child by name, and #2 counts from zero,
// so the result is Slot2.
TEST_F(NodePathTest, ResolvesEveryKindOfFirstSegment) {
    EXPECT_EQ(Resolve("TestWindow"), "Canvas/WinShop");
    EXPECT_EQ(Resolve("TestWindow.BtnOk"), "Canvas/WinShop/Ok");
    EXPECT_EQ(Resolve("TestWindow/List/#2"), "Canvas/WinShop/List/Slot2");
    EXPECT_EQ(Resolve("Canvas/WinShop/List/Slot0"), "Canvas/WinShop/List/Slot0");
    EXPECT_EQ(Resolve("Canvas"), "Canvas");
}

TEST_F(NodePathTest, FailuresNameThePathAndTheStepThatFailed) {
    struct Case {
        const char* path;
        const char* says;
    };
    // The cases stop at different stages: the first segment, the field, or a later step. #3 is the
    // first index out of range, as three children have the indices 0 to 2. Doubled and trailing
    // slashes are errors rather than being skipped.
    for (const Case& c : {Case{"Nowhere/Ok", "no component Nowhere and no root node \"Nowhere\""},
                          Case{"TestWindow.BtnCancel", "TestWindow has no field \"BtnCancel\" (fields: BtnOk, Unset, Speed)"},
                          Case{"TestWindow.Speed", "TestWindow.Speed is a float, not a node reference"},
                          Case{"TestWindow.Unset", "TestWindow.Unset refers to nothing"},
                          Case{"Nowhere.Field", "\"Nowhere\" is not a component type"},
                          Case{"TestWindow/List/#3", "\"TestWindow/List\" has no child \"#3\" (it has 3 children)"},
                          Case{"Canvas//List", "empty step after \"Canvas\""},
                          Case{"Canvas/WinShop/", "the path ends with \"/\""}}) {
        const std::string message = ErrorOf(c.path);
        // The message must quote the path as it was written, besides the reason for the step that
        // failed.
        EXPECT_THAT(message, testing::HasSubstr(std::string("no node \"") + c.path + "\"")) << c.path;
        EXPECT_THAT(message, testing::HasSubstr(c.says)) << c.path;
    }
}

// The button is first shown to be clickable, so its refusal at the end can come from nothing but
// being deactivated.
TEST_F(NodePathTest, AClickAimsAtTheRectCentreAndRefusesWhatCannotBeClicked) {
    eng::Node& button = Rect("Button", {100, -50}, {40, 20});
    EXPECT_EQ(eng::ClickPointOf(button), Screen({100, -50}));
    // Turns a refusal into its message. A node that is accepted gives "clicked", which contains
    // none of the expected reasons.
    auto refusal = [](eng::Node& n) {
        try {
            eng::ClickPointOf(n);
        } catch (const eng::EngineError& e) {
            return std::string(e.what());
        }
        return std::string("clicked");
    };
    // List was made with CreateChild rather than Rect. It also sits under the hidden WinShop, yet
    // the reason expected is the kind of node and not its inactivity.
    EXPECT_THAT(refusal(*root->FindChild("WinShop")->FindChild("List")), testing::HasSubstr("not an interface node"));
    Rect("Far", {1000, 0}, {10, 10});
    EXPECT_THAT(refusal(*root->FindChild("Far")), testing::HasSubstr("off the screen"));
    button.SetActive(false);
    EXPECT_THAT(refusal(button), testing::HasSubstr("inactive"));
}

} // namespace
