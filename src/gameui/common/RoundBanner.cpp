/*
 * Puts the banner in its start state, queues its whole run as one sequence and returns the handle
 * at once. A Join runs beside the Append before it, so a fade and a slide share one step. Hiding,
 * `onEnd` and the release wait for the completion callback.
 */
#include "gameui/common/RoundBanner.h"

#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/ZHelperFades.h"
#include "framework/ZMgrAudio.h"

namespace dk {

eng::SequenceHandle PlayRoundBanner(eng::Node& banner, std::shared_ptr<ZMgrUI::Block> block, float pace,
                                    std::function<void()> onEnd) {
    auto& group = banner.RequireComponent<eng::CanvasGroup>();
    auto& bar = banner.Require("Bar").RequireComponent<eng::RectTransform>();
    bar.SetAnchoredPosition({700, 41});
    group.SetAlpha(0);
    banner.SetActive(true);
    ZHelper::PlaySound("table");
    const float t = ZHelper::TweenDuration() * pace;
    // A checked reference, as the banner may be gone when the sequence completes.
    const eng::Ref<eng::Node> node(&banner);
    eng::SequenceHandle seq = eng::Tweens().Sequence();
    seq.Append(ZHelper::TweenGroupAlpha(group, 1, t))
        .Join(ZHelper::TweenAnchoredX(bar, 0, t, bar))
        .AppendInterval(pace)
        .AppendCallback([] { ZHelper::PlaySound("table"); })
        .Append(ZHelper::TweenGroupAlpha(group, 0, t))
        .Join(ZHelper::TweenAnchoredX(bar, -700, t, bar))
        .OnComplete([node, block, onEnd = std::move(onEnd)] {
            // The block is released last, so whatever `onEnd` starts begins while it is still
            // held.
            if (node) node->SetActive(false);
            if (onEnd) onEnd();
            if (block) block->Release();
        });
    return seq;
}

} // namespace dk
