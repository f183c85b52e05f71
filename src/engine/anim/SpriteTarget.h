#pragma once
// What an animator's frame list drives: a component that shows a sprite by name.
#include <string>

namespace eng {

class SpriteTarget {
public:
    virtual ~SpriteTarget() = default;
    virtual void ShowSprite(const std::string& spriteName) = 0;
};

} // namespace eng
