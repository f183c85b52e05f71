#pragma once
// Rules the running game must keep whatever the player does; `--check-invariants`
// checks them every frame (autoplay turns it on). The rules work on a
// snapshot of plain values, so each can be tested by planting a fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gamecore/Types.h"

namespace eng {
class Engine;
}

namespace dk {

struct GameSnapshot {
    double time = 0;              // game time, unscaled
    bool loading = false;         // a scene load is pending
    int blockDepth = 0;
    std::vector<std::string> scenes; // loaded, in load order
    bool hasData = false;            // the data manager exists
    std::int64_t money = 0;
    std::vector<ItemStack> bag, dishes;
    std::vector<std::int32_t> heroHP;
    bool inBattle = false;           // the battle scene is loaded
    std::size_t dropItems = 0;
    struct FieldEntry {
        Int3 key;
        std::int32_t guid = 0, hp = 0;
        Int3 cell;
    };
    std::vector<FieldEntry> field;             // the battle field map, in its order
    bool fieldNodesKnown = false;              // the creature parent node exists
    std::vector<std::string> creatureNodes;    // names of its live children (GUIDs)
    std::size_t liveNodes = 0, activeTweens = 0; // live nodes only when counted
};

// Counting the live nodes walks every node: the per-frame checks leave it to
// the end of a cycle, the one rule that reads it.
enum class NodeCount { Skip, Count };
GameSnapshot TakeSnapshot(eng::Engine& engine, NodeCount nodes = NodeCount::Count);
// The same into `s`, whose lists keep their capacity: one a frame allocates nothing.
void TakeSnapshot(eng::Engine& engine, GameSnapshot& s, NodeCount nodes);

class InvariantChecker {
public:
    // A block may be held this long while nothing animates and no scene loads
    // (a message box waiting for a tap is not a block); longer is a lost release.
    static constexpr double kMaxIdleBlockSeconds = 10;
    // Cycles whose node and tween counts may settle before growth counts.
    static constexpr std::size_t kGrowthWindow = 5;

    // The broken invariant ("name: detail"), or empty.
    std::string Check(const GameSnapshot& snapshot);
    // At the start of each day: a leak shows as counts that grow every cycle.
    std::string EndCycle(const GameSnapshot& snapshot);

private:
    double blockedIdleSince_ = -1;
    std::vector<std::size_t> nodesPerCycle_, tweensPerCycle_;
};

} // namespace dk
