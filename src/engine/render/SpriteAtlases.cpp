/*
 * Looks an atlas up by a linear scan of those already loaded, and otherwise checks the name, loads
 * the file and keeps the result; references handed out stay valid while more atlases load.
 */
#include "engine/render/SpriteAtlases.h"

#include "engine/Errors.h"

namespace eng {

const SpriteAtlas& SpriteAtlases::Get(std::string_view atlasName) {
    for (auto& a : loaded_)
        if (a->Name() == atlasName) return *a;
    const std::string name(atlasName);
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos)
        throw AssetError("Sprites/", "", "\"" + name + "\" is not an atlas name");
    const std::string file = "Sprites/" + name + ".json";
    auto atlas = SpriteAtlas::Load(assets_, file);
    // Lookups match Name(), so an atlas stored under a different name would never be found and
    // would load again on each call.
    if (atlas->Name() != name)
        throw AssetError(file, "/name", "the atlas in this file is named \"" + atlas->Name() + "\"; it must be \"" + name +
                                            "\", like its file");
    loaded_.push_back(std::move(atlas));
    return *loaded_.back();
}

const Sprite& SpriteAtlases::GetSprite(std::string_view atlasName, std::string_view spriteName) {
    return Get(atlasName).Get(spriteName);
}

} // namespace eng
