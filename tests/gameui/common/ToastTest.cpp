// The scene's toast: a line that shows, is replaced by the next one, fades on
// its own without catching the pointer; the next scene's toast takes over.
#include <gmock/gmock.h>

#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/FrameworkComponents.h"
#include "gamecore/CoreComponents.h"
#include "gameui/common/CommonComponents.h"
#include "gameui/common/Toast.h"
#include "support/EngineFixture.h"

namespace {

class ToastTest : public dktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dk::RegisterCoreComponents(E().Components());
        dk::RegisterFrameworkComponents(E().Components(), E().Behaviours());
        dk::RegisterCommonComponents(E().Components());
        E().Scenes().LoadScene("Title");
        E().RunSeconds(0.5);
    }
};

TEST_F(ToastTest, ALineShowsIsReplacedAndFadesWithoutCatchingThePointer) {
    Toast* toast = Toast::Live();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->Showing(), "");
    Toast::Show("钱不够");
    E().RunSeconds(1.0);
    EXPECT_EQ(toast->Showing(), "钱不够");
    EXPECT_FALSE(toast->CGroupLine->BlocksPointer());
    Toast::Show("砧板已满"); // replaces the line and starts its time again
    E().RunSeconds(1.5);
    EXPECT_EQ(toast->Showing(), "砧板已满");
    E().RunSeconds(1.0);
    EXPECT_EQ(toast->Showing(), "") << "faded after its hold";
    EXPECT_FALSE(toast->CGroupLine->GetNode().ActiveSelf());
}

TEST_F(ToastTest, TheNextScenesToastTakesOver) {
    Toast::Show("钱不够");
    E().Scenes().LoadScene("Title"); // the scene again, with a toast of its own
    E().RunSeconds(0.5);
    Toast* next = Toast::Live();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Showing(), "") << "the old scene's line went with it";
    Toast::Show("还不能上菜", "");
    E().Step();
    EXPECT_EQ(next->Showing(), "还不能上菜");
}

} // namespace
