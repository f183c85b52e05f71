/*
 * Turns a JSON value into a sprite pointer: the value gives an atlas and a sprite name, the atlas
 * is fetched through Gfx(), and the sprite is looked up in it. The pointer is borrowed from the
 * atlas, so nothing here frees it.
 */
#include "engine/render/SpriteField.h"

#include "engine/render/Graphics.h"
#include "engine/serial/JsonField.h"

namespace eng {

void FieldCodec<const Sprite*>::Read(const Sprite*& out, const nlohmann::json& j, ReadContext& ctx,
                                     const std::string& ptr) {
    out = nullptr;
    if (j.is_null()) return;
    // "heroKnight" alone leaves the atlas at kDefaultAtlas; an object replaces it only when it has
    // an "Atlas" key.
    std::string atlas = kDefaultAtlas, name;
    if (j.is_string()) {
        name = j.get<std::string>();
    } else if (j.is_object()) {
        for (auto& [key, value] : j.items())
            if (key != "Atlas" && key != "Name") ctx.Fail(JsonPointer(ptr, key), "unknown key \"" + key + "\" (known: Atlas, Name)");
        if (!j.contains("Name")) ctx.Fail(ptr, "a sprite needs a \"Name\"");
        FieldCodec<std::string>::Read(name, j["Name"], ctx, ptr + "/Name");
        if (j.contains("Atlas")) FieldCodec<std::string>::Read(atlas, j["Atlas"], ctx, ptr + "/Atlas");
    } else {
        detail::WrongKind(ctx, ptr, "a sprite name, an {\"Atlas\", \"Name\"} object or null", j);
    }
    const SpriteAtlas* found = nullptr;
    try {
        // Fetching may load the atlas, so its AssetError is caught to report the failure at this
        // field.
        found = &Gfx().Atlases().Get(atlas);
    } catch (const AssetError& e) {
        ctx.Fail(ptr, "atlas \"" + atlas + "\" cannot be loaded: " + e.what());
    }
    out = found->Find(name);
    if (!out) ctx.Fail(ptr, "atlas \"" + atlas + "\" has no sprite \"" + name + "\"");
}

} // namespace eng
