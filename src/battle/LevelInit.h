#pragma once
// On the root of every level scene: when it wakes it brings the battle base
// along if none runs yet (so a level started on its own plays), creates the
// battle record, hands its "Walkable" map to the battle manager, places the
// creatures and starts round 1. A level whose battle cannot be set up (a
// template without its parts, an enemy the tables lack) is unloaded with the
// error in ZMgrData::LevelError, and the party stays on the map.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/task/Task.h"

class ZMgrBattle;

class LevelInit : public eng::Component {
public:
    static constexpr std::int32_t kDefaultRoundLimit = 14;
    std::int32_t RoundLimit = kDefaultRoundLimit;

protected:
    void Awake() override;

private:
    eng::Task<void> StartLevel();
    void Fail(ZMgrBattle& battle, const std::string& why);
};
