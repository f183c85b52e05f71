/*
 * Each state callback offers its moment to SetParam, which writes the parameter only if that
 * moment equals ParamSetTime, so one instance acts at one moment.
 */
#include "framework/ZAniParamSet.h"

#include "engine/anim/Animator.h"

void ZAniParamSet::OnStateEnter(eng::Animator& animator, const eng::AnimatorState&) {
    IsOver = false;
    SetParam(animator, ZAniSetTime::Enter);
}

void ZAniParamSet::OnStateUpdate(eng::Animator& animator, const eng::AnimatorState&, float normalizedTime) {
    // With OverTime 0.99, an update at 0.98 does nothing and one at 1.02 fires; IsOver then blocks
    // later updates until the state is entered again.
    if (!IsOver && normalizedTime > OverTime) {
        IsOver = true;
        SetParam(animator, ZAniSetTime::Over);
    }
}

void ZAniParamSet::OnStateExit(eng::Animator& animator, const eng::AnimatorState&) {
    SetParam(animator, ZAniSetTime::Exit);
}

void ZAniParamSet::SetParam(eng::Animator& animator, ZAniSetTime setTime) {
    if (setTime != ParamSetTime) return;
    switch (ParamType) {
    case ZAniParamType::Bool: animator.SetBool(ParamName, ParamValBool); break;
    case ZAniParamType::Int: animator.SetInteger(ParamName, ParamValInt); break;
    case ZAniParamType::Float: animator.SetFloat(ParamName, ParamValFloat); break;
    case ZAniParamType::Trigger: break; // what a trigger entry should do is left to the assets: nothing
    }
}
