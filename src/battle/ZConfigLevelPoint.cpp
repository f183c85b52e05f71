/*
 * Colours a spawn point's marker by its SpawnID and turns facing names into values.
 */
#include "battle/ZConfigLevelPoint.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

void ZConfigLevelPoint::TintMarker() {
    // A point without a marker is still a good spawn point.
    if (GetNode().ChildCount() == 0) return;
    if (auto* sprite = GetNode().Child(0).GetComponent<eng::SpriteRenderer>())
        sprite->SetColor(SpawnID == 0 ? eng::Color4{0, 1, 0, 1} : eng::Color4{1, 0.5f, 0.5f, 1});
}

std::optional<ZEnumFaceTo> ParseFaceTo(std::string_view name) {
    // The match is exact, so "up" or an empty name gives none rather than ZEnumFaceTo::None.
    for (const auto& [text, value] : eng::EnumNames<ZEnumFaceTo>::kValues)
        if (text == name) return value;
    return std::nullopt;
}
