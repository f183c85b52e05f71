// The kitchen window's two lists, their tabs and pager, and the information panel.
#include <algorithm>
#include <string>

#include "gamecore/ZMgrData.h"
#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/ZHelperFades.h"
#include "framework/ui/ZMgrUI.h"
#include "kitchen/KitchenMoney.h"
#include "gameui/kitchen/KitchenNodes.h"
#include "kitchen/KitchenStock.h"
#include "gameui/kitchen/ZUIWinCook.h"

#include <cstdint>

using kitchen::AtlasSprite;
using kitchen::Child;
using kitchen::ChildComponent;
using kitchen::PlaySound;
using kitchen::SetText;

namespace {

constexpr eng::Color4 kCookedTint{0.9f, 1, 0.5f, 1};
constexpr eng::Color4 kWhite{1, 1, 1, 1};

// Takes the page counted from 1, while Temp->ListPage counts from 0, so both callers add 1.
// PageCount gives at least 1, so an empty list reads "1/1" with both arrows hidden.
void WritePager(eng::Node& pager, std::int32_t page, std::int32_t pages) {
    SetText(pager, "Num", std::to_string(page) + "/" + std::to_string(pages));
    Child(pager, "BtnLeft").SetActive(page != 1);
    Child(pager, "BtnRight").SetActive(page != pages);
}

// The sign is tested before the cast to unsigned, so the -1 that stands for "nothing selected" is
// turned down whatever the size.
bool ValidIndex(std::int32_t index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

} // namespace

// Switches between the dish tab and the bag tab. Nothing happens while the guest list is up or
// when the new tab is missing or already active, so a repeated tap keeps page and selection. The
// rest runs in a fixed order: clear the selection, fade the old list out, reset the page, tidy the
// bag, set ListType, then let the page change fill the new list.
eng::Task<void> ZUIWinCook::TagChange(eng::CanvasGroup* cgroupOld, eng::CanvasGroup* cgroupNew) {
    if (!cgroupNew || cgroupNew->GetNode().ActiveSelf() || CGroupListGuest->GetNode().ActiveSelf()) co_return;
    auto block = ZMgrUI::Ins->HoldBlock();
    ZDataTemp& temp = *ZMgrData::Ins->Temp;
    // Cleared while ListType still names the old list, so ShowInfo falls back to the hint and the
    // old index is never applied to the other list.
    temp.ListIndex = -1;
    ShowInfo();
    if (cgroupOld && cgroupOld->GetNode().ActiveSelf()) {
        // Only the list's fade is awaited; the pager fades alongside it.
        ZHelper::FadeOutCGroup(CGroupPageNum);
        co_await ZHelper::FadeOutCGroup(cgroupOld);
    }
    temp.ListPage = 0;
    // Erasing shifts the later stacks: in {5,2}, {0,0}, {7,1} item 7 moves from index 2 to 1. That
    // does no harm here because the selection is already -1 and the page is back at 0.
    kitchen::RemoveEmptyStacks(ZMgrData::Ins->Persist->ItemsInBag);
    if (cgroupNew == CGroupListDish.TryGet()) {
        // ListType has to be set before the page change, whose ShowInfo uses it to choose between
        // DishList and ItemsInBag.
        temp.ListType = 0;
        co_await PageChangeDish(true);
    } else {
        temp.ListType = 1;
        co_await PageChangeItem(true);
    }
    block->Release();
}

// Redraws the dish list for the page already stored in Temp->ListPage, so the caller sets that
// first. With isNew the pager is faded out as well, since its total belongs to the other list
// until RefreshListDish rewrites it.
eng::Task<void> ZUIWinCook::PageChangeDish(bool isNew) {
    auto block = ZMgrUI::Ins->HoldBlock();
    if (isNew) ZHelper::FadeOutCGroup(CGroupPageNum);
    ZMgrData::Ins->Temp->ListIndex = -1;
    ShowInfo();
    // Waiting for the fade keeps the slots from changing their content in view. After a tab switch
    // the list is still inactive and there is nothing to wait for.
    if (CGroupListDish->GetNode().ActiveSelf()) co_await ZHelper::FadeOutCGroup(CGroupListDish);
    Child(CGroupListDish->GetNode(), "Sel").SetActive(false);
    RefreshListDish();
    ZHelper::FadeInCGroup(CGroupPageNum, false);
    co_await ZHelper::FadeInCGroup(CGroupListDish, false);
    block->Release();
}

// The bag's counterpart of PageChangeDish, again reading a page number the caller has stored. The
// selection and its marker are dropped before RefreshListItem, because the same slot stands for a
// different stack on another page.
eng::Task<void> ZUIWinCook::PageChangeItem(bool isNew) {
    auto block = ZMgrUI::Ins->HoldBlock();
    if (isNew) ZHelper::FadeOutCGroup(CGroupPageNum);
    ZMgrData::Ins->Temp->ListIndex = -1;
    ShowInfo();
    if (CGroupInfoItem->GetNode().ActiveSelf()) co_await ZHelper::FadeOutCGroup(CGroupInfoItem);
    Child(CGroupListItem->GetNode(), "Sel").SetActive(false);
    RefreshListItem();
    ZHelper::FadeInCGroup(CGroupPageNum, false);
    co_await ZHelper::FadeInCGroup(CGroupListItem, false);
    block->Release();
}

// Draws one page of the bag with each slot tied to a fixed bag index. An emptied stack therefore
// leaves a blank slot and the stacks after it do not move up, which keeps ListIndex and the marker
// on the right stack after a sale.
void ZUIWinCook::RefreshListItem() {
    const auto& bag = ZMgrData::Ins->Persist->ItemsInBag;
    const std::int32_t listPage = ZMgrData::Ins->Temp->ListPage;
    const cfg::TbItems& items = ZMgrData::Ins->Config->TbItems();
    WritePager(CGroupPageNum->GetNode(), listPage + 1, kitchen::PageCount(bag.size(), kitchen::kItemsPerPage));
    eng::Node& list = CGroupListItem->GetNode();
    // Empty slots alone read as a broken list: say that the bag holds nothing.
    Child(list, "Empty").SetActive(std::none_of(bag.begin(), bag.end(), kitchen::IsShownStack));
    for (std::int32_t j = 0; j < kitchen::kItemsPerPage; ++j) {
        eng::Node& slot = list.Child(static_cast<std::size_t>(j));
        // If a page held 10 slots, slot 3 of page 2 would be index 3 + 10 * 2 = 23. The result is
        // 64-bit, so it is compared with the size before it is narrowed.
        const std::int64_t index = kitchen::SlotIndex(j, listPage, kitchen::kItemsPerPage);
        const bool exists = index >= 0 && index < static_cast<std::int64_t>(bag.size());
        const ItemStack stack = exists ? bag[static_cast<std::size_t>(index)] : ItemStack{};
        const bool filled = exists && kitchen::IsShownStack(stack);
        slot.RequireComponent<eng::Button>().SetInteractable(filled);
        eng::Node& icon = Child(slot, "Icon");
        eng::Node& num = Child(slot, "Num");
        icon.SetActive(filled);
        num.SetActive(filled);
        // Leaving here keeps blank slots away from the item table, so ID 0 is never looked up.
        if (!filled) continue;
        num.RequireComponent<eng::Label>().SetText(std::to_string(stack.Count));
        icon.RequireComponent<eng::Image>().SetSprite(&AtlasSprite(items[stack.Item].Icon));
    }
}

// Draws one page of the dish list, and the guest bar with it, because the payout shown there is
// worked out from the same cooked counts. DropSelected relies on this to update both with one
// call.
void ZUIWinCook::RefreshListDish() {
    RefreshGuestBar();
    const auto& dishList = ZMgrData::Ins->Persist->DishList;
    const std::int32_t listPage = ZMgrData::Ins->Temp->ListPage;
    const cfg::TbItems& items = ZMgrData::Ins->Config->TbItems();
    WritePager(CGroupPageNum->GetNode(), listPage + 1, kitchen::PageCount(dishList.size(), kitchen::kDishesPerPage));
    eng::Node& list = CGroupListDish->GetNode();
    for (std::int32_t j = 0; j < kitchen::kDishesPerPage; ++j) {
        eng::Node& slot = list.Child(static_cast<std::size_t>(j));
        const std::int64_t index = kitchen::SlotIndex(j, listPage, kitchen::kDishesPerPage);
        auto& button = slot.RequireComponent<eng::Button>();
        auto& tint = slot.RequireComponent<eng::Image>();
        if (index < 0 || index >= static_cast<std::int64_t>(dishList.size())) {
            // Past the end: a blank slot that selects nothing.
            SetText(slot, "Name", "");
            SetText(slot, "Satiety/Text", "");
            SetText(slot, "Rarity/Text", "");
            SetText(slot, "Num", "");
            for (const auto& child : slot.Children()) child->SetActive(false);
            tint.SetColor(kWhite);
            button.SetInteractable(false);
            continue;
        }
        const ItemStack entry = dishList[static_cast<std::size_t>(index)];
        const cfg::Item& item = items[entry.Item];
        SetText(slot, "Name", item.Name);
        SetText(slot, "Satiety/Text", std::to_string(item.Satiety));
        SetText(slot, "Rarity/Text", std::to_string(item.Rarity));
        // A listed dish that has not been cooked shows no number instead of a 0.
        SetText(slot, "Num", entry.Count != 0 ? std::to_string(entry.Count) : "");
        ChildComponent<eng::Image>(slot, "Frame/Icon").SetSprite(&AtlasSprite(item.Icon));
        tint.SetColor(entry.Count > 0 ? kCookedTint : kWhite);
        // Uncooked dishes stay selectable, so that their recipe can be read before cooking.
        button.SetInteractable(true);
        // Brings back the children that the blank branch hid when this slot was past the end on an
        // earlier page.
        for (const auto& child : slot.Children()) child->SetActive(true);
    }
}

// Turns a slot of the current page into an index in DishList and stores it as the selection. The
// marker is moved before it is switched on, and ShowInfo comes last because it reads the new
// ListIndex.
void ZUIWinCook::SelectDish(int slot) {
    ZDataTemp& temp = *ZMgrData::Ins->Temp;
    const std::int64_t index = kitchen::SlotIndex(slot, temp.ListPage, kitchen::kDishesPerPage);
    if (index >= static_cast<std::int64_t>(ZMgrData::Ins->Persist->DishList.size())) return;
    PlaySound("click");
    temp.ListIndex = static_cast<std::int32_t>(index);
    eng::Node& list = CGroupListDish->GetNode();
    eng::Node& sel = Child(list, "Sel");
    kitchen::PlaceAt(sel, list.Child(static_cast<std::size_t>(slot)).Position());
    sel.SetActive(true);
    ShowInfo();
}

// The first tap on a stack selects it and shows its information; a second tap on the same stack
// puts one unit on the cutboard. While the BattleBase scene is loaded, a second tap merely shows
// the information again. Slots past the end and emptied stacks are ignored.
void ZUIWinCook::SelectItem(int slot) {
    ZDataTemp& temp = *ZMgrData::Ins->Temp;
    auto& bag = ZMgrData::Ins->Persist->ItemsInBag;
    const std::int64_t index = kitchen::SlotIndex(slot, temp.ListPage, kitchen::kItemsPerPage);
    if (index >= static_cast<std::int64_t>(bag.size()) || bag[static_cast<std::size_t>(index)].Count <= 0) return;
    PlaySound("click");
    eng::Node& list = CGroupListItem->GetNode();
    eng::Node& slotNode = list.Child(static_cast<std::size_t>(slot));
    eng::Node& sel = Child(list, "Sel");
    kitchen::PlaceAt(sel, slotNode.Position());
    sel.SetActive(true);
    // Kept before the overwrite, since comparing the old and new index is what tells a second tap
    // from a first.
    const std::int32_t old = temp.ListIndex;
    temp.ListIndex = static_cast<std::int32_t>(index);
    if (temp.ListIndex == old && !eng::Engine::Current().Scenes().IsLoaded("BattleBase")) {
        CutboardAdd(bag[static_cast<std::size_t>(index)].Item, slotNode.Position());
        return;
    }
    ShowInfo();
}

// Shows a slot's information without touching ListIndex, so that EndPreview can go back to the
// selection. The selected slot itself is skipped because its information is already on display.
void ZUIWinCook::PreviewSlot(bool dish, int slot) {
    const ZDataTemp& temp = *ZMgrData::Ins->Temp;
    const ZDataPersist& persist = *ZMgrData::Ins->Persist;
    const auto& shown = dish ? persist.DishList : persist.ItemsInBag;
    const std::int64_t at = kitchen::SlotIndex(slot, temp.ListPage, dish ? kitchen::kDishesPerPage : kitchen::kItemsPerPage);
    // The last test drops a preview for the list that is not current: with ListType 1 and dish
    // true both sides are true and the call ends. The INT32_MAX bound makes the narrowing below
    // lossless.
    if (at < 0 || at > INT32_MAX || (temp.ListType != 0) == dish) return;
    const auto index = static_cast<std::int32_t>(at);
    if (!ValidIndex(index, shown.size()) || shown[static_cast<std::size_t>(index)].Item == 0 || index == temp.ListIndex) return;
    previewing_ = true;
    HideInfoHint();
    ZHelper::FadeOutCGroup(CGroupInfoGuest);
    // The preview writes into the same panels the selection uses, so ending it means filling them
    // again and not just hiding something.
    if (dish) {
        FillDishInfo(shown[static_cast<std::size_t>(index)]);
        ZHelper::FadeInCGroup(CGroupInfoDish, false);
    } else {
        FillItemInfo(shown[static_cast<std::size_t>(index)]);
        ZHelper::FadeInCGroup(CGroupInfoItem, false);
    }
}

// ShowInfo clears previewing_, so a second call, or one with no preview running, does nothing.
void ZUIWinCook::EndPreview() {
    if (previewing_) ShowInfo();
}

// Rebuilds the information area from ListType and ListIndex alone, which is why the methods here
// call it after changing the selection. All three panels are told to fade out first, then either
// the hint or the one matching panel is faded in. It also ends a running preview.
void ZUIWinCook::ShowInfo() {
    previewing_ = false;
    ZHelper::FadeOutCGroup(CGroupInfoDish);
    ZHelper::FadeOutCGroup(CGroupInfoItem);
    ZHelper::FadeOutCGroup(CGroupInfoGuest);
    ZDataTemp& temp = *ZMgrData::Ins->Temp;
    const ZDataPersist& persist = *ZMgrData::Ins->Persist;
    const auto& shown = temp.ListType != 0 ? persist.ItemsInBag : persist.DishList;
    // An index the shown list no longer holds, or an emptied stack, shows the hint.
    if (temp.ListIndex != -1 && (!ValidIndex(temp.ListIndex, shown.size()) ||
                                 shown[static_cast<std::size_t>(temp.ListIndex)].Item == 0))
        temp.ListIndex = -1;
    if (temp.ListIndex == -1) {
        ShowInfoHint("请点击物品或菜品以显示信息");
        return;
    }
    HideInfoHint();
    const ItemStack entry = shown[static_cast<std::size_t>(temp.ListIndex)];
    if (temp.ListType != 0) {
        FillItemInfo(entry);
        ZHelper::FadeInCGroup(CGroupInfoItem, false);
    } else {
        FillDishInfo(entry);
        ZHelper::FadeInCGroup(CGroupInfoDish, false);
    }
}

// The hint sits on a panel of its own where the information panel would be.
void ZUIWinCook::ShowInfoHint(const std::string& text) {
    TxtInfoEmpty->SetText(text);
    ZHelper::FadeInCGroup(InfoHintPanel(), false);
    ZHelper::FadeInUIGraphic(TxtInfoEmpty, false);
}

void ZUIWinCook::HideInfoHint() {
    ZHelper::FadeOutCGroup(InfoHintPanel());
    ZHelper::FadeOutUIGraphic(TxtInfoEmpty);
}

// A template whose hint has no panel group shows the bare text.
eng::CanvasGroup* ZUIWinCook::InfoHintPanel() {
    eng::Node* parent = TxtInfoEmpty->GetNode().Parent();
    return parent ? parent->GetComponent<eng::CanvasGroup>() : nullptr;
}

// Writes the texts and icon but leaves the fading to the caller. ShowInfo and PreviewSlot both
// filter out item 0 first, so the table lookup gets a real ID.
void ZUIWinCook::FillItemInfo(const ItemStack& entry) {
    const cfg::Item& item = ZMgrData::Ins->Config->TbItems()[entry.Item];
    eng::Node& panel = CGroupInfoItem->GetNode();
    ChildComponent<eng::Image>(panel, "Head/Icon").SetSprite(&AtlasSprite(item.Icon));
    SetText(panel, "Name", item.Name);
    SetText(panel, "Desc", item.Desc);
    SetText(panel, "Price/Text", std::to_string(item.Price));
    SetText(panel, "Rarity/Text", std::to_string(item.Rarity));
}

// Fills the dish panel, comparing each recipe entry with what the bag holds now. The numbers are a
// snapshot, so the panel has to be filled again after the bag or the cooked count changes.
void ZUIWinCook::FillDishInfo(const ItemStack& entry) {
    const cfg::TbItems& items = ZMgrData::Ins->Config->TbItems();
    const auto& bag = ZMgrData::Ins->Persist->ItemsInBag;
    const cfg::Item& dish = items[entry.Item];
    eng::Node& panel = CGroupInfoDish->GetNode();
    SetText(panel, "Name", dish.Name);
    SetText(panel, "Satiety/Text", std::to_string(dish.Satiety));
    SetText(panel, "Rarity/Text", std::to_string(dish.Rarity));
    // Uses the same condition as DropOne, so the button is enabled just when there is a cooked
    // dish to drop.
    ChildComponent<eng::Button>(panel, "BtnDrop").SetInteractable(entry.Count > 0);
    ChildComponent<eng::Image>(panel, "Head/Icon").SetSprite(&AtlasSprite(dish.Icon));
    eng::Node& rows = Child(panel, "List");
    // The rows are fixed nodes of the panel that get reused for every dish; those beyond the
    // recipe's length are hidden.
    for (std::size_t i = 0; i < rows.ChildCount(); ++i) {
        eng::Node& row = rows.Child(i);
        const bool used = i < dish.Recipe.size();
        row.SetActive(used);
        if (!used) continue;
        const cfg::RecipeEntry need = dish.Ingredient(i);
        row.SetName(std::to_string(need.ItemID));
        const std::int32_t have = kitchen::HaveOf(bag, need.ItemID);
        // With 1 held, 3 needed and a price of 20, the row is short: it shows a red 1 before "/3",
        // a cost of 20 * (3 - 1) = 40, and can be tapped. With 3 held it shows "3/3", no cost, and
        // cannot.
        const bool shortOf = have < need.Count;
        eng::Node& money = Child(row, "Money");
        money.SetActive(shortOf && need.ItemID != 0);
        // An entry with ID 0 names no particular item, so it has no price to look up and its cost
        // stays hidden.
        if (need.ItemID != 0)
            SetText(money, "Text", std::to_string(kitchen::PurchaseCost(items[need.ItemID].Price, need.Count, have)));
        SetText(row, "Num", std::string(shortOf ? "<color=red>" : "") + std::to_string(have) +
                                (shortOf ? "</color>" : "") + "/" + std::to_string(need.Count));
        row.RequireComponent<eng::Button>().SetInteractable(shortOf);
        // For the same reason ID 0 gets a fixed sprite instead of an item's icon.
        ChildComponent<eng::Image>(row, "Icon")
            .SetSprite(&AtlasSprite(need.ItemID == 0 ? std::string("cellEvent") : items[need.ItemID].Icon));
    }
}
