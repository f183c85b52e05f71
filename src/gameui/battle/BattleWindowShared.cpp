/*
 * Gives the window's parts one place to reach the managers' state. Lookups that must succeed raise
 * an error, while sounds, the map and the range display quietly do nothing or yield null when
 * their manager is absent.
 */
#include "gameui/battle/BattleWindowShared.h"

#include "battle/ZMgrBattle.h"
#include "gamecore/ZMgrData.h"
#include "gamecore/ZMgrRes.h"
#include "engine/Errors.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/world/TileMap.h"
#include "framework/ZMgrAudio.h"

namespace BattleWindowShared {

// Needs a live data manager. Config below tests for one, and for the tables too, because they
// arrive later than the manager.
ZDataPersist& Persist() { return *ZMgrData::Ins->Persist; }
ZDataTemp& Temp() { return *ZMgrData::Ins->Temp; }

const cfg::Tables& Config() {
    if (!ZMgrData::Ins || !ZMgrData::Ins->Config) throw eng::EngineError("the configuration tables are not loaded yet");
    return *ZMgrData::Ins->Config;
}

void Sound(const std::string& clip) {
    if (ZMgrAudio::Ins) ZMgrAudio::Ins->SoundPlay(clip);
}

const eng::Sprite& AtlasSprite(const std::string& name) {
    if (ZMgrRes::Ins) {
        const auto atlas = ZMgrRes::Ins->SpriteAtlases.find("SpriteAtlas");
        if (atlas != ZMgrRes::Ins->SpriteAtlases.end() && atlas->second) return atlas->second->Get(name);
    }
    throw eng::EngineError("the sprite atlas \"SpriteAtlas\" is not loaded");
}

eng::TileMap* Walkable() { return ZMgrBattle::Ins ? ZMgrBattle::Ins->MapWalkable.TryGet() : nullptr; }

void ShowRange(const RangeRequest& request) {
    if (ZMgrBattle::Ins) ZMgrBattle::Ins->ShowRange(request);
}

// Hiding is a request for kNoRange, so it takes the same path as showing.
void ClearRange() { ShowRange(kNoRange); }

} // namespace BattleWindowShared
