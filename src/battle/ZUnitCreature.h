#pragma once
// On the root of every creature template: "Inner" (child 0) holds the body,
// whose child 0 carries the sprite and, optionally, an Animator with the
// bool "IsMoving".
#include "gamecore/ZEnums.h"
#include "engine/scene/Component.h"

namespace eng {
class SpriteRenderer;
}

class ZUnitCreature : public eng::Component {
public:
    // Mirrors the sprite exactly when facing Left.
    void SetFaceTo(ZEnumFaceTo faceTo);
    // Child 0 of child 0 must carry the sprite.
    void CheckLoaded() const override;
};

class ZUnitHero : public ZUnitCreature {};

// The sprite of a creature node (child 0 of child 0); a template without one
// raises MissingNodeError naming the node.
eng::SpriteRenderer& CreatureSprite(eng::Node& creature);
