#pragma once
// How the range markers look. The sprite carries the meaning, so a marked map
// reads without telling colours apart: a ring where a creature can walk,
// hatching where it can strike. The tint adds what colour can: green for a
// hero's walk, coral for a hero's strike, yellow over a creature, orange and
// red for an enemy's threat.
#include "battle/BattleRange.h"
#include "engine/core/Math.h"

struct MarkLook {
    const char* sprite; // of the atlas "SpriteAtlas"
    eng::Color4 tint;
};

// A cell of a hero's or an enemy's range; `taken` when a creature stands on it.
MarkLook RangeMarkLook(RangeUse use, bool taken) noexcept;
// A cell of an enemy's threat area: where it can stand next round, or only
// where it can strike from there.
MarkLook ThreatMarkLook(bool strikeOnly) noexcept;
