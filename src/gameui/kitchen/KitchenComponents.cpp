/*
 * Describes the kitchen window to the component registry by pairing field names with member
 * pointers, through which references named in a file can be stored in the window.
 */
#include "gameui/kitchen/KitchenComponents.h"

#include "engine/serial/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "gameui/kitchen/ZUIWinCook.h"

namespace dk {

// The strings are the names used by scene and template files. Renaming a C++ member is harmless as
// long as its string stays, while changing a string breaks the files that use it. A new reference
// member needs its own entry in this chain before a file can set it.
void RegisterKitchenComponents(eng::ComponentRegistry& registry) {
    RegisterWindow<ZUIWinCook>(registry)
        .Field("RTransGuestBar", &ZUIWinCook::RTransGuestBar)
        .Field("RTransCutboard", &ZUIWinCook::RTransCutboard)
        .Field("CGroupInfoDish", &ZUIWinCook::CGroupInfoDish)
        .Field("CGroupInfoItem", &ZUIWinCook::CGroupInfoItem)
        .Field("CGroupInfoGuest", &ZUIWinCook::CGroupInfoGuest)
        .Field("TxtInfoEmpty", &ZUIWinCook::TxtInfoEmpty)
        .Field("CGroupListDish", &ZUIWinCook::CGroupListDish)
        .Field("CGroupListItem", &ZUIWinCook::CGroupListItem)
        .Field("CGroupPageNum", &ZUIWinCook::CGroupPageNum)
        .Field("CGroupListGuest", &ZUIWinCook::CGroupListGuest)
        .Field("TxtMoney", &ZUIWinCook::TxtMoney)
        .Field("TxtDay", &ZUIWinCook::TxtDay)
        .Field("BtnTagDish", &ZUIWinCook::BtnTagDish)
        .Field("BtnTagItem", &ZUIWinCook::BtnTagItem)
        .Field("BtnServe", &ZUIWinCook::BtnServe)
        .Field("BtnCook", &ZUIWinCook::BtnCook)
        .Field("BtnSettings", &ZUIWinCook::BtnSettings)
        .Field("RTransWok", &ZUIWinCook::RTransWok)
        .Field("RTransLid", &ZUIWinCook::RTransLid)
        .Field("ImgDishInSoup", &ZUIWinCook::ImgDishInSoup);
}

} // namespace dk
