#pragma once
// Files the scene's listed assets into the resource manager by name when it
// wakes, so the game can look them up by name afterwards.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/serial/FieldCodec.h"

// An asset named in a scene file as "KIND:NAME": "audio:click",
// "atlas:SpriteAtlas", "texture:panel". Other kinds are listed but ignored.
struct ZAssetRef {
    std::string kind, name;
    bool Empty() const noexcept { return name.empty(); }
};

template <>
struct eng::FieldCodec<ZAssetRef> : eng::PlainCodec<ZAssetRef> {
    static const char* Kind() { return "asset"; }
    static void Read(ZAssetRef& out, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr);
};

class ZPreloadRes : public eng::Component {
public:
    std::vector<ZAssetRef> ResList;
    std::vector<ZAssetRef> ResListFromDir;

    void AddAssetToDict(const ZAssetRef& resobj);

protected:
    void Awake() override;
};
