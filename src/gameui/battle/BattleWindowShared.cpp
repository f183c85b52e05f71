#include "gameui/battle/BattleWindowShared.h"

#include "battle/ZMgrBattle.h"
#include "gamecore/ZMgrData.h"
#include "gamecore/ZMgrRes.h"
#include "engine/Errors.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/world/TileMap.h"
#include "framework/ZMgrAudio.h"

namespace BattleWindowShared {

ZDataPersist& Persist() { return *ZMgrData::Ins->Persist; }
ZDataTemp& Temp() { return *ZMgrData::Ins->Temp; }

const cfg::Tables& Config() {
    if (!ZMgrData::Ins || !ZMgrData::Ins->Config) throw eng::EngineError("the configuration tables are not loaded yet");
    return *ZMgrData::Ins->Config;
}

void Sound(const std::string& clip) { ZHelper::PlaySound(clip); }

const eng::Sprite& AtlasSprite(const std::string& name) { return ZMgrRes::MainAtlas().Get(name); }

eng::TileMap* Walkable() { return ZMgrBattle::Ins ? ZMgrBattle::Ins->MapWalkable.TryGet() : nullptr; }

void ShowRange(const RangeRequest& request) {
    if (ZMgrBattle::Ins) ZMgrBattle::Ins->ShowRange(request);
}

void ClearRange() { ShowRange(kNoRange); }

} // namespace BattleWindowShared
