/*
 * Fills two registries in one pass: node components go into the first, animator state behaviours
 * into the second. Each entry ties a text name to a C++ type, and each Field call ties a text key
 * to a member pointer. Names and members are linked only here, so renaming a member leaves its key
 * unchanged.
 */
#include "framework/FrameworkComponents.h"

#include "engine/serial/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "framework/ZAniParamSet.h"
#include "framework/ZCallBack.h"
#include "framework/ZDataMeta.h"
#include "framework/ZMgrAudio.h"
#include "framework/ZMgrEvent.h"
#include "framework/ZMgrInput.h"
#include "framework/ZPreloadRes.h"
#include "framework/ui/LayoutAdapters.h"
#include "framework/ui/LoadingExtra.h"
#include "framework/ui/Transitions.h"
#include "framework/ui/ZMgrUI.h"
#include "framework/ui/ZUIInitWin.h"
#include "framework/ui/ZUIWinMsgBox.h"

namespace dk {

void RegisterFrameworkComponents(eng::ComponentRegistry& registry, eng::BehaviourRegistry& behaviours) {
    registry.Register<ZMgrEvent>("ZMgrEvent");
    registry.Register<ZMgrInput>("ZMgrInput");
    // Keys need not match the member's spelling: "prewarmCount" fills PrewarmCount. Changing a
    // key's case breaks files that use it.
    registry.Register<ZMgrAudio>("ZMgrAudio")
        .Field("prewarmCount", &ZMgrAudio::PrewarmCount)
        .Field("bgmFadeOutTime", &ZMgrAudio::BgmFadeOutTime);
    registry.Register<ZPreloadRes>("ZPreloadRes")
        .Field("ResList", &ZPreloadRes::ResList)
        .Field("ResListFromDir", &ZPreloadRes::ResListFromDir);
    registry.Register<ZMgrUI>("ZMgrUI")
        .Field("PersistWins", &ZMgrUI::PersistWins)
        .Field("TweenDuration", &ZMgrUI::TweenDuration)
        .Field("BlockObj", &ZMgrUI::BlockObj)
        .Field("CGroupLoading", &ZMgrUI::CGroupLoading);
    registry.Register<ZUIInitWin>("ZUIInitWin").Field("FirstShow", &ZUIInitWin::FirstShow);
    // RegisterWindow is given no type name here, unlike the plain Register calls around it.
    RegisterWindow<ZUIWinMsgBox>(registry)
        .Field("TextMsg", &ZUIWinMsgBox::TextMsg)
        .Field("BtnCancel", &ZUIWinMsgBox::BtnCancel)
        .Field("BtnConfirm", &ZUIWinMsgBox::BtnConfirm);
    registry.Register<LoadingExtra>("LoadingExtra");
    // The transitions don't share one set of keys. This one uses "Speed", position and scale use
    // "TransitionSpeed", and alpha and colour use "Duration", so settings can't be copied between
    // them unchanged.
    registry.Register<TransitionAnchoredPosition>("TransitionAnchoredPosition")
        .Field("TargetAPos", &TransitionAnchoredPosition::TargetAPos)
        .Field("Speed", &TransitionAnchoredPosition::Speed);
    registry.Register<TransitionCanvasGroupAlpha>("TransitionCanvasGroupAlpha")
        .Field("TargetAlpha", &TransitionCanvasGroupAlpha::TargetAlpha)
        .Field("Duration", &TransitionCanvasGroupAlpha::Duration);
    registry.Register<TransitionPosition>("TransitionPosition")
        .Field("TransitionSpeed", &TransitionPosition::TransitionSpeed)
        .Field("TargetPos", &TransitionPosition::TargetPos);
    registry.Register<TransitionScale>("TransitionScale")
        .Field("TransitionSpeed", &TransitionScale::TransitionSpeed)
        .Field("TargetScale", &TransitionScale::TargetScale);
    registry.Register<TransitionUIColor>("TransitionUIColor")
        .Field("IncludeChild", &TransitionUIColor::IncludeChild)
        .Field("TargetColor", &TransitionUIColor::TargetColor)
        .Field("Duration", &TransitionUIColor::Duration);
    // These two register themselves, so their names and fields are not set in this function.
    ScrollRectFixBar::RegisterType(registry);
    ContentSizeFitterInt::RegisterType(registry);
    // No fields are bound for ZDataMeta or ZCallBack: the maps and the callback are left for code
    // to fill at run time.
    registry.Register<ZDataMeta>("ZDataMeta");
    registry.Register<ZCallBack>("ZCallBack");

    // IsOver is left out because it is run-time state that OnStateEnter resets. All three value
    // fields are bound, although ParamType selects at most one of them.
    behaviours.Register<ZAniParamSet>("ZAniParamSet")
        .Field("ParamName", &ZAniParamSet::ParamName)
        .Field("ParamSetTime", &ZAniParamSet::ParamSetTime)
        .Field("OverTime", &ZAniParamSet::OverTime)
        .Field("ParamType", &ZAniParamSet::ParamType)
        .Field("ParamValBool", &ZAniParamSet::ParamValBool)
        .Field("ParamValInt", &ZAniParamSet::ParamValInt)
        .Field("ParamValFloat", &ZAniParamSet::ParamValFloat);
}

} // namespace dk
