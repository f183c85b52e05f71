/*
 * Picks sprite and tint for a range or threat marker from fixed constants. The returned sprite
 * names are string literals, so a MarkLook can be kept without owning them.
 */
#include "battle/RangeMarks.h"

namespace {

constexpr const char* kWalkSprite = "markerMove";
constexpr const char* kStrikeSprite = "markerSkill";
constexpr eng::Color4 kWalkFree{0.25f, 0.85f, 0.25f, 0.75f};
constexpr eng::Color4 kStrikeFree{0.95f, 0.45f, 0.4f, 0.75f};
constexpr eng::Color4 kTaken{1, 0.92156863f, 0.015686275f, 0.75f};
constexpr eng::Color4 kThreatReach{1, 0.6f, 0.15f, 0.7f};
constexpr eng::Color4 kThreatStrike{0.95f, 0.15f, 0.12f, 0.75f};

} // namespace

MarkLook RangeMarkLook(RangeUse use, bool taken) noexcept {
    const bool strike = use == RangeUse::Strike;
    // Occupancy changes the tint alone; the sprite still tells walk from strike under a creature.
    return {strike ? kStrikeSprite : kWalkSprite, taken ? kTaken : strike ? kStrikeFree : kWalkFree};
}

MarkLook ThreatMarkLook(bool strikeOnly) noexcept {
    return strikeOnly ? MarkLook{kStrikeSprite, kThreatStrike} : MarkLook{kWalkSprite, kThreatReach};
}
