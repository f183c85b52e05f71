#pragma once
// An animator state behaviour that sets one parameter when its state is
// entered, left, or has played past a point (once per visit).
#include <cstdint>
#include <string>

#include "engine/anim/StateBehaviour.h"
#include "engine/serial/FieldCodec.h"

enum class ZAniSetTime : std::int32_t { Enter = 0, Exit = 1, Over = 2 };
enum class ZAniParamType : std::int32_t { Bool = 0, Int = 1, Float = 2, Trigger = 3 };

template <>
struct eng::EnumNames<ZAniSetTime> {
    static constexpr std::array<std::string_view, 3> names{"Enter", "Exit", "Over"};
};
template <>
struct eng::EnumNames<ZAniParamType> {
    static constexpr std::array<std::string_view, 4> names{"Bool", "Int", "Float", "Trigger"};
};

class ZAniParamSet : public eng::StateBehaviour {
public:
    std::string ParamName;
    ZAniSetTime ParamSetTime = ZAniSetTime::Enter;
    float OverTime = 0.99f;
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
