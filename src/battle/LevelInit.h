#pragma once
// On the root of every level scene: when it wakes it brings the battle base
// along if none runs yet (so a level started on its own plays), creates the
// battle record, hands its "Walkable" map to the battle manager, places the
// creatures and starts round 1.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/task/Task.h"

class LevelInit : public eng::Component {
public:
    static constexpr std::int32_t kDefaultRoundLimit = 14;
    std::int32_t RoundLimit = kDefaultRoundLimit;

protected:
    void Awake() override;

private:
    eng::Task<void> StartLevel();
};
