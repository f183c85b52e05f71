/*
 * Start does nothing without an interface manager or an active overlay node; otherwise the
 * callback given to ChangeSky looks the manager up afresh and hides the overlay.
 */
#include "app/tools/OverlayArrival.h"

#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/LoadingExtra.h"
#include "framework/ui/ZMgrUI.h"

namespace dk {

void OverlayArrival::Start() {
    ZMgrUI* ui = ZMgrUI::Ins;
    eng::CanvasGroup* overlay = ui ? ui->CGroupLoading.TryGet() : nullptr;
    if (!overlay || !overlay->GetNode().ActiveSelf()) return;
    overlay->GetNode().RequireComponent<LoadingExtra>().ChangeSky([] { ZMgrUI::Ins->HideLoading({}); });
}

} // namespace dk
