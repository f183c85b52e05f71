// Every control a player can touch on the shipped screens takes a finger's tap
// over at least 38 x 38 canvas units (7 mm on a 6.5-inch 2400x1080 phone), even
// where its art is drawn smaller, and no neighbour takes that area from it.
// The screens are walked as a player opens them: the kitchen's guests, dishes,
// recipe and bag (two pages), the map, and a fight with its skills, bag, undo
// and result panel. The table of sizes in docs/interface.md is the one this
// test measures: DK_UPDATE_DOCS=1 writes it there.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <tuple>

#include "app/NodePath.h"
#include "battle/ZMgrBattle.h"
#include "engine/render/Camera.h"
#include "engine/io/Assets.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "gameui/battle/ZUIWinBattle.h"
#include "gameui/common/ZUIWinSettings.h"
#include "ShippedScreens.h"

namespace {

constexpr int kPixelsPerUnit = 2; // a 1280x720 screen for the 640x360 canvas
constexpr float kAimedTarget = 48;  // 9 mm on the phone (3 px a unit, 16 px a mm), where the layout has room

struct Control {
    std::string screen, path;
    float width, height; // drawn, canvas units
    bool reached;        // every point of the 38 x 38 area around the centre hits it
};

bool IsControl(const eng::Node& n) {
    return n.GetComponent<eng::Selectable>() || n.GetComponent<eng::EventTrigger>();
}

bool Within(const eng::Node* hit, const eng::Node& control) {
    for (; hit; hit = hit->Parent())
        if (hit == &control) return true;
    return false;
}

class TouchTargetsTest : public dktest::ShippedScreensTest {
protected:
    void SetUp() override { BootGame({640 * kPixelsPerUnit, 360 * kPixelsPerUnit}); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) E().Step();
    }
    void Tap(const std::string& path) {
        E().UiEvents().QueueTap(eng::ClickPointOf(eng::ResolveNodePath(path, E().Scenes(), E().Components())));
        Frames(30);
    }
    void TapCell(int x, int y) {
        ASSERT_NE(ZMgrBattle::Ins, nullptr);
        const eng::Vec3 p = eng::Camera::Main()->WorldToScreenPoint(ZMgrBattle::Ins->CellCenter({x, y, 0}, false));
        E().UiEvents().QueueTap({p.x, p.y});
        Settle();
    }
    // The controls shown now, measured where the pointer finds them; a control
    // seen before on the same screen keeps its first entry.
    void Measure(const std::string& screen, std::vector<Control>& out) {
        Frames(30); // fades done
        for (eng::Node* n : LoadedNodes()) {
            if (!n->ActiveInHierarchy()) continue;
            if (!IsControl(*n) || !n->GetComponent<eng::RectTransform>()) continue;
            const eng::RectTransform& rect = *n->GetComponent<eng::RectTransform>();
            const eng::Vec2 size = rect.Frame().rect.Size();
            const float sx = std::abs(rect.Frame().scale.x), sy = std::abs(rect.Frame().scale.y);
            if (size.x * sx >= 600 && size.y * sy >= 300) continue; // a backdrop that closes a panel
            eng::Vec2 centre;
            try {
                centre = eng::ClickPointOf(*n);
            } catch (const std::exception&) {
                continue; // off the screen (a list page not shown)
            }
            eng::RaycastHit hit;
            if (!E().UiEvents().Raycast(centre, hit) || !Within(hit.node, *n)) continue; // covered: not shown
            // A big control (the map's backdrop that drops a choice) may lie under smaller ones.
            const bool backdrop = size.x * sx >= 2 * dk::kMinTouchTarget && size.y * sy >= 2 * dk::kMinTouchTarget;
            bool reached = true;
            const float r = (dk::kMinTouchTarget / 2 - 0.5f) * kPixelsPerUnit;
            for (eng::Vec2 d : {eng::Vec2{-r, -r}, {r, -r}, {-r, r}, {r, r}, {-r, 0}, {r, 0}, {0, -r}, {0, r}}) {
                eng::RaycastHit at;
                if (backdrop) break;
                reached = reached && E().UiEvents().Raycast({centre.x + d.x, centre.y + d.y}, at) && Within(at.node, *n);
            }
            const bool known = std::any_of(out.begin(), out.end(),
                                           [&](const Control& c) { return c.screen == screen && c.path == n->Path(); });
            if (!known) out.push_back({screen, n->Path(), size.x * sx, size.y * sy, reached});
        }
    }
};

std::string Table(std::vector<Control> controls) {
    std::sort(controls.begin(), controls.end(),
              [](const Control& a, const Control& b) { return std::tie(a.screen, a.path) < std::tie(b.screen, b.path); });
    std::ostringstream t;
    t << std::fixed << std::setprecision(0);
    t << "| screen | control | drawn (units) | drawn on the phone (mm) | takes taps over | 9 mm |\n"
         "|---|---|---|---|---|---|\n";
    for (const Control& c : controls) {
        const float hw = std::max(c.width, dk::kMinTouchTarget), hh = std::max(c.height, dk::kMinTouchTarget);
        t << "| " << c.screen << " | `" << c.path << "` | " << c.width << " x " << c.height << " | " << std::setprecision(1)
          << c.width * 3 / 16 << " x " << c.height * 3 / 16 << std::setprecision(0) << " | " << hw << " x " << hh << " | "
          << (std::min(hw, hh) >= kAimedTarget ? "yes" : "—") << " |\n";
    }
    return t.str();
}

TEST_F(TouchTargetsTest, EveryShownControlTakesAFingersTap) {
    std::vector<Control> controls;
    E().Scenes().LoadScene("Title");
    Settle();
    Measure("title", controls);
    ZMgrUI::Ins->WinShow<ZUIWinSettings>();
    Settle();
    Measure("settings", controls);
    E().Scenes().LoadScene("Cook");
    Settle();
    Measure("kitchen", controls); // the guests
    Tap("ZUIWinCook.CGroupListGuest/#0");
    Measure("kitchen", controls);
    Tap("ZUIWinCook.CGroupInfoGuest/BtnAccept");
    Settle();
    ZDataPersist& persist = *ZMgrData::Ins->Persist;
    persist.DishList = {{610001, 1}};
    for (int i = 0; i < 20; ++i) persist.ItemsInBag.push_back({500001 + i % 8, 1}); // two pages
    Tap("Canvas/Windows/WinCook/ObjList/Tags/BtnTagItem");
    Settle();
    Tap("ZUIWinCook.CGroupListItem/#0");
    Measure("kitchen", controls); // the bag's first page and an item
    Tap("Canvas/Windows/WinCook/ObjList/PageNum/BtnRight");
    Settle();
    Measure("kitchen", controls);
    Tap("Canvas/Windows/WinCook/ObjList/Tags/BtnTagDish");
    Settle();
    Tap("ZUIWinCook.CGroupListDish/#0");
    Measure("kitchen", controls); // the dishes and a recipe
    E().Scenes().LoadScene("BattleBase");
    Settle();
    Measure("map", controls);

    auto level = E().Scenes().LoadScene("100001", eng::LoadMode::Additive); // as the map enters a fight
    Settle();
    ASSERT_TRUE(level->done && level->error.empty()) << level->error;
    ZMgrData::Ins->Persist->ItemsInBag = {{500001, 2}, {500002, 1}};
    TapCell(1, 4); // the archer: her skills
    Measure("battle", controls);
    TapCell(5, 4); // moved: the undo
    auto* battle = static_cast<ZUIWinBattle*>(ZMgrUI::Ins->Find("ZUIWinBattle"));
    ASSERT_NE(battle, nullptr);
    battle->TogglePanelBag(true);
    Measure("battle", controls);
    battle->StartTask(battle->BattleOver());
    Settle();
    Measure("battle", controls); // the result panel
    for (const char* shown : {"WinCook/Cook/Cutboard/Place0", "WinCook/ObjList/ListItem/Item17", "WinCook/ObjList/ListDish/Dish0",
                              "WinCook/ObjList/InfoDish/List/", "PageNum/BtnLeft", "BattleFace/BtnRevert",
                              "Actions/Skills/List/", "Actions/Bag/List/", "BtnBackToWorld", "BattleFace/BtnEnd"})
        EXPECT_TRUE(std::any_of(controls.begin(), controls.end(),
                                [&](const Control& c) { return c.path.find(shown) != std::string::npos; }))
            << shown << " was not measured";
    for (const Control& c : controls) EXPECT_TRUE(c.reached) << c.screen << ": " << c.path << " (" << c.width << " x " << c.height << ")";

    const std::string table = Table(controls);
    const std::string doc = std::string(DK_SOURCE_ASSET_DIR) + "/../docs/interface.md";
    std::string text = eng::ReadTextFile(doc);
    const std::string begin = "<!-- control sizes: begin -->\n", end = "<!-- control sizes: end -->";
    const auto from = text.find(begin);
    auto to = text.find(end);
    ASSERT_NE(from, std::string::npos) << doc << " has no control table";
    ASSERT_NE(to, std::string::npos) << doc;
    if (std::getenv("DK_UPDATE_DOCS")) {
        text.replace(from + begin.size(), to - from - begin.size(), table);
        std::ofstream(doc) << text;
        to = text.find(end);
    }
    EXPECT_EQ(text.substr(from + begin.size(), to - from - begin.size()), table)
        << doc << " is out of date: run test_app with DK_UPDATE_DOCS=1";
}

} // namespace
