/*
 * Turns a JSON atlas file into named sprites, each with its own SVG picture, and looks them up by
 * name. Loading is strict: unknown keys, missing fields, repeated names and borders too big for
 * their picture are reported with the JSON pointer of the offending value. Each sprite is checked
 * in full before it is added, and its picture is read before its border because the border is
 * measured against it. The atlas owns the sprites; the name index only points at them.
 */
#include "engine/render/SpriteAtlas.h"

#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/Errors.h"
#include "engine/io/Assets.h"
#include "engine/serial/FieldCodec.h"
#include "engine/serial/SceneLoader.h"
#include "engine/serial/JsonField.h"

namespace eng {
namespace {

using json = nlohmann::json;

// Catches misspelt keys, which would otherwise be ignored and leave a default in place: "pivott"
// is reported along with the list of known keys.
void CheckKeys(const json& obj, std::initializer_list<std::string_view> allowed, ReadContext& ctx,
               const std::string& ptr) {
    for (auto& [key, value] : obj.items()) {
        bool known = false;
        for (auto a : allowed) known = known || key == a;
        if (known) continue;
        std::string names;
        for (auto a : allowed) names += (names.empty() ? "" : ", ") + std::string(a);
        ctx.Fail(JsonPointer(ptr, key), "unknown key \"" + key + "\" (known: " + names + ")");
    }
}

// %g drops trailing zeros, so a message says 24 where std::to_string would say 24.000000.
std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

float PositiveNumber(const json& j, ReadContext& ctx, const std::string& ptr) {
    const float v = detail::ReadNumber(j, ctx, ptr);
    // Written as a negation so that NaN is refused too; world sizes are divided by this value.
    if (!(v > 0)) ctx.Fail(ptr, "expected a number above 0");
    return v;
}

// An asset path next to the atlas; "../" may step up but never out of the assets folder.
std::string Sibling(const std::string& atlasFile, const std::string& file, ReadContext& ctx, const std::string& ptr) {
    // Normalising first folds the ".." steps that stay inside: from "ui/atlas.json",
    // "../img/a.svg" becomes "img/a.svg", while "../../a.svg" becomes "../a.svg" and still starts
    // with "..", so it fails.
    const auto joined = (std::filesystem::path(atlasFile).parent_path() / file).lexically_normal();
    if (std::filesystem::path(file).is_absolute() || joined.empty() || *joined.begin() == "..")
        ctx.Fail(ptr, "\"" + file + "\" lies outside the assets folder");
    return joined.generic_string();
}

std::unique_ptr<SvgImage> ReadSvg(const AssetLocator& assets, const std::string& svgFile, ReadContext& ctx,
                                  const std::string& ptr) {
    // The comparison is case-sensitive: "icon.SVG" is refused.
    if (std::filesystem::path(svgFile).extension() != ".svg")
        ctx.Fail(ptr, "\"" + svgFile + "\" is not an .svg file; sprites are SVG");
    const auto found = assets.Find(svgFile);
    if (!found)
        throw AssetError(svgFile, "", "file not found in the assets folders (listed by " + ctx.File() + " at " + ptr + ")");
    std::string text;
    try {
        text = ReadTextFile(*found);
    } catch (const AssetError& e) {
        // Rethrown under the path relative to the assets, keeping only the problem text of the
        // original error.
        throw AssetError(svgFile, "", e.Problem());
    }
    return std::make_unique<SvgImage>(svgFile, std::move(text));
}

} // namespace

std::unique_ptr<SpriteAtlas> SpriteAtlas::Load(const AssetLocator& assets, const std::string& relativePath) {
    const auto found = assets.Find(relativePath);
    if (!found) throw AssetError(relativePath, "", "file not found in the assets folders");
    const json doc = ParseJsonText(ReadTextFile(*found), relativePath);
    ReadContext ctx(relativePath);
    if (!doc.is_object()) detail::WrongKind(ctx, "", "an atlas object", doc);
    CheckKeys(doc, {"name", "pixelsPerUnit", "sprites"}, ctx, "");

    std::unique_ptr<SpriteAtlas> atlas(new SpriteAtlas());
    atlas->file_ = relativePath;
    // The reads after such checks count on Fail not returning: operator[] on a const json needs
    // the key to exist.
    if (!doc.contains("name")) ctx.Fail("", "an atlas needs a \"name\"");
    FieldCodec<std::string>::Read(atlas->name_, doc["name"], ctx, "/name");
    if (!doc.contains("pixelsPerUnit")) ctx.Fail("", "an atlas needs \"pixelsPerUnit\" (image units per world unit)");
    const float atlasPpu = PositiveNumber(doc["pixelsPerUnit"], ctx, "/pixelsPerUnit");
    if (!doc.contains("sprites") || !doc["sprites"].is_array()) ctx.Fail("/sprites", "an atlas needs a \"sprites\" array");

    const json& list = doc["sprites"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string ptr = "/sprites/" + std::to_string(i);
        const json& s = list[i];
        if (!s.is_object()) detail::WrongKind(ctx, ptr, "a sprite object", s);
        CheckKeys(s, {"name", "file", "pivot", "border", "pixelsPerUnit"}, ctx, ptr);
        if (!s.contains("name") || !s.contains("file")) ctx.Fail(ptr, "a sprite needs \"name\" and \"file\"");
        std::string name, file;
        FieldCodec<std::string>::Read(name, s["name"], ctx, ptr + "/name");
        FieldCodec<std::string>::Read(file, s["file"], ctx, ptr + "/file");
        if (name.empty()) ctx.Fail(ptr + "/name", "a sprite name cannot be empty");
        // Checked before the picture is read, so a repeated name costs no file access.
        if (atlas->byName_.contains(name)) ctx.Fail(ptr + "/name", "sprite \"" + name + "\" is listed twice");

        // The centre, unless the atlas says otherwise.
        Vec2 pivot{0.5f, 0.5f};
        if (s.contains("pivot")) FieldCodec<Vec2>::Read(pivot, s["pivot"], ctx, ptr + "/pivot");
        // A sprite's own value replaces the atlas-wide one; the two are not multiplied.
        const float ppu = s.contains("pixelsPerUnit") ? PositiveNumber(s["pixelsPerUnit"], ctx, ptr + "/pixelsPerUnit")
                                                      : atlasPpu;
        auto image = ReadSvg(assets, Sibling(relativePath, file, ctx, ptr + "/file"), ctx, ptr + "/file");

        Edges border;
        if (s.contains("border")) {
            const json& b = s["border"];
            if (!b.is_array() || b.size() != 4) detail::WrongKind(ctx, ptr + "/border", "an array [left, bottom, right, top]", b);
            float e[4];
            for (std::size_t k = 0; k < 4; ++k) {
                e[k] = detail::ReadNumber(b[k], ctx, ptr + "/border/" + std::to_string(k));
                if (e[k] < 0) ctx.Fail(ptr + "/border/" + std::to_string(k), "a border cannot be negative");
            }
            // The JSON order is left, bottom, right, top, so horizontal and vertical margins
            // alternate.
            border = {e[0], e[1], e[2], e[3]};
            const Vec2 size = image->NaturalSize();
            // Opposite margins may meet but not overlap: on a picture 100 wide, 50 + 50 passes and
            // 60 + 50 fails. Without a border in the JSON this is skipped and the sprite does not
            // stretch.
            if (border.left + border.right > size.x || border.bottom + border.top > size.y)
                ctx.Fail(ptr + "/border", "the border is wider than the picture (" + Number(size.x) + " x " +
                                              Number(size.y) + ")");
        }
        // The image is moved away here, so anything that needs its size has to come earlier.
        auto sprite = std::make_unique<Sprite>(atlas->name_, name, std::move(image), pivot, border, ppu);
        // The raw pointer is taken before the move below empties `sprite`. It stays good as the
        // list grows, since only the owning pointers move, not the sprites.
        atlas->byName_.emplace(name, sprite.get());
        atlas->sprites_.push_back(std::move(sprite));
    }
    return atlas;
}

// Null when there is no such sprite; the pointer is good only while the atlas lives.
const Sprite* SpriteAtlas::Find(std::string_view spriteName) const noexcept {
    auto it = byName_.find(spriteName);
    return it == byName_.end() ? nullptr : it->second;
}

// For callers that cannot go on without the sprite: a miss throws, naming the atlas and its file.
const Sprite& SpriteAtlas::Get(std::string_view spriteName) const {
    if (const Sprite* s = Find(spriteName)) return *s;
    throw AssetError(file_, "", "atlas \"" + name_ + "\" has no sprite \"" + std::string(spriteName) + "\"");
}

} // namespace eng
