#pragma once
// Sprite fields in scene files: "heroKnight" (a sprite of the atlas
// "SpriteAtlas"), {"Atlas": "Other", "Name": "x"}, or null for none. Resolved
// when the file is read, so a wrong name fails the load at its JSON pointer.
#include <string>

#include "engine/render/Sprite.h"
#include "engine/serial/FieldCodec.h"

namespace eng {

inline constexpr const char* kDefaultAtlas = "SpriteAtlas";

template <>
struct FieldCodec<const Sprite*> : PlainCodec<const Sprite*> {
    static const char* Kind() { return "sprite"; }
    static void Read(const Sprite*& out, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr);
};

} // namespace eng
