/*
 * Plays one state at a time on a node and switches state as parameters change. Awake loads the
 * controller, fills values_ with one float per parameter in the same order, and enters the default
 * state. Each Advance then moves the clock, applies the pose, updates the behaviours and takes at
 * most one transition, running Exit before Enter. The controller is read-only here, so whatever
 * changes lives in the Animator. Motion reaches the node as a difference, with applied_
 * remembering what was last added.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SpriteTarget.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/serial/FieldCodec.h"
#include "engine/time/Time.h"

namespace eng {
namespace {
constexpr float kTwoPi = 6.28318530718f;
}

// Loads the controller and drops it again, so a bad file is reported without changing the
// animator's own state.
void Animator::CheckLoaded() const {
    if (Controller.empty()) throw EngineError(Describe() + " has no Controller");
    LoadAnimatorController(Controller);
}

void Animator::Awake() {
    if (Controller.empty()) throw EngineError(Describe() + " has no Controller");
    controller_ = LoadAnimatorController(Controller);
    values_.clear();
    for (auto& p : controller_->params) values_.push_back(p.defaultValue);
    Enter(controller_->defaultState);
}

void Animator::OnDisable() {
    // A hidden creature should not keep a half-bob offset when it comes back.
    RemoveMotion();
}

// Turns a name into an index into values_, or -1 when no controller is loaded, the name is unknown
// or the type differs. The warned_ list goes by name alone, so a later mismatch on the same name
// stays silent.
int Animator::Param(const std::string& name, ParamType expected) const {
    const int index = controller_ ? controller_->FindParam(name) : -1;
    if (index >= 0 && controller_->params[static_cast<std::size_t>(index)].type == expected) return index;
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.push_back(name);
        Log::Warning(Describe() + ": no parameter \"" + name + "\" of that type in " +
                     (controller_ ? controller_->file : Controller));
    }
    return -1;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (int i = Param(name, ParamType::Bool); i >= 0) values_[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) {
    // Whole numbers up to 16,777,216 in size keep their exact value as a float, so == conditions
    // and GetInteger stay exact in that range.
    if (int i = Param(name, ParamType::Int); i >= 0) values_[static_cast<std::size_t>(i)] = static_cast<float>(value);
}
void Animator::SetFloat(const std::string& name, float value) {
    if (int i = Param(name, ParamType::Float); i >= 0) values_[static_cast<std::size_t>(i)] = value;
}
void Animator::SetTrigger(const std::string& name) {
    if (int i = Param(name, ParamType::Trigger); i >= 0) values_[static_cast<std::size_t>(i)] = 1;
}
void Animator::ResetTrigger(const std::string& name) {
    if (int i = Param(name, ParamType::Trigger); i >= 0) values_[static_cast<std::size_t>(i)] = 0;
}
bool Animator::GetBool(const std::string& name) const {
    const int i = Param(name, ParamType::Bool);
    return i >= 0 && values_[static_cast<std::size_t>(i)] != 0;
}
int Animator::GetInteger(const std::string& name) const {
    const int i = Param(name, ParamType::Int);
    return i >= 0 ? static_cast<int>(values_[static_cast<std::size_t>(i)]) : 0;
}
float Animator::GetFloat(const std::string& name) const {
    const int i = Param(name, ParamType::Float);
    return i >= 0 ? values_[static_cast<std::size_t>(i)] : 0;
}
bool Animator::HasParameter(const std::string& name) const { return controller_ && controller_->FindParam(name) >= 0; }

const AnimatorState* Animator::CurrentState() const {
    return controller_ && state_ >= 0 ? &controller_->states[static_cast<std::size_t>(state_)] : nullptr;
}

float Animator::NormalizedTime() const noexcept {
    const AnimatorState* s = CurrentState();
    return s ? time_ / s->length : 0;
}

void Animator::LateUpdate() { Advance(Clock().DeltaTime()); }

void Animator::Advance(float seconds) {
    if (!controller_) return;
    time_ += seconds;
    const AnimatorState& s = controller_->states[static_cast<std::size_t>(state_)];
    // A state that does not loop stops its clock at its length, so normalised time ends at 1 and
    // an exitTime of 1 can still be met.
    if (!s.loop) time_ = std::min(time_, s.length);
    ApplyPose();
    // Behaviours run before the transitions, so a parameter they set counts in this same call.
    for (auto& b : behaviours_) b->OnStateUpdate(*this, s, NormalizedTime());
    for (auto& t : controller_->transitions) {
        if (t.from >= 0 && t.from != state_) continue;
        // Without this, a lasting condition on an any-state transition would restart its target on
        // every frame.
        if (t.from < 0 && t.to == state_) continue;
        if (t.exitTime >= 0 && NormalizedTime() + static_cast<float>(kTimeEpsilon) < t.exitTime) continue;
        if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](auto& c) { return Holds(c); })) continue;
        // Clears the triggers of the transition being taken; a trigger that no taken transition
        // uses stays set.
        for (auto& c : t.conditions)
            if (c.op == TransitionCondition::Op::Trigger) values_[c.param] = 0; // consumed
        Exit();
        Enter(t.to);
        break;
    }
}

bool Animator::Holds(const TransitionCondition& c) const {
    const float v = values_[c.param];
    switch (c.op) {
    case TransitionCondition::Op::Equal: return v == c.value;
    case TransitionCondition::Op::NotEqual: return v != c.value;
    case TransitionCondition::Op::Greater: return v > c.value;
    case TransitionCondition::Op::Less: return v < c.value;
    case TransitionCondition::Op::Trigger: return v != 0;
    }
    return false;
}

void Animator::Enter(int state) {
    state_ = state;
    time_ = 0;
    // No frame has index -1, so ApplyPose shows the sprite even if both states use the same frame
    // number.
    shownFrame_ = -1;
    const AnimatorState& s = controller_->states[static_cast<std::size_t>(state_)];
    behaviours_.clear();
    ReadContext ctx(controller_->file);
    for (auto& entry : s.behaviours) {
        const auto* info = Behaviours().Find(entry["type"].get<std::string>());
        auto b = info->create();
        ReadTypedFields<StateBehaviour>(*b, *info, entry, ctx, "", {"type"});
        behaviours_.push_back(std::move(b));
    }
    // At time 0 every motion term is 0, so this also takes off what the previous state had added.
    ApplyPose();
    for (auto& b : behaviours_) b->OnStateEnter(*this, s);
}

void Animator::Exit() {
    const AnimatorState& s = controller_->states[static_cast<std::size_t>(state_)];
    for (auto& b : behaviours_) b->OnStateExit(*this, s);
}

void Animator::ApplyPose() {
    const AnimatorState& s = controller_->states[static_cast<std::size_t>(state_)];
    const float phase = std::fmod(time_ / s.length, 1.0f);
    if (!s.frames.empty()) {
        // With 4 frames, a phase of 0.6 gives 2.4 and so index 2; the min keeps a rounded-up
        // product inside the list.
        const int frame = std::min(static_cast<int>(phase * static_cast<float>(s.frames.size())),
                                   static_cast<int>(s.frames.size()) - 1);
        if (frame != shownFrame_) {
            shownFrame_ = frame;
            for (auto& c : GetNode().Components())
                if (auto* target = dynamic_cast<SpriteTarget*>(c.get())) target->ShowSprite(s.frames[static_cast<std::size_t>(frame)]);
        }
    }
    // Motion is applied as a change on top of whatever else moves the node.
    Motion next;
    // With bobHeight 2, the phases 0, 0.25 and 0.5 lift the node by 0, 1 and 2. Sway peaks at 0.25
    // and reaches the opposite side at 0.75.
    next.offset.y = s.motion.bobHeight * 0.5f * (1 - std::cos(kTwoPi * phase)) +
                    s.motion.hopHeight * std::fabs(std::sin(kTwoPi * 0.5f * phase));
    next.rotation = s.motion.swayDegrees * std::sin(kTwoPi * phase);
    next.scale = s.motion.pulseScale * std::sin(kTwoPi * phase);
    Node& n = GetNode();
    n.SetLocalPosition(n.LocalPosition() - applied_.offset + next.offset);
    n.SetLocalRotation(n.LocalRotation() - applied_.rotation + next.rotation);
    const Vec3 sc = n.LocalScale();
    // Scale multiplies, so the old factor is divided out: going from 0.2 to 0.1 applies 1.1 / 1.2,
    // about 0.917.
    const float k = (1 + next.scale) / (1 + applied_.scale);
    n.SetLocalScale({sc.x * k, sc.y * k, sc.z});
    applied_ = next;
}

void Animator::RemoveMotion() {
    Node& n = GetNode();
    n.SetLocalPosition(n.LocalPosition() - applied_.offset);
    n.SetLocalRotation(n.LocalRotation() - applied_.rotation);
    const Vec3 sc = n.LocalScale();
    const float k = 1 / (1 + applied_.scale);
    n.SetLocalScale({sc.x * k, sc.y * k, sc.z});
    // With the record cleared, the next ApplyPose adds its full motion instead of subtracting the
    // old one a second time.
    applied_ = {};
}

} // namespace eng
