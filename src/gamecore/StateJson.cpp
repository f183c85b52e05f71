#include "gamecore/StateJson.h"

#include "gamecore/ZDataPersist.h"
#include "gamecore/ZDataTemp.h"

namespace {

using json = nlohmann::ordered_json;

json Cell(Int2 c) { return json::array({c.x, c.y}); }
json Cell(Int3 c) { return json::array({c.x, c.y, c.z}); }

json Cells(const std::vector<Int2>& list) {
    json out = json::array();
    for (auto c : list) out.push_back(Cell(c));
    return out;
}

json Stacks(const std::vector<ItemStack>& list) {
    json out = json::array();
    for (const ItemStack& s : list) out.push_back(json::array({s.Item, s.Count}));
    return out;
}

json Text(const std::optional<std::string>& s) { return s ? json(*s) : json(nullptr); }

json Creature(const ZDataBCreature& c) {
    return json{{"GUID", c.GUID}, {"ID", c.ID}, {"HP", c.HP}, {"SP", c.SP},
                {"Camp", static_cast<std::int32_t>(c.Camp)}, {"Cell", Cell(c.Cell)}, {"IsMoved", c.IsMoved}};
}

json Battle(const ZDataBattle& b) {
    json map = json::array();
    for (auto& [cell, creature] : b.MapData) map.push_back(Creature(*creature));
    return json{{"IsOver", b.IsOver},
                {"SelCreature", b.SelCreature ? json(b.SelCreature->GUID) : json(nullptr)},
                {"Round", b.Round},
                {"RoundLimit", b.RoundLimit},
                {"MapData", std::move(map)},
                {"Quests", b.Quests}};
}

json WorldCell(const ZDataWorldCell& w) {
    return json{{"Cell", Cell(w.Cell)},
                {"CType", static_cast<int>(w.CType)},
                {"Connected", Cells(w.Connected)},
                {"BindScene", w.BindScene}};
}

} // namespace

nlohmann::ordered_json PersistToJson(const ZDataPersist& p) {
    json heroes = json::array();
    for (auto& h : p.Heroes) heroes.push_back(Creature(*h));
    json world = json::array();
    for (auto& [cell, w] : p.WorldMap) world.push_back(WorldCell(w));
    return json{{"SaveTime", Text(p.SaveTime)},
                {"Month", p.Month},
                {"Day", p.Day},
                {"DFile", Text(p.DFile)},
                {"DID", p.DID},
                {"DIndex", p.DIndex},
                {"Heroes", std::move(heroes)},
                {"ItemsInBag", Stacks(p.ItemsInBag)},
                {"Satiety", p.Satiety},
                {"BattleData", p.BattleData ? Battle(*p.BattleData) : json(nullptr)},
                {"Money", p.Money},
                {"GuestID", p.GuestID},
                {"DishList", Stacks(p.DishList)},
                {"ItemsOnCutboard", p.ItemsOnCutboard},
                {"WorldMap", std::move(world)},
                {"HeroWorldCell", Cell(p.HeroWorldCell)},
                {"HeroWorldCellOld", Cell(p.HeroWorldCellOld)},
                {"DropItems", Stacks(p.DropItems)},
                {"BossesDefeated", p.BossesDefeated}};
}

nlohmann::ordered_json TempToJson(const ZDataTemp& t) {
    json cells = json::array();
    for (auto& c : t.ActionCells) cells.push_back(Cell(c));
    return json{{"DFileOld", Text(t.DFileOld)},
                {"ActionCells", std::move(cells)},
                {"ActionID", t.ActionID},
                {"ListIndex", t.ListIndex},
                {"ListType", t.ListType},
                {"ListPage", t.ListPage},
                {"WorldCellSel", Cell(t.WorldCellSel)},
                {"IsDay", t.IsDay}};
}
