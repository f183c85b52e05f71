#pragma once
// Code attached to a state of an animator, created from the animator file with
// typed fields (like components). Each animator gets its own instances.
#include <string>

#include "engine/serial/TypeRegistry.h"

namespace eng {

class Animator;
struct AnimatorState;

class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    const std::string& TypeName() const noexcept { return typeName_; }
    void SetTypeName(std::string name) { typeName_ = std::move(name); }

    virtual void OnStateEnter(Animator&, const AnimatorState&) {}
    // Every frame the state plays; normalised time is 0 at entry, 1 after one length, 1.5 half-way
    // through a looping state's second pass.
    virtual void OnStateUpdate(Animator&, const AnimatorState&, float /*normalizedTime*/) {}
    virtual void OnStateExit(Animator&, const AnimatorState&) {}

private:
    std::string typeName_;
};

using BehaviourRegistry = TypeRegistry<StateBehaviour>;

// The behaviour types of the running engine.
BehaviourRegistry& Behaviours();

} // namespace eng
