#pragma once
// The atlases of the running game by name. An atlas "NAME" is the file
// Sprites/NAME.json (overlays first); it loads on first use and stays.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/SpriteAtlas.h"

namespace eng {

class AssetLocator;

class SpriteAtlases {
public:
    explicit SpriteAtlases(const AssetLocator& assets) : assets_(assets) {}

    // Throws AssetError naming the file when it is missing or malformed, or when
    // its "name" is not `atlasName`.
    const SpriteAtlas& Get(std::string_view atlasName);
    // Get(atlasName).Get(spriteName).
    const Sprite& GetSprite(std::string_view atlasName, std::string_view spriteName);

private:
    const AssetLocator& assets_;
    std::vector<std::unique_ptr<SpriteAtlas>> loaded_;
};

} // namespace eng
