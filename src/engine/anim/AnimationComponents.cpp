/*
 * Binds the name "Animator" to the Animator class and exposes its resource path as "Controller".
 */
#include "engine/anim/AnimationComponents.h"

#include "engine/anim/Animator.h"
#include "engine/serial/ComponentRegistry.h"

namespace eng {

void RegisterAnimationComponents(ComponentRegistry& registry) {
    registry.Register<Animator>("Animator").Field("Controller", &Animator::Controller);
}

} // namespace eng
