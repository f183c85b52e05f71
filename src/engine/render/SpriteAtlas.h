#pragma once
// A sprite atlas file (Sprites/NAME.json): sprite names mapped to SVG files
// with pivot, 9-slice border and pixels per unit. Loading reads every SVG it
// lists, so a missing or broken file is reported when the atlas loads.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace eng {

class AssetLocator;

class SpriteAtlas {
public:
    // `relativePath` is the asset path of the atlas file ("Sprites/SpriteAtlas.json").
    // Throws AssetError naming the atlas file and the JSON pointer, or the SVG file.
    static std::unique_ptr<SpriteAtlas> Load(const AssetLocator& assets, const std::string& relativePath);

    const std::string& Name() const noexcept { return name_; }
    const std::string& File() const noexcept { return file_; }

    // Throws AssetError naming the atlas and the sprite when there is no such sprite.
    const Sprite& Get(std::string_view spriteName) const;
    const Sprite* Find(std::string_view spriteName) const noexcept;
    // In file order.
    const std::vector<std::unique_ptr<Sprite>>& Sprites() const noexcept { return sprites_; }

private:
    SpriteAtlas() = default;
    std::string name_, file_;
    std::vector<std::unique_ptr<Sprite>> sprites_;
    std::map<std::string, const Sprite*, std::less<>> byName_;
};

} // namespace eng
