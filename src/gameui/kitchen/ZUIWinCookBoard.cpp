// The kitchen window's cutting board: placing and taking back ingredients,
// buying missing ones, filling the board from a recipe, and cooking.
#include <algorithm>
#include <array>
#include <string>

#include "config/ContentIDs.h"
#include "gamecore/ZMgrData.h"
#include "engine/scene/Node.h"
#include "engine/task/Scheduler.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/ZHelperFades.h"
#include "framework/ui/ZMgrUI.h"
#include "kitchen/KitchenDishes.h"
#include "kitchen/KitchenMoney.h"
#include "gameui/common/Toast.h"
#include "kitchen/KitchenRefusals.h"
#include "gameui/kitchen/KitchenNodes.h"
#include "kitchen/KitchenStock.h"
#include "kitchen/RecipeRule.h"
#include "gameui/kitchen/ZUIWinCook.h"

using kitchen::AtlasSprite;
using kitchen::Child;
using kitchen::PlaySound;
using kitchen::TD;

namespace {

// Full alpha matters as much as the colour: the fades leave graphics at alpha 0, and setting this
// makes them visible again.
constexpr eng::Color4 kWhite{1, 1, 1, 1};

// Each place on the board keeps still and takes the taps; its child 0 is the icon that slides,
// fades and is hidden.
eng::Image& PlaceIcon(const eng::RectTransform& board, std::size_t place) {
    return board.GetNode().Child(place).Child(0).RequireComponent<eng::Image>();
}

} // namespace

// Changes the stock first, then the list and the panel, and last starts the icon's slide. The
// slide is returned so that a caller can delay or await it; a refusal returns an invalid handle,
// which AutoFill takes as its sign to stop.
eng::TweenHandle ZUIWinCook::CutboardAdd(std::int32_t itemID, eng::Vec3 fromPos) {
    ZDataPersist& persist = *ZMgrData::Ins->Persist;
    const auto added = kitchen::AddToBoard(persist.ItemsOnCutboard, persist.ItemsInBag, itemID);
    if (!added) {
        Toast::Show(kitchen::BoardAddRefusal(persist.ItemsOnCutboard, persist.ItemsInBag, itemID));
        return {};
    }
    if (CGroupListItem->GetNode().ActiveSelf()) {
        // When the stack is kept as an emptied one, the selection is dropped. This comes before
        // RefreshListItem and ShowInfo, so that neither draws from the old selection.
        if (kitchen::KeepEmptiedStackInPlace(persist.ItemsInBag, added->stack)) {
            ZMgrData::Ins->Temp->ListIndex = -1;
            Child(CGroupListItem->GetNode(), "Sel").SetActive(false);
        }
        RefreshListItem();
    }
    if (CGroupInfoItem->GetNode().ActiveSelf() || CGroupInfoDish->GetNode().ActiveSelf()) ShowInfo();

    eng::Image& icon = PlaceIcon(*RTransCutboard, added->place);
    // A fade-out begun by CutboardRemove may still be running on this icon and would fade the new
    // ingredient away.
    eng::Tweens().KillByTarget(icon);
    icon.SetSprite(&AtlasSprite(ZMgrData::Ins->Config->TbItems()[itemID].Icon));
    icon.SetColor(kWhite);
    icon.GetNode().SetActive(true);
    // The icon jumps to the starting point and slides home from there. Home is anchored {0, 0},
    // because the icon is a child of its place.
    kitchen::PlaceAt(icon.GetNode(), fromPos);
    return kitchen::TweenAnchored(icon.GetNode().RequireComponent<eng::RectTransform>(), {0, 0}, TD(), icon);
}

// Takes the ingredient off the board, back to the bag, and fades its icon. An index with nothing
// to remove changes nothing; the caller refreshes the information panel.
void ZUIWinCook::CutboardRemove(int indexOnBoard) {
    ZDataPersist& persist = *ZMgrData::Ins->Persist;
    // Tested before the cast, which would turn -1 into a huge unsigned index.
    if (indexOnBoard < 0) return;
    const auto place = static_cast<std::size_t>(indexOnBoard);
    if (!kitchen::RemoveFromBoard(persist.ItemsOnCutboard, persist.ItemsInBag, place)) return;
    if (place < RTransCutboard->GetNode().ChildCount()) ZHelper::FadeOutUIGraphic(&PlaceIcon(*RTransCutboard, place));
    if (CGroupListItem->GetNode().ActiveSelf()) RefreshListItem();
}

void ZUIWinCook::PutSelectedOnBoard() {
    const std::int32_t index = ZMgrData::Ins->Temp->ListIndex;
    const auto& bag = ZMgrData::Ins->Persist->ItemsInBag;
    // An emptied stack can stay in the bag with a count of 0, so a valid index alone does not mean
    // there is something to place.
    if (index < 0 || static_cast<std::size_t>(index) >= bag.size() || bag[static_cast<std::size_t>(index)].Count <= 0) return;
    PlaySound("click");
    CutboardAdd(bag[static_cast<std::size_t>(index)].Item, Child(CGroupInfoItem->GetNode(), "Head").Position());
}

// ListIndex is read here as an index into DishList, while PutSelectedOnBoard reads the same field
// as an index into the bag. It depends on which list is shown, so each method checks it against
// its own list.
void ZUIWinCook::BuyIngredient(int rowIndex) {
    eng::Node& rows = Child(CGroupInfoDish->GetNode(), "List");
    if (rowIndex < 0 || static_cast<std::size_t>(rowIndex) >= rows.ChildCount()) return;
    eng::Node& row = rows.Child(static_cast<std::size_t>(rowIndex));
    // A visible price marks a row that can be bought; taps on other rows are ignored.
    if (!Child(row, "Money").ActiveSelf()) return;
    ZDataPersist& persist = *ZMgrData::Ins->Persist;
    const std::int32_t index = ZMgrData::Ins->Temp->ListIndex;
    if (index < 0 || static_cast<std::size_t>(index) >= persist.DishList.size()) return;
    // The row shows this recipe entry (ShowInfo wrote it); the cost is worked out again
    // from the records rather than read back from the label.
    const cfg::TbItems& items = ZMgrData::Ins->Config->TbItems();
    const cfg::Item& dish = items[persist.DishList[static_cast<std::size_t>(index)].Item];
    // The panel may have more rows than the recipe has entries.
    if (static_cast<std::size_t>(rowIndex) >= dish.Recipe.size()) return;
    const cfg::RecipeEntry need = dish.Ingredient(static_cast<std::size_t>(rowIndex));
    // A failed purchase gives a reason only for a real ingredient; an entry with item 0 ends
    // silently.
    if (!kitchen::BuyMissing(persist.ItemsInBag, persist.Money, need, items)) {
        if (need.ItemID != 0)
            Toast::Show(kitchen::BuyRefusal(persist.Money, kitchen::MissingCost(persist.ItemsInBag, need, items)));
        return;
    }
    PlaySound("money");
    WriteMoney();
    // Rewrites the rows, since the ingredient just bought changes what is missing.
    ShowInfo();
}

// Works in a fixed order: refuse if the recipe cannot be met, return what lies on the board to the
// bag, check again, then place the recipe unit by unit. The block is held throughout, because the
// stock changes between the waits.
eng::Task<void> ZUIWinCook::AutoFill() {
    auto block = ZMgrUI::Ins->HoldBlock();
    const float t = TD();
    ZDataPersist& persist = *ZMgrData::Ins->Persist;
    // A recipe the bag cannot fill is refused before the board is touched.
    if (const std::int32_t selected = ZMgrData::Ins->Temp->ListIndex;
        selected >= 0 && static_cast<std::size_t>(selected) < persist.DishList.size()) {
        const cfg::TbItems& items = ZMgrData::Ins->Config->TbItems();
        const std::string why = kitchen::AutoFillRefusal(items[persist.DishList[static_cast<std::size_t>(selected)].Item],
                                                         persist.ItemsOnCutboard, persist.ItemsInBag, items);
        if (!why.empty()) {
            Toast::Show(why);
            co_return;
        }
    }
    if (!persist.ItemsOnCutboard.empty()) {
        bool returned = false;
        for (std::size_t place = 0; place < persist.ItemsOnCutboard.size(); ++place) {
            // 0 marks an empty place, which has nothing to give back.
            if (persist.ItemsOnCutboard[place] == 0) continue;
            CutboardRemove(static_cast<int>(place));
            returned = true;
        }
        // Drops the empty places as well, so the filling starts from the first place.
        persist.ItemsOnCutboard.clear();
        if (returned) {
            // Gives the fading icons time to finish before new ones are placed; a board with
            // nothing on it skips the wait.
            co_await eng::WaitSeconds(t);
            ShowInfo();
            co_await eng::EndOfFrame();
        }
    }
    // Read afresh, since the selection may have changed during the waits and the check above lets
    // a missing selection through.
    const std::int32_t index = ZMgrData::Ins->Temp->ListIndex;
    if (index < 0 || static_cast<std::size_t>(index) >= persist.DishList.size()) co_return;
    const cfg::Item& dish = ZMgrData::Ins->Config->TbItems()[persist.DishList[static_cast<std::size_t>(index)].Item];
    if (!kitchen::CanFillBoard(persist.ItemsInBag, dish)) co_return;
    eng::Node& rows = Child(CGroupInfoDish->GetNode(), "List");
    // Counts units across the whole recipe, not per ingredient: entries of 2 and 1 give k = 0, 1,
    // 2.
    int k = -1;
    for (std::size_t j = 0; j < dish.Recipe.size(); ++j) {
        const cfg::RecipeEntry need = dish.Ingredient(j);
        const eng::Vec3 from = j < rows.ChildCount() ? Child(rows.Child(j), "Icon").Position() : eng::Vec3{};
        for (std::int32_t unit = 0; unit < need.Count; ++unit) {
            ++k;
            eng::TweenHandle slide = CutboardAdd(need.ItemID, from);
            // A board that fills up ends the filling: what lies there stays.
            if (!slide.Valid()) co_return;
            // The loop awaits each start, so a delay counts from the start of the slide before it:
            // three units start at about 0, t/3 and t.
            slide.SetDelay(t / 3 * static_cast<float>(k));
            co_await slide.AwaitStart();
            PlaySound("move");
        }
    }
    co_await eng::WaitSeconds(t);
    // Emptied stacks are cleared out only after the last slide has had its time.
    kitchen::RemoveEmptyStacks(persist.ItemsInBag);
}

// Runs the whole cooking scene: ingredients into the wok, lid on, boiling, lid off, dish out. The
// result is worked out only when the lid lifts, so the board's data must stay untouched until
// then.
eng::Task<void> ZUIWinCook::CookStart() {
    ZDataPersist& persist = *ZMgrData::Ins->Persist;
    if (const std::string why = kitchen::CookRefusal(persist.ItemsOnCutboard); !why.empty()) {
        Toast::Show(why);
        co_return;
    }
    // Closes the gaps: 5, 0, 7 becomes 5, 7. From here the data no longer lines up with the
    // places, which is why the loop below goes by the visible icons.
    std::erase(persist.ItemsOnCutboard, 0);
    auto block = ZMgrUI::Ins->HoldBlock();
    const float t = TD();

    const eng::Vec3 wok = RTransWok->GetNode().Position();
    eng::Node& board = RTransCutboard->GetNode();
    int a = -1;
    for (std::size_t j = 0; j < board.ChildCount(); ++j) {
        eng::Image& icon = PlaceIcon(*RTransCutboard, j);
        if (!icon.GetNode().ActiveSelf()) continue;
        // A slide from CutboardAdd may still be running and would pull the icon back to its place.
        eng::Tweens().KillByTarget(icon);
        icon.SetColor(kWhite);
        ++a;
        kitchen::TweenAnchored(icon.GetNode().RequireComponent<eng::RectTransform>(),
                               kitchen::AnchoredFor(icon.GetNode(), wok), t, icon)
            .SetDelay(t / 3 * static_cast<float>(a))
            .OnStart([] { PlaySound("move"); });
    }
    // a is the index of the last icon, which starts after a thirds of t and flies for t. With
    // three icons a is 2: it starts at 2t/3 and lands at 5t/3, which is t/3 * (2 + 3).
    co_await eng::WaitSeconds(t / 3 * static_cast<float>(a + 3));

    // The lid slides in from the right and drops onto the wok.
    eng::Node& lid = RTransLid->GetNode();
    auto& lidImage = lid.RequireComponent<eng::Image>();
    // The previous cooking left the lid transparent, squashed and moved away, so its colour,
    // rotation, scale and position are all set anew.
    lidImage.SetColor(kWhite);
    lid.SetLocalRotation(-90);
    lid.SetLocalScale({1, 1, 1});
    RTransLid->SetAnchoredPosition({260, -18.5f});
    lid.SetActive(true);
    // Not awaited: it takes the same t as the slide awaited below.
    eng::TweenLocalRotation(lid, 0, t);
    co_await kitchen::TweenAnchoredX(*RTransLid, -3, t);

    // The icons disappear only now that the lid covers the wok.
    for (std::size_t j = 0; j < board.ChildCount(); ++j) board.Child(j).Child(0).SetActive(false);

    PlaySound("boil");
    // Ten swings of t/3 each, one after another; the last returns the lid to 0.
    for (const float z : std::array<float, 10>{3, -5, 5, -5, 5, -5, 5, -5, 3, 0}) co_await eng::TweenLocalRotation(lid, z, t / 3);

    // Lifting tilts the lid towards the viewer; a flat scene shows the tilt as a squash.
    eng::TweenLocalScale(lid, {0.94f, 0.87f, 1}, t);
    kitchen::TweenAnchored(*RTransLid, {100, 24}, t, lid);
    // Waits only for the fade to begin, half of t into the lift, so the dish starts to rise while
    // the lid is still vanishing. The fade is over at 1.5t and the rise at 2.5t, so hiding the lid
    // after the rise cuts nothing short.
    co_await ZHelper::TweenGraphicAlpha(lidImage, 0, t).SetDelay(t * 0.5f).AwaitStart();

    // The dish rows in table order: the order the dish list has once a guest was accepted,
    // and still the right recipes when none was.
    const cfg::TbItems& items = ZMgrData::Ins->Config->TbItems();
    const std::int32_t dishID = kitchen::ChooseDish(persist.ItemsOnCutboard, kitchen::DishCandidates(items));
    PlaySound(dishID != cfg::FailedDishID ? "dishgood" : "dishfail");
    // A failed dish is counted like any other. The ingredients are then cleared without going back
    // to the bag.
    kitchen::CountCooked(persist.DishList, dishID);
    persist.ItemsOnCutboard.clear();

    eng::Image& dish = *ImgDishInSoup;
    auto& dishRect = dish.GetNode().RequireComponent<eng::RectTransform>();
    dish.SetSprite(&AtlasSprite(items[dishID].Icon));
    dish.SetColor(kWhite);
    dishRect.SetAnchoredPosition({0, 0});
    dish.GetNode().SetActive(true);
    co_await kitchen::TweenAnchoredY(dishRect, 80, 2 * t);

    lid.SetActive(false);
    PlaySound("move");
    kitchen::TweenAnchored(dishRect, kitchen::AnchoredFor(dish.GetNode(), BtnTagDish->GetNode().Position()), t, dish.GetNode());
    // Half of t as delay and half as fade end together with the flight of length t, so awaiting
    // the fade covers both.
    co_await ZHelper::TweenGraphicAlpha(dish, 0, t * 0.5f).SetDelay(t * 0.5f);

    dish.GetNode().SetActive(false);
    if (CGroupListDish->GetNode().ActiveSelf()) {
        RefreshListDish();
        ShowInfo();
    } else {
        // Does nothing by itself while the guest bar is out of view.
        RefreshGuestBar();
    }
    block->Release();
}
