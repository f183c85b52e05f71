#include "engine/tween/TweenManager.h"

namespace eng {

void TweenManager::Advance(float, float) {}

} // namespace eng
