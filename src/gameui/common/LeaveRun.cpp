/*
 * Decides how a run may be left by asking whether "BattleBase" is loaded. By day the run is saved
 * and the caller's step runs at once; at night the step goes into a confirm message and nothing is
 * saved. The window-close path also remembers its message, so a second request can be told from a
 * first.
 */
#include "gameui/common/LeaveRun.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/scene/SceneManager.h"
#include "framework/ui/ZMgrUI.h"
#include "gamecore/ZMgrData.h"

namespace {

// Held weakly, so remembering the question does not keep it alive.
std::weak_ptr<ZDataMsg>& PendingClose() {
    static std::weak_ptr<ZDataMsg> pending;
    return pending;
}

std::string Question(const std::string& action) {
    return "队伍正在夜间冒险。" + action + "会丢失今晚的进度（战斗、掉落和饱腹度），存档停在今天早上。确定吗？";
}

} // namespace

bool PartyOutAtNight() {
    return eng::Engine::HasCurrent() && eng::Engine::Current().Scenes().IsLoaded("BattleBase");
}

void SaveOnQuit() {
    if (!eng::Engine::HasCurrent() || PartyOutAtNight() || !ZMgrData::Ins) return;
    if (eng::Engine::Current().Scenes().IsLoaded("Cook")) ZMgrData::Ins->SaveRun();
}

void LeaveRun(const std::string& action, std::function<void()> go) {
    if (!PartyOutAtNight() || !ZMgrUI::Ins) {
        SaveOnQuit();
        go();
        return;
    }
    ZMgrUI::Ins->MsgShow(Question(action), std::move(go), false);
}

void CloseWindowRequested(std::function<void()> quit) {
    ZMgrUI* ui = ZMgrUI::Ins;
    // MsgData is tested for null first: an expired pending message also locks to null, and two
    // nulls would compare equal and quit without asking.
    if (!PartyOutAtNight() || !ui || (ui->MsgData && ui->MsgData == PendingClose().lock())) {
        SaveOnQuit();
        quit();
        return;
    }
    ui->MsgShow(Question("关闭窗口"), std::move(quit), false);
    PendingClose() = ui->MsgData;
}
