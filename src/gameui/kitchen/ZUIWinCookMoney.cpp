// The kitchen window's money: serving the guest, selling an item, dropping a dish.
#include <string>

#include "gamecore/ZMgrData.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/ZEStruct.h"
#include "framework/ZMgrEvent.h"
#include "framework/ui/ZMgrUI.h"
#include "kitchen/KitchenDishes.h"
#include "kitchen/KitchenMoney.h"
#include "gameui/common/Toast.h"
#include "kitchen/KitchenRefusals.h"
#include "gameui/kitchen/KitchenNodes.h"
#include "gameui/kitchen/ZUIWinCook.h"

using kitchen::Child;
using kitchen::PlaySound;

void ZUIWinCook::ServeDish() {
    if (CGroupListGuest->GetNode().ActiveSelf()) {
        Toast::Show(kitchen::ServeRefusal(false));
        return;
    }
    // One payout and one scene change per visit, however often the button is pressed.
    if (leaving_) return;
    const cfg::Tables& config = *ZMgrData::Ins->Config;
    ZDataPersist& persist = *ZMgrData::Ins->Persist;
    const cfg::Guest& guest = config.TbGuest()[persist.GuestID];
    const std::int32_t reward = kitchen::ServePayout(persist.DishList, config.TbItems(), guest, paid_);
    leaving_ = true;

    eng::Node& big = Child(RTransGuestBar->GetNode(), "Inner/Money/Big");
    const eng::Vec3 home = big.LocalPosition();
    big.SetActive(true);
    PlaySound("move");
    PlaySound("money");
    eng::Ref<ZUIWinCook> self(this);
    eng::Ref<eng::Node> bigRef(&big);
    // Held until the loading overlay takes over: a dish cooked or a setting changed during
    // the flight would come after the guest has paid and left.
    auto block = ZMgrUI::Ins->HoldBlock();
    eng::TweenPosition(big, TxtMoney->GetNode().Position(), kitchen::TD()).OnComplete([self, bigRef, reward, home, block] {
        ZUIWinCook* w = self.TryGet();
        if (!w) return;
        if (!w->paid_) {
            ZDataPersist& p = *ZMgrData::Ins->Persist;
            p.Money = kitchen::AddMoney(p.Money, reward);
            w->paid_ = true;
            w->WriteMoney();
        }
        if (eng::Node* b = bigRef.TryGet()) {
            b->SetActive(false);
            b->SetLocalPosition(home);
        }
        ZMgrUI::Ins->ShowLoading([self] {
            if (ZUIWinCook* win = self.TryGet()) win->StartTask(win->LoadBattleBase());
        });
        block->Release();
    });
}

eng::Task<void> ZUIWinCook::LoadBattleBase() {
    auto load = eng::Engine::Current().Scenes().LoadScene("BattleBase", eng::LoadMode::Single);
    try {
        co_await eng::Await(load);
        co_return; // this window went with the kitchen scene
    } catch (const std::exception&) {
        // The scene manager has logged why; say what it means and give the kitchen back.
    }
    eng::Log::Error("serving: the adventure scene \"BattleBase\" could not be loaded; staying in the kitchen");
    leaving_ = false;
    ZMgrUI::Ins->HideLoading({});
}

void ZUIWinCook::SellSelected() {
    ZDataTemp& temp = *ZMgrData::Ins->Temp;
    ZDataPersist& persist = *ZMgrData::Ins->Persist;
    if (!kitchen::SellOne(persist.ItemsInBag, temp.ListIndex, persist.Money, ZMgrData::Ins->Config->TbItems())) return;
    PlaySound("money");
    WriteMoney();
    if (persist.ItemsInBag[static_cast<std::size_t>(temp.ListIndex)].Count == 0) {
        Child(CGroupListItem->GetNode(), "Sel").SetActive(false);
        temp.ListIndex = -1;
        ShowInfo();
    }
    RefreshListItem();
    if (ZMgrEvent::Ins) ZMgrEvent::Ins->Dispatch(ZEStruct::RefreshBBase{});
}

void ZUIWinCook::DropSelected() {
    if (!kitchen::DropOne(ZMgrData::Ins->Persist->DishList, ZMgrData::Ins->Temp->ListIndex)) return;
    PlaySound("drop");
    RefreshListDish();
    ShowInfo();
}
