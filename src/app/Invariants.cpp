/*
 * Copies the running game's state into a plain snapshot and tests that snapshot against a list of
 * rules, answering with the first broken rule as text or an empty string. TakeSnapshot reads the
 * engine and the game's managers, while InvariantChecker sees nothing but the snapshot. Check
 * remembers when an idle input block began, so it must be given snapshots in time order. EndCycle
 * collects the node and tween counts of past cycles and looks for unbroken growth; it needs a
 * snapshot taken with NodeCount::Count.
 */
#include "app/Invariants.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include "battle/ZMgrBattle.h"
#include "gamecore/ZMgrData.h"
#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "framework/ui/ZMgrUI.h"

namespace dk {
namespace {

// A node that is being destroyed drops out together with its whole subtree, so nodes on their way
// out are not taken for a leak.
std::size_t CountLive(const eng::Node& node) {
    if (node.IsDestroyPending()) return 0;
    std::size_t n = 1;
    for (auto& child : node.Children()) n += CountLive(*child);
    return n;
}

std::string Cell(Int3 c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.z) + ")"; }

// True when each of the last `window` steps went up, which takes window + 1 values. With a window
// of 5, the counts 10, 11, 12, 13, 14, 15 grow, while 10, 11, 12, 12, 13, 14 do not: one level
// step is enough to clear the suspicion.
bool StrictlyGrowing(const std::vector<std::size_t>& counts, std::size_t window) {
    if (counts.size() < window + 1) return false;
    // The size test above keeps i - 1 in range: with 6 counts and a window of 5, i runs from 1 to
    // 5.
    for (std::size_t i = counts.size() - window; i < counts.size(); ++i)
        if (counts[i] <= counts[i - 1]) return false;
    return true;
}

// Whether a creature node's name is the GUID of a record.
bool NamesGuid(const std::string& name, std::int32_t guid) {
    std::int32_t parsed = 0;
    const char* end = name.data() + name.size();
    const auto [at, error] = std::from_chars(name.data(), end, parsed);
    // Parsing alone would let other spellings of the number through: "12a" fails on `at == end`,
    // and "007" parses to 7 but fails the text comparison.
    return error == std::errc{} && at == end && parsed == guid && name == std::to_string(guid);
}

// The creature nodes against the field's records. It runs every still frame of
// a battle, so it builds no sets; a mismatch names the first in name order.
std::string FieldNodesMismatch(const GameSnapshot& s) {
    // Points into s.creatureNodes, which does not change here, so no name is copied until a
    // message is built.
    const std::string* lonelyNode = nullptr;
    for (auto& n : s.creatureNodes) {
        const bool known = std::any_of(s.field.begin(), s.field.end(), [&](auto& f) { return NamesGuid(n, f.guid); });
        if (!known && (!lonelyNode || n < *lonelyNode)) lonelyNode = &n;
    }
    if (lonelyNode) return "battle field: creature node \"" + *lonelyNode + "\" has no record";
    std::optional<std::string> lonelyRecord;
    for (auto& f : s.field) {
        const bool shown = std::any_of(s.creatureNodes.begin(), s.creatureNodes.end(), [&](auto& n) { return NamesGuid(n, f.guid); });
        if (shown) continue;
        // Records are ordered as text, like the node names, so "10" comes before "9".
        std::string record = std::to_string(f.guid);
        if (!lonelyRecord || record < *lonelyRecord) lonelyRecord = std::move(record);
    }
    if (lonelyRecord) return "battle field: creature " + *lonelyRecord + " has no node";
    return {};
}

} // namespace

GameSnapshot TakeSnapshot(eng::Engine& engine, NodeCount nodes) {
    GameSnapshot s;
    TakeSnapshot(engine, s, nodes);
    return s;
}

// `s` may still hold the previous frame, so every field is overwritten or reset, also those whose
// source is absent this time. A field added to GameSnapshot needs the same treatment, or old
// values would leak into the next check.
void TakeSnapshot(eng::Engine& engine, GameSnapshot& s, NodeCount nodes) {
    const bool count = nodes == NodeCount::Count;
    s.time = engine.Clock().UnscaledTimeSinceStart();
    s.loading = engine.Scenes().HasPending();
    s.scenes.clear();
    // Stays 0 with NodeCount::Skip. Such a snapshot given to EndCycle would put a 0 into the
    // history and break off a run of growth.
    s.liveNodes = 0;
    for (auto& scene : engine.Scenes().LoadedScenes()) {
        s.scenes.push_back(scene->Name());
        if (count)
            for (auto& root : scene->Roots()) s.liveNodes += CountLive(*root);
    }
    if (count)
        for (auto& root : engine.Scenes().PersistentScene().Roots()) s.liveNodes += CountLive(*root);
    s.activeTweens = engine.Tweens().ActiveCount();
    s.inBattle = engine.Scenes().IsLoaded(ZMgrBattle::kBaseScene);
    s.blockDepth = ZMgrUI::Ins ? ZMgrUI::Ins->BlockDepth : 0;
    s.hasData = false;
    s.money = 0;
    s.bag.clear();
    s.dishes.clear();
    s.heroHP.clear();
    s.dropItems = 0;
    s.field.clear();
    if (ZMgrData* data = ZMgrData::Ins) {
        const ZDataPersist& p = *data->Persist;
        s.hasData = true;
        s.money = p.Money;
        s.bag = p.ItemsInBag;
        s.dishes = p.DishList;
        for (auto& hero : p.Heroes) s.heroHP.push_back(hero->HP);
        s.dropItems = p.DropItems.size();
        // The map key and the creature's own cell are both copied, so that Check can see them
        // disagree. Without battle data the field list stays empty.
        if (p.BattleData)
            for (auto& [key, creature] : p.BattleData->MapData) s.field.push_back({key, creature->GUID, creature->HP, creature->Cell});
    }
    // Between battles the last one's creatures stand hidden under the map until the next one replaces them.
    const bool battleUnderWay = ZMgrData::Ins && ZMgrData::Ins->Persist->BattleData;
    s.fieldNodesKnown = false;
    s.creatureNodes.clear();
    if (ZMgrBattle* battle = ZMgrBattle::Ins; battle && s.inBattle && battleUnderWay) {
        // When the parent node is gone, fieldNodesKnown stays false and the comparison is skipped.
        // An empty name list alone would read as every creature having lost its node.
        if (eng::Node* parent = battle->TransCreature.TryGet()) {
            s.fieldNodesKnown = true;
            for (auto& child : parent->Children())
                if (!child->IsDestroyPending()) s.creatureNodes.push_back(child->Name());
        }
    }
}

// Returns at the first broken rule, so the order decides which one is told when several fail. The
// block and scene rules come first because they hold even without game data.
std::string InvariantChecker::Check(const GameSnapshot& s) {
    if (s.blockDepth < 0) return "input block depth: " + std::to_string(s.blockDepth) + " is below 0";
    const bool still = !s.loading && s.activeTweens == 0;
    if (s.blockDepth > 0 && still) {
        // -1 means that no idle block is being timed. A block first seen idle at 20.0 still passes
        // at 30.0, where the difference is exactly 10, and fails at 30.1.
        if (blockedIdleSince_ < 0) blockedIdleSince_ = s.time;
        if (s.time - blockedIdleSince_ > kMaxIdleBlockSeconds)
            return "input block depth: " + std::to_string(s.blockDepth) + " held for " +
                   std::to_string(static_cast<int>(s.time - blockedIdleSince_)) + " s while nothing moves";
    } else {
        // Any tween, pending load or released block starts the timing afresh: two idle stretches
        // of 9 s with a tween between them pass.
        blockedIdleSince_ = -1;
    }
    for (std::size_t i = 0; i < s.scenes.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (s.scenes[j] == s.scenes[i]) return "scenes: \"" + s.scenes[i] + "\" is loaded twice";
    if (!s.hasData) return {};
    if (s.money < 0 || s.money > std::numeric_limits<std::int32_t>::max())
        return "money: " + std::to_string(s.money) + " is outside 0 .. 2^31-1";
    for (auto& [list, items] : {std::pair{"bag", &s.bag}, std::pair{"dish list", &s.dishes}})
        for (auto& item : *items)
            if (item.Count < 0) return std::string(list) + ": item " + std::to_string(item.Item) + " has count " + std::to_string(item.Count);
    // An HP of exactly 0 is allowed, here and for the creatures below.
    for (std::size_t i = 0; i < s.heroHP.size(); ++i)
        if (s.heroHP[i] < 0) return "HP: hero " + std::to_string(i) + " has " + std::to_string(s.heroHP[i]);
    if (!s.inBattle && s.dropItems != 0)
        return "drops: " + std::to_string(s.dropItems) + " drop entries outside a battle";
    for (auto& f : s.field) {
        if (f.hp < 0) return "HP: creature " + std::to_string(f.guid) + " has " + std::to_string(f.hp);
        if (!(f.key == f.cell)) return "battle field: creature " + std::to_string(f.guid) + " is kept at " + Cell(f.key) + " but stands at " + Cell(f.cell);
    }
    // Nodes of the fallen fade out over a few frames: compare once things stand still.
    if (s.fieldNodesKnown && still && s.blockDepth == 0) return FieldNodesMismatch(s);
    return {};
}

// Both histories are extended before either is tested, so they stay equally long even when the
// node rule is the one that reports.
std::string InvariantChecker::EndCycle(const GameSnapshot& s) {
    nodesPerCycle_.push_back(s.liveNodes);
    tweensPerCycle_.push_back(s.activeTweens);
    auto history = [](const std::vector<std::size_t>& v) {
        std::string out;
        // Lists the values the growth test looked at. The min keeps the unsigned subtraction from
        // wrapping: 8 entries start at index 2 and show 6 values, 3 entries start at 0.
        for (std::size_t i = v.size() - std::min<std::size_t>(v.size(), kGrowthWindow + 1); i < v.size(); ++i)
            out += (out.empty() ? "" : ", ") + std::to_string(v[i]);
        return out;
    };
    if (StrictlyGrowing(nodesPerCycle_, kGrowthWindow))
        return "live nodes: grew every cycle for " + std::to_string(kGrowthWindow) + " cycles (" + history(nodesPerCycle_) + ")";
    if (StrictlyGrowing(tweensPerCycle_, kGrowthWindow))
        return "tweens: grew every cycle for " + std::to_string(kGrowthWindow) + " cycles (" + history(tweensPerCycle_) + ")";
    return {};
}

} // namespace dk
