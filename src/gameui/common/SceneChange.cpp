#include "gameui/common/SceneChange.h"

#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/Scheduler.h"
#include "framework/ui/ZMgrUI.h"

namespace {

eng::Task<void> LiftOverlayIfFailed(std::shared_ptr<eng::SceneOperation> op) {
    // A raw pointer: g++ 12 destroys a lambda of an awaited expression twice (docs/tweens.md).
    eng::SceneOperation* operation = op.get();
    co_await eng::WaitUntil([operation] { return operation->done; });
    // The scene manager has logged why; success destroys this flow with its scene.
    if (!op->error.empty() && ZMgrUI::Ins) ZMgrUI::Ins->HideLoading({});
}

} // namespace

void LoadSceneBehindOverlay(eng::Component& owner, std::string scene) {
    eng::Ref<eng::Component> ref(&owner);
    ZMgrUI::Ins->ShowLoading([ref, scene = std::move(scene)] {
        auto op = eng::Engine::Current().Scenes().LoadScene(scene, eng::LoadMode::Single);
        if (eng::Component* c = ref.TryGet()) c->StartTask(LiftOverlayIfFailed(op));
    });
}
