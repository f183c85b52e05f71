/*
 * Holds the settings of the behaviour, its one run-time flag and the name tables of its two enums.
 * ParamSetTime picks the moment and ParamType picks which value field is written; the other value
 * fields are ignored.
 */
#pragma once
// An animator state behaviour that sets one parameter when its state is
// entered, left, or has played past a point (once per visit).
#include <cstdint>
#include <string>

#include "engine/anim/StateBehaviour.h"
#include "engine/serial/EnumField.h"

enum class ZAniSetTime : std::int32_t { Enter = 0, Exit = 1, Over = 2 };
enum class ZAniParamType : std::int32_t { Bool = 0, Int = 1, Float = 2, Trigger = 3 };

// A new enumerator needs its own pair here and a larger array size. The compiler does not report
// one that is left out.
template <>
struct eng::EnumNames<ZAniSetTime> {
    static constexpr const char* kKind = "parameter moment";
    static constexpr std::array<std::pair<std::string_view, ZAniSetTime>, 3> kValues{
        {{"Enter", ZAniSetTime::Enter}, {"Exit", ZAniSetTime::Exit}, {"Over", ZAniSetTime::Over}}};
};
template <>
struct eng::EnumNames<ZAniParamType> {
    static constexpr const char* kKind = "parameter type";
    static constexpr std::array<std::pair<std::string_view, ZAniParamType>, 4> kValues{
        {{"Bool", ZAniParamType::Bool}, {"Int", ZAniParamType::Int}, {"Float", ZAniParamType::Float},
         {"Trigger", ZAniParamType::Trigger}}};
};

class ZAniParamSet : public eng::StateBehaviour {
public:
    std::string ParamName;
    ZAniSetTime ParamSetTime = ZAniSetTime::Enter;
    // Used only when ParamSetTime is Over; the update must be strictly past it.
    float OverTime = 0.99f;
    // Run-time state, not a setting: cleared on entry and set by the first update past OverTime.
    bool IsOver = false;
    ZAniParamType ParamType = ZAniParamType::Bool;
    bool ParamValBool = false;
    std::int32_t ParamValInt = 0;
    float ParamValFloat = 0;

    void OnStateEnter(eng::Animator& animator, const eng::AnimatorState&) override;
    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorState&, float normalizedTime) override;
    void OnStateExit(eng::Animator& animator, const eng::AnimatorState&) override;
    void SetParam(eng::Animator& animator, ZAniSetTime setTime);
};
