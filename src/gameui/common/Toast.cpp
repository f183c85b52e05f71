/*
 * Shows one line at a time by running two tweens on a canvas group: a fade in now and a fade out
 * delayed past the hold. `Awake` and `OnDestroy` maintain the shared live reference, through which
 * the static `Show` finds its toast.
 */
#include "gameui/common/Toast.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "framework/ZHelperFades.h"
#include "framework/ZMgrAudio.h"

namespace {

constexpr float kFadeIn = 0.15f;
constexpr float kFadeOut = 0.4f;

eng::Ref<Toast>& LiveRef() {
    static eng::Ref<Toast> live;
    return live;
}

} // namespace

Toast* Toast::Live() { return LiveRef().TryGet(); }

void Toast::Show(std::string text, const std::string& sound) {
    if (Toast* toast = Live()) {
        toast->Say(std::move(text), sound);
        return;
    }
    eng::Log::Info("toast: " + text);
}

void Toast::Awake() {
    // The scene that arrives takes over from the one on its way out.
    LiveRef() = eng::Ref<Toast>(this);
}

void Toast::OnDestroy() {
    // Only the live toast clears the reference; one that has been replaced must not unset its
    // successor.
    if (Live() == this) LiveRef() = {};
}

void Toast::Say(std::string text, const std::string& sound) {
    if (!sound.empty() && ZMgrAudio::Ins) ZMgrAudio::Ins->SoundPlay(sound);
    eng::Log::Info("toast: " + text);
    if (eng::Label* label = TxtMessage.TryGet()) label->SetText(std::move(text));
    eng::CanvasGroup* line = CGroupLine.TryGet();
    if (!line) return;
    eng::CanvasGroup& group = *line;
    eng::Node& node = group.GetNode();
    // Otherwise the previous line's pending fade-out would hide the new line early.
    eng::Tweens().KillByTarget(group);
    // A line still on screen keeps its alpha, so new text brightens from there instead of
    // blinking.
    if (!node.ActiveSelf()) group.SetAlpha(0);
    node.SetActive(true);
    // Unscaled: a paused or sped-up game still shows the line for the same time.
    ZHelper::TweenGroupAlpha(group, 1, kFadeIn).SetUnscaled();
    eng::Ref<eng::Node> self(&node);
    // With the default hold the fade-out starts at 0.15 + 1.6 = 1.75 s and the node goes off at
    // 2.15 s.
    ZHelper::TweenGroupAlpha(group, 0, kFadeOut)
        .SetDelay(kFadeIn + HoldSeconds)
        .SetUnscaled()
        .OnComplete([self] {
            if (eng::Node* n = self.TryGet()) n->SetActive(false);
        });
}

std::string Toast::Showing() const {
    const eng::Label* label = TxtMessage.TryGet();
    const eng::CanvasGroup* line = CGroupLine.TryGet();
    return line && line->GetNode().ActiveSelf() && label ? label->Text() : std::string();
}
