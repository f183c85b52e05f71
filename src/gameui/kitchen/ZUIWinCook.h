#pragma once
// The kitchen window. In the scene "Cook" it is the restaurant: choose a
// guest, fill the cutting board from the bag, cook by recipe, serve for
// money. In the adventure scene it is the bag view: the item list, its
// information panel and a close button. The rules it follows live in
// src/kitchen (RecipeRule, KitchenMoney, KitchenStock, KitchenDishes); this
// class drives the nodes, tweens and sounds and calls them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gamecore/Types.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/task/Task.h"
#include "engine/tween/TweenHandle.h"
#include "framework/ui/ZMgrUI.h"
#include "framework/ui/ZUIWin.h"

namespace eng {
class Button;
class CanvasGroup;
class EventTrigger;
class Image;
class Label;
class Node;
class RectTransform;
}

class ZUIWinCook : public ZUIWin {
public:
    static constexpr const char* kTypeName = "ZUIWinCook";

    eng::Ref<eng::RectTransform> RTransGuestBar;
    eng::Ref<eng::RectTransform> RTransCutboard;
    eng::Ref<eng::CanvasGroup> CGroupInfoDish;
    eng::Ref<eng::CanvasGroup> CGroupInfoItem;
    eng::Ref<eng::CanvasGroup> CGroupInfoGuest;
    eng::Ref<eng::Label> TxtInfoEmpty;
    eng::Ref<eng::CanvasGroup> CGroupListDish;
    eng::Ref<eng::CanvasGroup> CGroupListItem;
    eng::Ref<eng::CanvasGroup> CGroupPageNum;
    eng::Ref<eng::CanvasGroup> CGroupListGuest;
    eng::Ref<eng::Label> TxtMoney;
    eng::Ref<eng::Label> TxtDay; // the run's day, on the top bar beside the money
    eng::Ref<eng::EventTrigger> BtnTagDish;
    eng::Ref<eng::EventTrigger> BtnTagItem;
    eng::Ref<eng::EventTrigger> BtnServe;
    eng::Ref<eng::EventTrigger> BtnCook;
    eng::Ref<eng::Button> BtnSettings;
    eng::Ref<eng::RectTransform> RTransWok;
    eng::Ref<eng::RectTransform> RTransLid;
    eng::Ref<eng::Image> ImgDishInSoup;

    void Init() override;
    // The first showing in a scene sets the window up for its mode first.
    void Show(std::function<void()> cb) override;

    // Lists and information panel.
    eng::Task<void> TagChange(eng::CanvasGroup* cgroupOld, eng::CanvasGroup* cgroupNew);
    eng::Task<void> PageChangeDish(bool isNew);
    eng::Task<void> PageChangeItem(bool isNew);
    void RefreshListDish();
    void RefreshListItem();
    void ShowInfo();
    // The mouse over a dish or item slot shows its information as a tap would,
    // without choosing it; leaving the slot shows the chosen one again.
    void PreviewSlot(bool dish, int slot);
    void EndPreview();

    // Guests.
    void ShowGuest();
    eng::Task<void> StartServe();
    void RefreshGuestBar();

    // Cutting board and cooking. CutboardAdd gives no tween when nothing was placed.
    eng::TweenHandle CutboardAdd(std::int32_t itemID, eng::Vec3 fromPos);
    void CutboardRemove(int indexOnBoard);
    eng::Task<void> CookStart();

    // Serving, selling, dropping.
    void ServeDish();

    // True once the reward of this visit has been paid.
    bool HasServed() const noexcept { return paid_; }

private:
    void SetUp();
    eng::Task<void> SetUpOnceLoaded();
    void SetUpKitchen();
    void SetUpBag();
    void RefreshBagView();
    void BeginGuestChoice();
    void ShowBanner(std::shared_ptr<ZMgrUI::Block> block);
    void SelectGuest(eng::Node& card);
    void SelectDish(int slot);
    void SelectItem(int slot);
    void PutSelectedOnBoard();
    void BuyIngredient(int row);
    eng::Task<void> AutoFill();
    void SellSelected();
    void DropSelected();
    eng::Task<void> LoadBattleBase();
    void PageStep(int delta);
    // A wheel roll over the list: y < 0 (toward the player) the next page, y > 0 the previous.
    void WheelPage(float notches);
    void WriteMoney();
    void FillItemInfo(const ItemStack& entry);
    void ShowInfoHint(const std::string& text);
    void HideInfoHint();
    eng::CanvasGroup* InfoHintPanel();
    void FillDishInfo(const ItemStack& entry);

    bool setUp_ = false;
    bool previewing_ = false; // the information panel shows a slot under the mouse
    bool paid_ = false;
    bool leaving_ = false; // a scene change to the adventure is under way
};
