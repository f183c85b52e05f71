/*
 * Clears the run data, offers a saved run and leads into "Cook". `Start` launches `OfferSavedRun`
 * as a task and resets the data, first bringing back the night sky if the title was reached by day
 * under the overlay. `saved_` links the rest: the task fills it, `NewGame` asks before discarding
 * it, and `ContinueSaved` hands it to `ZMgrData`. While it is null, a new game starts without a
 * question.
 */
#include "gameui/common/ZUIWinTitle.h"

#include "gamecore/SaveStore.h"
#include "gamecore/ZMgrData.h"
#include "engine/scene/Node.h"
#include "engine/task/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Label.h"
#include "framework/ZHelperFades.h"
#include "framework/ZMgrAudio.h"
#include "framework/ui/LoadingExtra.h"
#include "framework/ui/ZMgrUI.h"
#include "gameui/common/SceneChange.h"
#include "gameui/common/Toast.h"
#include "gameui/common/ZUIWinSettings.h"

namespace {

void PlaySound(const char* name) {
    ZHelper::PlaySound(name);
}

// A click, or Enter on the keyboard when the button is selected.
void OnPress(eng::Node& button, std::function<void()> action) {
    auto& trigger = button.RequireComponent<eng::EventTrigger>();
    for (auto kind : {eng::PointerEventKind::Click, eng::PointerEventKind::Submit}) {
        // Removing first leaves one handler per kind even if `Init` runs again.
        trigger.Remove(kind);
        trigger.Add(ZHelper::EventEntry(kind, [action](const eng::PointerEventData&) { action(); }));
    }
}

// Day 3 with 120 money and 1 boss reads "第3天 · 金钱 120 · 击败头目 1".
std::string Summary(const ZDataPersist& run) {
    return "第" + std::to_string(run.Day) + "天 · 金钱 " + std::to_string(run.Money) + " · 击败头目 " +
           std::to_string(run.BossesDefeated);
}

} // namespace

void ZUIWinTitle::Init() {
    eng::Ref<ZUIWinTitle> self(this);
    OnPress(GetNode().Require("BtnEnter"), [self] {
        PlaySound("click");
        if (ZUIWinTitle* title = self.TryGet()) title->NewGame();
    });
    eng::Node& resume = GetNode().Require("BtnContinue");
    // Called for its check alone: a scene lacking this label fails here, not later when a save
    // turns up.
    GetNode().Require("Summary/Text").RequireComponent<eng::Label>();
    GetNode().Require("Summary").SetActive(false);
    resume.SetActive(false);
    OnPress(resume, [self] {
        PlaySound("click");
        if (ZUIWinTitle* title = self.TryGet()) title->ContinueSaved();
    });
    auto& settings = GetNode().Require("BtnSettings").RequireComponent<eng::Button>();
    settings.OnClick().RemoveAllListeners();
    settings.OnClick().AddListener([] {
        PlaySound("click");
        ZMgrUI::Ins->WinShow<ZUIWinSettings>();
    });
}

void ZUIWinTitle::Start() {
    // The loaded run is kept in `saved_`, apart from `ZMgrData`, so the resets below do not touch
    // it whichever comes first.
    StartTask(OfferSavedRun());
    if (ZMgrAudio::Ins) ZMgrAudio::Ins->BGMPlay("night");
    ZMgrUI& ui = *ZMgrUI::Ins;
    eng::CanvasGroup* overlay = ui.CGroupLoading.TryGet();
    // With no overlay showing there is nothing to lift, so the reset need not wait.
    if (!overlay || !overlay->GetNode().ActiveInHierarchy()) {
        ZMgrData::Ins->ResetData();
        return;
    }
    // IsDay still describes the run just left, so it is read before the reset.
    if (ZMgrData::Ins->Temp->IsDay) {
        // The night must be back before the overlay lifts; the reset comes after.
        overlay->GetNode().RequireComponent<LoadingExtra>().ChangeSky([] {
            if (ZMgrUI::Ins) ZMgrUI::Ins->HideLoading({});
            if (ZMgrData::Ins) ZMgrData::Ins->ResetData();
        });
        return;
    }
    ui.HideLoading({});
    ZMgrData::Ins->ResetData();
}

eng::Task<void> ZUIWinTitle::OfferSavedRun() {
    // `Load` needs the config tables, so the task waits until the manager exists and holds them.
    co_await eng::WaitUntil([] { return ZMgrData::Ins && ZMgrData::Ins->Config; });
    std::string problem;
    saved_ = SaveStore::Instance().Load(*ZMgrData::Ins->Config, &problem);
    if (!problem.empty()) Toast::Show("存档无法继续，已移到 save.json.broken：将开始新游戏");
    // Without a run, whatever the cause, the summary and the continue button stay hidden as `Init`
    // left them.
    if (!saved_) co_return;
    eng::Node& summary = GetNode().Require("Summary");
    summary.Require("Text").RequireComponent<eng::Label>().SetText(Summary(*saved_));
    summary.SetActive(true);
    GetNode().Require("BtnContinue").SetActive(true);
}

void ZUIWinTitle::NewGame() {
    if (!saved_) {
        LoadSceneBehindOverlay(*this, "Cook");
        return;
    }
    eng::Ref<ZUIWinTitle> self(this);
    ZMgrUI::Ins->MsgShow("开始营业会丢弃现有存档（" + Summary(*saved_) + "），从第1天重新开始。确定吗？",
                         [self] {
                             // The answer may come after the title is gone; then the save is left
                             // alone.
                             ZUIWinTitle* title = self.TryGet();
                             if (!title) return;
                             SaveStore::Instance().Discard();
                             // With this cleared, another press after a failed load starts a new
                             // game without asking again.
                             title->saved_.reset();
                             LoadSceneBehindOverlay(*title, "Cook");
                         },
                         false);
}

void ZUIWinTitle::ContinueSaved() {
    if (!saved_) return;
    // Handed over before the load starts, so the run is already in `ZMgrData` when "Cook" arrives.
    ZMgrData::Ins->ContinueRun(std::move(saved_));
    LoadSceneBehindOverlay(*this, "Cook");
}
