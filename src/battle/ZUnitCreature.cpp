/*
 * Reaches a creature's sprite through child 0 of child 0, and mirrors it to turn the creature.
 * CheckLoaded tests the same path by itself, so a change to the template layout has to be made in
 * both places.
 */
#include "battle/ZUnitCreature.h"

#include "engine/Errors.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

eng::SpriteRenderer& CreatureSprite(eng::Node& creature) {
    if (creature.ChildCount() == 0 || creature.Child(0).ChildCount() == 0)
        throw eng::MissingNodeError(creature.Describe() + " has no child 0 with a sprite child 0");
    return creature.Child(0).Child(0).RequireComponent<eng::SpriteRenderer>();
}

void ZUnitCreature::SetFaceTo(ZEnumFaceTo faceTo) {
    CreatureSprite(GetNode()).SetFlipX(faceTo == ZEnumFaceTo::Left);
}

void ZUnitCreature::CheckLoaded() const {
    const eng::Node& node = GetNode();
    // The order matters: each count is tested before the child it guards is fetched.
    if (node.ChildCount() == 0 || node.Child(0).ChildCount() == 0 || !node.Child(0).Child(0).GetComponent<eng::SpriteRenderer>())
        throw eng::EngineError(Describe() + ": a creature needs a child 0 whose child 0 has a SpriteRenderer");
}
