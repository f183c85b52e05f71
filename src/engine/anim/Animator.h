#pragma once
// Runs an animator file on its node: parameters, the current state with its
// frames, procedural motion and behaviours, and transitions checked every frame
// (in the late-update phase, so parameters set by this frame's flows count).
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

class Animator : public Component {
public:
    std::string Controller; // resource path, e.g. "Animators/Creature"

    // Unknown names log one warning each and are ignored, so a missing
    // parameter never stops a flow.
    void SetBool(const std::string& name, bool value);
    void SetInteger(const std::string& name, int value);
    void SetFloat(const std::string& name, float value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetBool(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    const AnimatorState* CurrentState() const;
    float NormalizedTime() const noexcept;
    // Advances by `seconds` (the frame does this with the game's frame time).
    void Advance(float seconds);

    void CheckLoaded() const override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Motion {
        Vec3 offset;
        float rotation = 0;
        float scale = 0;
    };
    int Param(const std::string& name, ParamType expected) const;
    void Enter(int state);
    void Exit();
    bool Holds(const TransitionCondition& c) const;
    void ApplyPose();
    void RemoveMotion();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;
    std::vector<std::unique_ptr<StateBehaviour>> behaviours_; // of the current state
    int state_ = -1;
    float time_ = 0;
    Motion applied_;
    int shownFrame_ = -1;
    mutable std::vector<std::string> warned_;
};

} // namespace eng
