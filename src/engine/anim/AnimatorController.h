#pragma once
// An animator file (assets/Animators/NAME.json, format in docs/animation.md):
// parameters, states with frames or procedural motion and behaviours, and the
// transitions between them. Loaded once, shared by every animator using it.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

enum class ParamType { Bool, Int, Float, Trigger };

struct AnimatorParam {
    std::string name;
    ParamType type = ParamType::Bool;
    float defaultValue = 0; // bools and triggers: 0 or 1
};

// Procedural motion over one pass of the state (phase 0..1).
struct StateMotion {
    float bobHeight = 0;    // local y offset, up and down once per pass
    float hopHeight = 0;    // local y offset, |sin|: a hop per pass
    float swayDegrees = 0;  // rotation about z, side to side once per pass
    float pulseScale = 0;   // uniform scale change, once per pass
};

struct AnimatorState {
    std::string name;
    float length = 1;   // seconds per pass
    bool loop = true;
    std::vector<std::string> frames; // sprite names spread evenly over one pass
    StateMotion motion;
    nlohmann::json behaviours = nlohmann::json::array(); // instantiated per animator
};

struct TransitionCondition {
    enum class Op { Equal, NotEqual, Greater, Less, Trigger };
    std::size_t param = 0;
    Op op = Op::Equal;
    float value = 0;
};

struct AnimatorTransition {
    int from = -1; // -1: from any state but the target
    int to = 0;
    float exitTime = -1; // normalised time the state must have reached; -1: any
    std::vector<TransitionCondition> conditions;
};

struct AnimatorController {
    std::string file;
    std::vector<AnimatorParam> params;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    int FindParam(const std::string& name) const;
    int FindState(const std::string& name) const;
};

// Validates the document; errors name the file and the JSON pointer.
std::shared_ptr<const AnimatorController> ParseAnimatorController(const nlohmann::json& doc, const std::string& file);
// "Animators/Creature" -> the parsed, cached controller (through the engine's asset lookup).
std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::string& resourcePath);

} // namespace eng
