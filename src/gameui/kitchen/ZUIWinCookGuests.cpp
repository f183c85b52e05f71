// The kitchen window's guests: the cards and their banner, the choice, the
// acceptance and the guest bar.
#include <charconv>
#include <string>

#include "gamecore/ZMgrData.h"
#include "engine/Errors.h"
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
#include "kitchen/KitchenGuests.h"
#include "kitchen/KitchenMoney.h"
#include "gameui/common/Toast.h"
#include "gameui/kitchen/KitchenNodes.h"
#include "gameui/common/RoundBanner.h"
#include "gameui/kitchen/ZUIWinCook.h"

using kitchen::AtlasSprite;
using kitchen::Child;
using kitchen::ChildComponent;
using kitchen::PlaySound;
using kitchen::SetText;
using kitchen::TD;

namespace {

// "12/<color=red>20</color>" and the warning mark beside it while the total
// falls short of the demand: the mark's shape reads without the red.
void ShowDemand(eng::Node& stat, std::int64_t total, std::int32_t demand) {
    // Meeting the demand exactly is enough: 20 of 20 shows plain, 19 of 20 shows red with the
    // mark.
    const bool shortOf = total < demand;
    SetText(stat, "Text", std::to_string(total) + "/" + (shortOf ? "<color=red>" : "") + std::to_string(demand) +
                              (shortOf ? "</color>" : ""));
    Child(stat, "Short").SetActive(shortOf);
}

} // namespace

// Fills one card for each guest on offer, lets the cards appear one after another and then plays
// the banner. Everything is started here and runs on after the method returns, which is why the
// block is passed along instead of being left to the end of the scope.
void ZUIWinCook::ShowGuest() {
    const cfg::Tables& config = *ZMgrData::Ins->Config;
    eng::Node& list = CGroupListGuest->GetNode();
    Child(list, "Sel").SetActive(false);
    // Held through the cards and the banner; the banner's end lets it go.
    auto block = ZMgrUI::Ins->HoldBlock();
    const float t = TD();
    for (std::size_t i = 0; i + 1 < list.ChildCount(); ++i) {
        eng::Node& card = list.Child(i);
        const cfg::Guest* offered = kitchen::GuestOnCard(config.TbGuest(), i);
        // With fewer guests than cards, the spare cards are hidden and skipped.
        card.SetActive(offered != nullptr);
        if (!offered) continue;
        const cfg::Guest& guest = *offered;
        // The node's name carries the guest's ID; SelectGuest reads it back from there, so nothing
        // else may rename a card.
        card.SetName(std::to_string(guest.ID));
        SetText(card, "Name", guest.Name);
        SetText(card, "Satiety/Text", std::to_string(guest.Satiety));
        SetText(card, "Rarity/Text", std::to_string(guest.Rarity));
        SetText(card, "Money/Text", std::to_string(guest.BaseReward));
        ChildComponent<eng::Image>(card, "Head").SetSprite(&AtlasSprite(guest.Icon));

        // Each card starts a third of t after the one before: 0, t/3, 2t/3.
        const float delay = t * static_cast<float>(i) / 3;
        card.SetLocalScale({1.3f, 1.3f, 1.3f});
        eng::TweenLocalScale(card, {1, 1, 1}, t).SetDelay(delay);
        auto& group = card.RequireComponent<eng::CanvasGroup>();
        // Set at once, because the tween waits out its delay first; until then the card would
        // stand there fully visible.
        group.SetAlpha(0);
        ZHelper::TweenGroupAlpha(group, 1, t).SetDelay(delay).OnStart([] { PlaySound("paper"); });
    }
    ShowInfoHint("请挑选准备接待的客人吧！");
    ZHelper::FadeInCGroup(CGroupListGuest, true);

    eng::Ref<ZUIWinCook> self(this);
    // The count includes the one child that is no card. With four children the last card starts at
    // 2t/3 and is done at 5t/3; the banner comes at 6t/3, a third of t later.
    const float bannerAt = t * static_cast<float>(list.ChildCount() + 2) / 3;
    eng::Tweens().DelayedCall(bannerAt, [self, block] {
        if (ZUIWinCook* w = self.TryGet()) w->ShowBanner(block);
        else block->Release(); // the scene went: the block must not outlive it
    }, true);
}

void ZUIWinCook::ShowBanner(std::shared_ptr<ZMgrUI::Block> block) {
    dk::PlayRoundBanner(Child(GetNode(), "RoundCook"), std::move(block));
}

// Choosing a card already writes GuestID; accepting only starts the service. Another choice simply
// overwrites it, and StartServe and the guest bar work with the last one.
void ZUIWinCook::SelectGuest(eng::Node& card) {
    PlaySound("click");
    eng::Node& sel = Child(CGroupListGuest->GetNode(), "Sel");
    kitchen::PlaceAt(sel, card.Position());
    sel.SetActive(true);
    HideInfoHint();

    std::int32_t id = 0;
    const std::string& name = card.Name();
    // The whole window relies on ShowGuest having named the card; a name without a number stops
    // here instead of looking up guest 0.
    if (std::from_chars(name.data(), name.data() + name.size(), id).ec != std::errc{})
        throw eng::EngineError("guest card \"" + name + "\" carries no guest ID");
    const cfg::Guest& guest = ZMgrData::Ins->Config->TbGuest()[id];
    eng::Node& info = CGroupInfoGuest->GetNode();
    SetText(info, "Name", guest.Name);
    SetText(info, "Satiety/Text", std::to_string(guest.Satiety));
    SetText(info, "Rarity/Text", std::to_string(guest.Rarity));
    SetText(info, "Desc", guest.Desc);
    // The portrait is handed on from node to node: from the card to this panel, and in StartServe
    // from the panel to the guest bar.
    ChildComponent<eng::Image>(info, "Head").SetSprite(ChildComponent<eng::Image>(card, "Head").GetSprite());
    ZMgrData::Ins->Persist->GuestID = guest.ID;
    ZHelper::FadeInCGroup(CGroupInfoGuest, false);
}

// Moves the chosen guest from the panel to the bar, resets the dish list and opens the dish view.
// The block is held until that view starts to change, so no second tap on the accept button gets
// in between.
eng::Task<void> ZUIWinCook::StartServe() {
    auto block = ZMgrUI::Ins->HoldBlock();
    const float t = TD();
    ZHelper::FadeOutCGroup(CGroupInfoGuest);
    eng::Node& infoHead = Child(CGroupInfoGuest->GetNode(), "Head");
    // Hidden because the bar's own portrait takes over at the same spot and flies from there;
    // otherwise the guest would be seen twice.
    infoHead.SetActive(false);

    RefreshGuestBar();
    eng::Node& bar = RTransGuestBar->GetNode();
    eng::Node& inner = Child(bar, "Inner");
    // The texts stay hidden while the bar slides and fade in once it has arrived.
    inner.SetActive(false);

    eng::Node& head = Child(bar, "Head");
    head.RequireComponent<eng::Image>().SetSprite(infoHead.RequireComponent<eng::Image>().GetSprite());
    kitchen::PlaceAt(head, infoHead.Position());
    kitchen::TweenAnchored(head.RequireComponent<eng::RectTransform>(), {-73, 0}, 2 * t, head);
    PlaySound("move");

    // A delay of t and a slide of t end together with the portrait's flight of 2t, so this one
    // wait covers both.
    co_await kitchen::TweenAnchoredY(*RTransGuestBar, 0, t).SetDelay(t);

    ZHelper::FadeOutCGroup(CGroupListGuest);
    co_await ZHelper::FadeInCGroup(&inner.RequireComponent<eng::CanvasGroup>(), false);

    // Must come before the dish view opens, which shows this list.
    kitchen::ResetDishList(ZMgrData::Ins->Persist->DishList, ZMgrData::Ins->Config->TbItems());

    // Started but not awaited, so the method goes on while the view changes.
    StartTask(TagChange(CGroupListItem.TryGet(), CGroupListDish.TryGet()));
    // The run's first day: the serve button, usable from now on, ends the day.
    if (ZMgrData::Ins->Persist->Day <= 1) Toast::Show("做好菜后点“上菜”：客人付钱，今天的营业结束，夜晚的冒险开始", "");
    block->Release();
}

void ZUIWinCook::RefreshGuestBar() {
    eng::Node& bar = RTransGuestBar->GetNode();
    // Leaves before the guest is looked up, so GuestID need not name a guest while the bar is out
    // of view.
    if (!bar.ActiveInHierarchy()) return;
    const cfg::Tables& config = *ZMgrData::Ins->Config;
    const ZDataPersist& persist = *ZMgrData::Ins->Persist;
    const cfg::Guest& guest = config.TbGuest()[persist.GuestID];
    eng::Node& inner = Child(bar, "Inner");
    SetText(inner, "Name", guest.Name);
    // One sum over the dish list serves both demands, so the two numbers describe the same dishes.
    const kitchen::DishTotals totals = kitchen::SumDishes(persist.DishList, config.TbItems());
    ShowDemand(Child(inner, "Satiety"), totals.Satiety, guest.Satiety);
    ShowDemand(Child(inner, "Rarity"), totals.Rarity, guest.Rarity);
    // Beside the base reward, what serving now would pay (the payout's own rule).
    const std::int32_t payout = kitchen::ServePayout(persist.DishList, config.TbItems(), guest, paid_);
    SetText(inner, "Money/Text", std::to_string(guest.BaseReward) + "→<color=#9BE39B>" + std::to_string(payout) + "</color>");
}
