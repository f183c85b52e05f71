/*
 * Builds JSON from the state records, with small helpers for cells, stacks, creatures, the battle
 * and world cells that PersistToJson and TempToJson put together. The helpers take the JSON type
 * as a parameter, so each value is built in the caller's type from the start.
 */
#include "gamecore/StateJson.h"

#include "gamecore/ZDataPersist.h"
#include "gamecore/ZDataTemp.h"

namespace {

template <class J>
J Cell(Int2 c) {
    return J::array({c.x, c.y});
}
template <class J>
J Cell(Int3 c) {
    return J::array({c.x, c.y, c.z});
}

template <class J>
J Cells(const std::vector<Int2>& list) {
    J out = J::array();
    for (auto c : list) out.push_back(Cell<J>(c));
    return out;
}

template <class J>
J Stacks(const std::vector<ItemStack>& list) {
    J out = J::array();
    for (const ItemStack& s : list) out.push_back(J::array({s.Item, s.Count}));
    return out;
}

// Both branches are made J, so absent text becomes null while empty text stays an empty string.
template <class J>
J Text(const std::optional<std::string>& s) {
    return s ? J(*s) : J(nullptr);
}

// Each inner pair starts with a string, which makes the library build an object rather than an
// array. The camp goes out as its number, 1 for a hero.
template <class J>
J Creature(const ZDataBCreature& c) {
    return J{{"GUID", c.GUID}, {"ID", c.ID}, {"HP", c.HP}, {"SP", c.SP},
             {"Camp", static_cast<std::int32_t>(c.Camp)}, {"Cell", Cell<J>(c.Cell)}, {"IsMoved", c.IsMoved}};
}

template <class J>
J Battle(const ZDataBattle& b) {
    J map = J::array();
    // The map's key is left out because the creature carries its own Cell. Creature pointers in
    // the field must not be null.
    for (auto& [cell, creature] : b.MapData) map.push_back(Creature<J>(*creature));
    return J{{"IsOver", b.IsOver},
             {"SelCreature", b.SelCreature ? J(b.SelCreature->GUID) : J(nullptr)},
             {"Round", b.Round},
             {"RoundLimit", b.RoundLimit},
             {"MapData", std::move(map)},
             {"Quests", b.Quests}};
}

template <class J>
J WorldCell(const ZDataWorldCell& w) {
    return J{{"Cell", Cell<J>(w.Cell)},
             {"CType", static_cast<int>(w.CType)},
             {"Connected", Cells<J>(w.Connected)},
             {"BindScene", w.BindScene}};
}

} // namespace

// PersistFromSave looks these keys up by name, so renaming one here makes existing saves
// unreadable. The order of the lines is the order of the keys in an ordered_json. Heroes must hold
// no null pointers.
template <class J>
J PersistToJson(const ZDataPersist& p) {
    J heroes = J::array();
    for (auto& h : p.Heroes) heroes.push_back(Creature<J>(*h));
    J world = J::array();
    for (auto& [cell, w] : p.WorldMap) world.push_back(WorldCell<J>(w));
    return J{{"SaveTime", Text<J>(p.SaveTime)},
             {"Month", p.Month},
             {"Day", p.Day},
             {"DFile", Text<J>(p.DFile)},
             {"DID", p.DID},
             {"DIndex", p.DIndex},
             {"Heroes", std::move(heroes)},
             {"ItemsInBag", Stacks<J>(p.ItemsInBag)},
             {"Satiety", p.Satiety},
             {"BattleData", p.BattleData ? Battle<J>(*p.BattleData) : J(nullptr)},
             {"Money", p.Money},
             {"GuestID", p.GuestID},
             {"DishList", Stacks<J>(p.DishList)},
             {"ItemsOnCutboard", p.ItemsOnCutboard},
             {"WorldMap", std::move(world)},
             {"HeroWorldCell", Cell<J>(p.HeroWorldCell)},
             {"HeroWorldCellOld", Cell<J>(p.HeroWorldCellOld)},
             {"DropItems", Stacks<J>(p.DropItems)},
             {"BossesDefeated", p.BossesDefeated}};
}

// The template's body is visible only in this file, so the types other files use are instantiated
// here; a further JSON type needs its own line.
template nlohmann::json PersistToJson<nlohmann::json>(const ZDataPersist&);
template nlohmann::ordered_json PersistToJson<nlohmann::ordered_json>(const ZDataPersist&);

// The reserved dialogue lines, callback and portrait offsets are left out; a callback has no JSON
// form.
nlohmann::json TempToJson(const ZDataTemp& t) {
    using json = nlohmann::json;
    json cells = json::array();
    for (auto& c : t.ActionCells) cells.push_back(Cell<json>(c));
    return json{{"DFileOld", Text<json>(t.DFileOld)},
                {"ActionCells", std::move(cells)},
                {"ActionID", t.ActionID},
                {"ListIndex", t.ListIndex},
                {"ListType", t.ListType},
                {"ListPage", t.ListPage},
                {"WorldCellSel", Cell<json>(t.WorldCellSel)},
                {"IsDay", t.IsDay}};
}
