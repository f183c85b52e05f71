// The kitchen window's wiring and its set-up for each mode.
#include "gameui/kitchen/ZUIWinCook.h"

#include <string>
#include <tuple>

#include "gamecore/ZMgrData.h"
#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/ZHelperFades.h"
#include "framework/ZMgrAudio.h"
#include "framework/ui/LoadingExtra.h"
#include "framework/ui/ZMgrUI.h"
#include "gameui/kitchen/KitchenNodes.h"
#include "kitchen/KitchenStock.h"

using kitchen::Child;
using kitchen::ChildComponent;
using kitchen::PlaySound;

namespace {

// Init may run again: every control first drops what an earlier Init added.
template <class F>
void OnClick(eng::Button& button, F action) {
    button.OnClick().RemoveAllListeners();
    button.OnClick().AddListener(std::move(action));
}

// A tap, or Enter while the keys select the button.
template <class F>
void OnClick(eng::EventTrigger& trigger, F action) {
    // Only these two kinds are removed, so entries of other kinds on the same trigger stay.
    for (auto kind : {eng::PointerEventKind::Click, eng::PointerEventKind::Submit}) {
        trigger.Remove(kind);
        // The action is copied, not moved: the loop builds two entries from it, and a move on the
        // Click pass would leave nothing for Submit.
        trigger.Add(ZHelper::EventEntry(kind, [action](const eng::PointerEventData&) { action(); }));
    }
}

} // namespace

// Init only attaches handlers and reads no game data, because the tables may still be loading.
// Whatever depends on them waits for SetUp, which Show starts.
void ZUIWinCook::Init() {
    eng::Ref<ZUIWinCook> self(this);
    // Every handler goes through the window's handle: a click after the scene went does nothing.
    auto with = [self](auto f) {
        return [self, f] {
            if (ZUIWinCook* w = self.TryGet()) f(*w);
        };
    };
    eng::Node& root = GetNode();

    OnClick(*BtnSettings, with([](ZUIWinCook&) {
        PlaySound("click");
        ZMgrUI::Ins->WinShow("ZUIWinSettings");
    }));
    // TagChange takes the view to leave first and the view to show second. The two tag buttons
    // pass the same pair in opposite order.
    OnClick(*BtnTagDish, with([](ZUIWinCook& w) {
        PlaySound("click");
        w.StartTask(w.TagChange(w.CGroupListItem.TryGet(), w.CGroupListDish.TryGet()));
    }));
    OnClick(*BtnTagItem, with([](ZUIWinCook& w) {
        PlaySound("click");
        w.StartTask(w.TagChange(w.CGroupListDish.TryGet(), w.CGroupListItem.TryGet()));
    }));

    eng::Node& guests = CGroupListGuest->GetNode();
    // The last child is left out, as in ShowGuest: with four children the cards are 0, 1 and 2.
    // Writing the test as i + 1 < count also keeps an empty list from wrapping the unsigned count.
    for (std::size_t i = 0; i + 1 < guests.ChildCount(); ++i) {
        // The card gets a handle of its own, so the handler checks it separately from the window
        // and does nothing once the node is gone.
        eng::Ref<eng::Node> card(&guests.Child(i));
        OnClick(guests.Child(i).RequireComponent<eng::Button>(), with([card](ZUIWinCook& w) {
            if (eng::Node* c = card.TryGet()) w.SelectGuest(*c);
        }));
    }
    OnClick(ChildComponent<eng::Button>(CGroupInfoGuest->GetNode(), "BtnAccept"), with([](ZUIWinCook& w) {
        PlaySound("click");
        w.StartTask(w.StartServe());
    }));

    eng::Node& pager = CGroupPageNum->GetNode();
    OnClick(ChildComponent<eng::Button>(pager, "BtnLeft"), with([](ZUIWinCook& w) { w.PageStep(-1); }));
    OnClick(ChildComponent<eng::Button>(pager, "BtnRight"), with([](ZUIWinCook& w) { w.PageStep(+1); }));

    // The wheel over a slot turns the page the way the shown arrow would; the
    // mouse resting on one shows what it is (a finger's tap chooses it instead).
    for (const auto& [list, slots, dish] : {std::tuple{CGroupListDish.TryGet(), kitchen::kDishesPerPage, true},
                                            std::tuple{CGroupListItem.TryGet(), kitchen::kItemsPerPage, false}})
        for (int i = 0; i < slots; ++i) {
            // Slot i is child i of the list, so the slots must stay the first children, in page
            // order. Any other child belongs behind them.
            auto& trigger = list->GetNode().Child(static_cast<std::size_t>(i)).RequireComponent<eng::EventTrigger>();
            // Clear empties the whole trigger, which is fine here: choosing a slot goes through
            // the Button on the same node, wired further down.
            trigger.Clear();
            trigger.Add(eng::PointerEventKind::Scroll, [self](const eng::PointerEventData& e) {
                if (ZUIWinCook* w = self.TryGet()) w->WheelPage(e.scrollDelta.y);
            });
            // The init-capture gives the lambda its own copy of the structured binding, which is
            // gone once the loop ends.
            trigger.Add(eng::PointerEventKind::Enter, [self, dish = dish, i](const eng::PointerEventData& e) {
                if (ZUIWinCook* w = self.TryGet(); w && !e.touch) w->PreviewSlot(dish, i);
            });
            trigger.Add(eng::PointerEventKind::Exit, [self](const eng::PointerEventData& e) {
                if (ZUIWinCook* w = self.TryGet(); w && !e.touch) w->EndPreview();
            });
        }

    eng::Node& dishes = CGroupListDish->GetNode();
    // s is a place on the page, not an index into the dish list. The handlers are wired once and
    // stay the same whichever page is shown.
    for (int s = 0; s < kitchen::kDishesPerPage; ++s)
        OnClick(dishes.Child(static_cast<std::size_t>(s)).RequireComponent<eng::Button>(),
                with([s](ZUIWinCook& w) { w.SelectDish(s); }));
    eng::Node& items = CGroupListItem->GetNode();
    for (int s = 0; s < kitchen::kItemsPerPage; ++s)
        OnClick(items.Child(static_cast<std::size_t>(s)).RequireComponent<eng::Button>(),
                with([s](ZUIWinCook& w) { w.SelectItem(s); }));

    eng::Node& board = RTransCutboard->GetNode();
    for (std::size_t j = 0; j < board.ChildCount(); ++j) {
        const int place = static_cast<int>(j);
        OnClick(board.Child(j).RequireComponent<eng::Button>(), with([place](ZUIWinCook& w) {
            PlaySound("cancel");
            // CutboardRemove leaves the information panel alone, so the tap refreshes it
            // afterwards. AutoFill uses the same split to take back several places and refresh
            // once.
            w.CutboardRemove(place);
            w.ShowInfo();
        }));
    }

    eng::Node& infoDish = CGroupInfoDish->GetNode();
    eng::Node& rows = Child(infoDish, "List");
    for (std::size_t i = 0; i < rows.ChildCount(); ++i) {
        const int row = static_cast<int>(i);
        // No click sound here: BuyIngredient plays the money sound itself, and only when the
        // purchase goes through.
        OnClick(rows.Child(i).RequireComponent<eng::Button>(), with([row](ZUIWinCook& w) { w.BuyIngredient(row); }));
    }
    OnClick(ChildComponent<eng::Button>(infoDish, "Head"), with([](ZUIWinCook& w) { w.StartTask(w.AutoFill()); }));
    OnClick(ChildComponent<eng::Button>(infoDish, "BtnDrop"), with([](ZUIWinCook& w) { w.DropSelected(); }));
    eng::Node& infoItem = CGroupInfoItem->GetNode();
    OnClick(ChildComponent<eng::Button>(infoItem, "Head"), with([](ZUIWinCook& w) { w.PutSelectedOnBoard(); }));
    OnClick(ChildComponent<eng::Button>(infoItem, "BtnSell"), with([](ZUIWinCook& w) { w.SellSelected(); }));

    OnClick(*BtnCook, with([](ZUIWinCook& w) {
        PlaySound("click");
        w.StartTask(w.CookStart());
    }));
    OnClick(*BtnServe, with([](ZUIWinCook& w) {
        PlaySound("click");
        w.ServeDish();
    }));
    OnClick(ChildComponent<eng::Button>(root, "BlurClose"), with([](ZUIWinCook&) {
        PlaySound("cancel");
        ZMgrUI::Ins->WinHide<ZUIWinCook>();
    }));
}

// The first call sets the window up, at once or after the tables arrive; later calls only refresh
// an open bag view outside the kitchen. The base Show runs in every case, so with late tables the
// window is already showing while SetUpOnceLoaded waits.
void ZUIWinCook::Show(std::function<void()> cb) {
    if (!setUp_) {
        // Set before the work starts, not after it, so that another Show during the wait for the
        // tables does not start a second set-up.
        setUp_ = true;
        if (ZMgrData::Ins->Config) SetUp();
        else StartTask(SetUpOnceLoaded());
    } else if (CGroupListItem->GetNode().ActiveSelf() && !eng::Engine::Current().Scenes().IsLoaded("Cook")) {
        RefreshBagView();
    }
    ZUIWin::Show(std::move(cb));
}

// The bag view shown again after a battle: the drops went in meanwhile, and the merge
// may have removed emptied stacks, so the page and the selection are checked again.
void ZUIWinCook::RefreshBagView() {
    ZDataTemp& temp = *ZMgrData::Ins->Temp;
    // The page and the selection are put right before the list and the panel are redrawn, since
    // both draw from them.
    kitchen::ClampPage(temp.ListPage, temp.ListIndex, ZMgrData::Ins->Persist->ItemsInBag.size(), kitchen::kItemsPerPage);
    RefreshListItem();
    ShowInfo();
    // -1 stands for nothing chosen, so the marker must not stay on a slot.
    if (temp.ListIndex == -1) Child(CGroupListItem->GetNode(), "Sel").SetActive(false);
}

eng::Task<void> ZUIWinCook::SetUpOnceLoaded() {
    // A scene started on its own shows before the tables have loaded; nothing may be clicked meanwhile.
    auto block = ZMgrUI::Ins->HoldBlock();
    co_await eng::WaitUntil([] { return ZMgrData::Ins && ZMgrData::Ins->Config; });
    // The block is still held here; it goes with the coroutine's local once the set-up has
    // finished.
    SetUp();
}

// Brings both modes to the same blank start, then hands over to one of them. Everything hidden
// here stays hidden until the chosen mode shows it, so a new panel should be added to this list
// too.
void ZUIWinCook::SetUp() {
    ImgDishInSoup->GetNode().SetActive(false);
    // The bar waits at y 60 until StartServe slides it to y 0.
    RTransGuestBar->SetAnchoredPosition({-100, 60});
    WriteMoney();

    for (auto* group : {CGroupInfoDish.TryGet(), CGroupInfoItem.TryGet(), CGroupInfoGuest.TryGet(),
                        CGroupListDish.TryGet(), CGroupListItem.TryGet(), CGroupListGuest.TryGet(),
                        CGroupPageNum.TryGet()})
        group->GetNode().SetActive(false);
    TxtInfoEmpty->GetNode().SetActive(false);
    if (eng::CanvasGroup* hintPanel = InfoHintPanel()) hintPanel->GetNode().SetActive(false);
    eng::Node& board = RTransCutboard->GetNode();
    // Child 0 of each place is its icon. CookStart takes an active icon for an ingredient to throw
    // into the wok, so none may be left on from the scene.
    for (std::size_t j = 0; j < board.ChildCount(); ++j) board.Child(j).Child(0).SetActive(false);

    if (eng::Engine::Current().Scenes().IsLoaded("Cook")) SetUpKitchen();
    else SetUpBag();
}

// Both ways through end in BeginGuestChoice: through the overlay it is the last callback, after
// the sky change and the hiding; without one it is called directly.
void ZUIWinCook::SetUpKitchen() {
    ZMgrData::Ins->ArriveInKitchen();
    if (eng::Label* day = TxtDay.TryGet()) day->SetText("第" + std::to_string(ZMgrData::Ins->Persist->Day) + "天");
    if (ZMgrAudio::Ins) ZMgrAudio::Ins->BGMPlay("cook");
    ZMgrUI& ui = *ZMgrUI::Ins;
    eng::CanvasGroup* overlay = ui.CGroupLoading.TryGet();
    if (overlay && overlay->GetNode().ActiveSelf()) {
        // Arrived through the overlay: the sky turns to day behind it first.
        eng::Ref<ZUIWinCook> self(this);
        overlay->GetNode().RequireComponent<LoadingExtra>().ChangeSky([self] {
            ZMgrUI::Ins->HideLoading([self] {
                if (ZUIWinCook* w = self.TryGet()) w->BeginGuestChoice();
            });
        });
        // Without this return the guest cards would start under the overlay and then a second time
        // when it has gone.
        return;
    }
    // No sky change runs on this path, so the day flag is set directly.
    ZMgrData::Ins->Temp->IsDay = true;
    BeginGuestChoice();
}

void ZUIWinCook::BeginGuestChoice() {
    ChildComponent<eng::RectTransform>(GetNode(), "ObjList").SetAnchoredPosition({-100, -24});
    ShowGuest();
}

// The bag view is the kitchen window with the kitchen parts switched off and the close area
// switched on; the list moves to where this mode wants it.
void ZUIWinCook::SetUpBag() {
    eng::Node& root = GetNode();
    eng::Node& list = Child(root, "ObjList");
    list.RequireComponent<eng::RectTransform>().SetAnchoredPosition({5, 20});
    Child(list, "Tags").SetActive(false);
    Child(root, "Cook").SetActive(false);
    Child(root, "GuestBar").SetActive(false);
    Child(root, "UnderGround").SetActive(false);
    Child(root, "BlurClose").SetActive(true);
    // The battle window shows the money and its own settings button under this bar.
    Child(root, "Top").SetActive(false);
    // No cutting board here: its hint on the item panel would mislead.
    Child(CGroupInfoItem->GetNode(), "Hint").SetActive(false);
    // SetUp has already hidden the dish list; it is passed as the view being left.
    StartTask(TagChange(CGroupListDish.TryGet(), CGroupListItem.TryGet()));
}

// Only the sign of the roll counts: -1 and -3 both turn one page forward.
void ZUIWinCook::WheelPage(float notches) {
    if (notches == 0) return;
    // Rolled toward the player: the next page, as the right arrow turns it.
    const int delta = notches < 0 ? +1 : -1;
    eng::Node& arrow = Child(CGroupPageNum->GetNode(), delta > 0 ? "BtnRight" : "BtnLeft");
    const auto& button = arrow.RequireComponent<eng::Button>();
    // The wheel obeys the same limits as a tap on the arrow. A pager that is still fading counts
    // as unavailable, so rolls during the fade are dropped.
    if (!arrow.ActiveInHierarchy() || !button.IsInteractable() || CGroupPageNum->Alpha() < 1) return;
    PageStep(delta);
}

// Expects that the arrow for this direction is usable: StepPage is given the page and the step but
// not the length of the list.
void ZUIWinCook::PageStep(int delta) {
    PlaySound("click");
    ZDataTemp& temp = *ZMgrData::Ins->Temp;
    temp.ListPage = kitchen::StepPage(temp.ListPage, delta);
    // ListType 0 is the dish list, any other value the item list.
    StartTask(temp.ListType != 0 ? PageChangeItem(false) : PageChangeDish(false));
}

// The label does not follow the value by itself, so code that changes Money calls this afterwards,
// as BuyIngredient does.
void ZUIWinCook::WriteMoney() { TxtMoney->SetText(std::to_string(ZMgrData::Ins->Persist->Money)); }
