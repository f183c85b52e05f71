#include "app/Invariants.h"

#include <algorithm>
#include <limits>
#include <set>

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

std::size_t CountLive(const eng::Node& node) {
    if (node.IsDestroyPending()) return 0;
    std::size_t n = 1;
    for (auto& child : node.Children()) n += CountLive(*child);
    return n;
}

std::string Cell(Int3 c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.z) + ")"; }

bool StrictlyGrowing(const std::vector<std::size_t>& counts, std::size_t window) {
    if (counts.size() < window + 1) return false;
    for (std::size_t i = counts.size() - window; i < counts.size(); ++i)
        if (counts[i] <= counts[i - 1]) return false;
    return true;
}

} // namespace

GameSnapshot TakeSnapshot(eng::Engine& engine, NodeCount nodes) {
    const bool count = nodes == NodeCount::Count;
    GameSnapshot s;
    s.time = engine.Clock().UnscaledTimeSinceStart();
    s.loading = engine.Scenes().HasPending();
    for (auto* scene : engine.Scenes().Loaded()) {
        s.scenes.push_back(scene->Name());
        if (count)
            for (auto& root : scene->Roots()) s.liveNodes += CountLive(*root);
    }
    if (count)
        for (auto& root : engine.Scenes().PersistentScene().Roots()) s.liveNodes += CountLive(*root);
    s.activeTweens = engine.Tweens().ActiveCount();
    s.inBattle = engine.Scenes().IsLoaded(ZMgrBattle::kBaseScene);
    if (ZMgrUI* ui = ZMgrUI::Ins) s.blockDepth = ui->BlockDepth;
    if (ZMgrData* data = ZMgrData::Ins) {
        const ZDataPersist& p = *data->Persist;
        s.hasData = true;
        s.money = p.Money;
        s.bag = p.ItemsInBag;
        s.dishes = p.DishList;
        for (auto& hero : p.Heroes) s.heroHP.push_back(hero->HP);
        s.dropItems = p.DropItems.size();
        if (p.BattleData)
            for (auto& [key, creature] : p.BattleData->MapData) s.field.push_back({key, creature->GUID, creature->HP, creature->Cell});
    }
    // Between battles the last one's creatures stand hidden under the map until the next one replaces them.
    const bool battleUnderWay = ZMgrData::Ins && ZMgrData::Ins->Persist->BattleData;
    if (ZMgrBattle* battle = ZMgrBattle::Ins; battle && s.inBattle && battleUnderWay) {
        if (eng::Node* parent = battle->TransCreature.TryGet()) {
            s.fieldNodesKnown = true;
            for (auto& child : parent->Children())
                if (!child->IsDestroyPending()) s.creatureNodes.push_back(child->Name());
        }
    }
    return s;
}

std::string InvariantChecker::Check(const GameSnapshot& s) {
    if (s.blockDepth < 0) return "input block depth: " + std::to_string(s.blockDepth) + " is below 0";
    const bool still = !s.loading && s.activeTweens == 0;
    if (s.blockDepth > 0 && still) {
        if (blockedIdleSince_ < 0) blockedIdleSince_ = s.time;
        if (s.time - blockedIdleSince_ > kMaxIdleBlockSeconds)
            return "input block depth: " + std::to_string(s.blockDepth) + " held for " +
                   std::to_string(static_cast<int>(s.time - blockedIdleSince_)) + " s while nothing moves";
    } else {
        blockedIdleSince_ = -1;
    }
    std::set<std::string> seen;
    for (auto& name : s.scenes)
        if (!seen.insert(name).second) return "scenes: \"" + name + "\" is loaded twice";
    if (!s.hasData) return {};
    if (s.money < 0 || s.money > std::numeric_limits<std::int32_t>::max())
        return "money: " + std::to_string(s.money) + " is outside 0 .. 2^31-1";
    for (auto& [list, items] : {std::pair{"bag", &s.bag}, std::pair{"dish list", &s.dishes}})
        for (auto& item : *items)
            if (item.Count < 0) return std::string(list) + ": item " + std::to_string(item.Item) + " has count " + std::to_string(item.Count);
    for (std::size_t i = 0; i < s.heroHP.size(); ++i)
        if (s.heroHP[i] < 0) return "HP: hero " + std::to_string(i) + " has " + std::to_string(s.heroHP[i]);
    if (!s.inBattle && s.dropItems != 0)
        return "drops: " + std::to_string(s.dropItems) + " drop entries outside a battle";
    for (auto& f : s.field) {
        if (f.hp < 0) return "HP: creature " + std::to_string(f.guid) + " has " + std::to_string(f.hp);
        if (!(f.key == f.cell)) return "battle field: creature " + std::to_string(f.guid) + " is kept at " + Cell(f.key) + " but stands at " + Cell(f.cell);
    }
    // Nodes of the fallen fade out over a few frames: compare once things stand still.
    if (s.fieldNodesKnown && still && s.blockDepth == 0) {
        std::set<std::string> records, nodes(s.creatureNodes.begin(), s.creatureNodes.end());
        for (auto& f : s.field) records.insert(std::to_string(f.guid));
        for (auto& n : nodes)
            if (!records.count(n)) return "battle field: creature node \"" + n + "\" has no record";
        for (auto& r : records)
            if (!nodes.count(r)) return "battle field: creature " + r + " has no node";
    }
    return {};
}

std::string InvariantChecker::EndCycle(const GameSnapshot& s) {
    nodesPerCycle_.push_back(s.liveNodes);
    tweensPerCycle_.push_back(s.activeTweens);
    auto history = [](const std::vector<std::size_t>& v) {
        std::string out;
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
