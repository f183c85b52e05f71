/*
 * Tells the component registry how to build the title, the settings window and the shared widgets,
 * and which members can be filled by name. Each entry pairs a string with a C++ type or member
 * pointer. The strings are what scene files refer to, so a member can be renamed in C++ freely as
 * long as its string stays the same.
 */
#include "gameui/common/CommonComponents.h"

#include "engine/render/SpriteField.h"
#include "engine/serial/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "gameui/common/BtnSpChangeWithOffset.h"
#include "gameui/common/CoverParent.h"
#include "gameui/common/MaxWidth.h"
#include "gameui/common/TMPOutline.h"
#include "gameui/common/Toast.h"
#include "gameui/common/ZUIWinSettings.h"
#include "gameui/common/ZUIWinTitle.h"

namespace dk {

void RegisterCommonComponents(eng::ComponentRegistry& registry) {
    // No fields are listed for this window, so this call binds none of its members by name.
    RegisterWindow<ZUIWinTitle>(registry);
    RegisterWindow<ZUIWinSettings>(registry)
        .Field("BtnContinue", &ZUIWinSettings::BtnContinue)
        .Field("BtnMain", &ZUIWinSettings::BtnMain)
        .Field("BtnExit", &ZUIWinSettings::BtnExit)
        .Field("SliderMusic", &ZUIWinSettings::SliderMusic)
        .Field("SliderSound", &ZUIWinSettings::SliderSound)
        .Field("BtnMute", &ZUIWinSettings::BtnMute)
        .Field("BtnMuteUnfocused", &ZUIWinSettings::BtnMuteUnfocused)
        .Field("BtnFullscreen", &ZUIWinSettings::BtnFullscreen)
        .Field("BtnBattleSpeed", &ZUIWinSettings::BtnBattleSpeed);
    registry.Register<BtnSpChangeWithOffset>("BtnSpChangeWithOffset")
        .Field("Normal", &BtnSpChangeWithOffset::Normal)
        .Field("Pressed", &BtnSpChangeWithOffset::Pressed)
        .Field("Offset", &BtnSpChangeWithOffset::Offset)
        .Field("OffsetExclude", &BtnSpChangeWithOffset::OffsetExclude);
    registry.Register<MaxWidth>("MaxWidth");
    // Size is the picture's unscaled size; CoverParent::Apply does nothing while either side is
    // zero or less.
    registry.Register<CoverParent>("CoverParent").Field("Size", &CoverParent::Size);
    registry.Register<Toast>("Toast")
        .Field("CGroupLine", &Toast::CGroupLine)
        .Field("TxtMessage", &Toast::TxtMessage)
        .Field("HoldSeconds", &Toast::HoldSeconds);
    // The registered name leaves out the C++ namespace, so scene files use the bare "TMPOutline".
    registry.Register<Quorvane::TMPOutline>("TMPOutline")
        .Field("OriginText", &Quorvane::TMPOutline::OriginText)
        .Field("OffsetLen", &Quorvane::TMPOutline::OffsetLen)
        .Field("FontColor", &Quorvane::TMPOutline::FontColor)
        .Field("OffsetDir", &Quorvane::TMPOutline::OffsetDir);
}

} // namespace dk
