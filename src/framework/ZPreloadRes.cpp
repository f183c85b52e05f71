/*
 * Reads asset references from scene data and enters them in ZMgrRes, in a separate map for each
 * kind. The codec checks the text while the scene loads; Awake then registers the parsed
 * references. ZMgrRes must exist by then, because a reference skipped for lack of it is not tried
 * again here.
 */
#include "framework/ZPreloadRes.h"

#include "gamecore/ZMgrRes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/io/Assets.h"

void eng::FieldCodec<ZAssetRef>::Read(ZAssetRef& out, const nlohmann::json& j, ReadContext& ctx,
                                      const std::string& ptr) {
    // Null and empty text both leave an empty reference, which AddAssetToDict skips.
    out = {};
    if (j.is_null()) return;
    if (!j.is_string()) detail::WrongKind(ctx, ptr, "an asset \"KIND:NAME\"", j);
    const std::string text = j.get<std::string>();
    if (text.empty()) return;
    // Splits at the first colon: "audio:click" has it at 5, giving "audio" and "click". A further
    // colon stays in the name.
    const auto colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size())
        ctx.Fail(ptr, "expected \"KIND:NAME\" (audio:click, atlas:SpriteAtlas), got \"" + text + "\"");
    out.kind = text.substr(0, colon);
    out.name = text.substr(colon + 1);
    // A kind the registry files must name an asset that exists.
    if (out.kind == "audio" && !Assets().Exists("Audio/" + out.name + ".json"))
        ctx.Fail(ptr, "no sound \"" + out.name + "\" (Audio/" + out.name + ".json)");
    if (out.kind == "atlas" && !Assets().Exists("Sprites/" + out.name + ".json"))
        ctx.Fail(ptr, "no sprite atlas \"" + out.name + "\" (Sprites/" + out.name + ".json)");
}

void ZPreloadRes::Awake() {
    // ResList goes first, so its entry wins when both lists hold the same name and kind.
    for (auto& r : ResList) AddAssetToDict(r);
    for (auto& r : ResListFromDir) AddAssetToDict(r);
}

namespace {
// First registration of a name wins; a later one is reported and dropped.
template <class Map, class Make>
void Register(Map& map, const std::string& name, Make make) {
    // make runs after this check, so a duplicate does not fetch its asset.
    if (map.contains(name)) {
        eng::Log::Debug("Res Name duplicate" + name);
        return;
    }
    map.emplace(name, make());
}
} // namespace

void ZPreloadRes::AddAssetToDict(const ZAssetRef& resobj) {
    // This check comes before the engine is touched, so nothing below runs without a registry.
    if (resobj.Empty() || !ZMgrRes::Ins) return;
    ZMgrRes& res = *ZMgrRes::Ins;
    auto& graphics = eng::Engine::Current().Gfx();
    if (resobj.kind == "audio")
        Register(res.Audios, resobj.name, [&] { return eng::Audio().Clip(resobj.name); });
    else if (resobj.kind == "atlas")
        Register(res.SpriteAtlases, resobj.name, [&] { return &graphics.Atlases().Get(resobj.name); });
    else if (resobj.kind == "texture")
        Register(res.Textures, resobj.name, [&] { return &graphics.Atlases().GetSprite("SpriteAtlas", resobj.name); });
    // Other kinds are not the registry's business.
}
