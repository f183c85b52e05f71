/*
 * Plays the game without a person: Next reads a JSON view of the game and returns the next batch
 * of script lines, such as clicks, keys and waits. The loaded scenes decide whether the title,
 * kitchen, world map or battle code answers. What must outlast a call is kept in members: part_
 * tells day from night, bossAhead_ and nightOver_ pass between map and battle, and step_ follows
 * one hero's turn. These change when a batch is handed out, not when it takes effect, so each call
 * needs a view taken after the previous batch has run.
 */
#include "app/Autoplay.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <deque>
#include <map>
#include <optional>

#include "battle/BattleRounds.h"
#include "gamecore/ZDataBCreature.h"
#include "kitchen/KitchenStock.h"

namespace dk {
namespace {

using nlohmann::json;

struct Cell {
    int x = 0, y = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
    friend auto operator<=>(const Cell&, const Cell&) = default;
};

Cell CellOf(const json& j) { return {j.at(0).get<int>(), j.at(1).get<int>()}; }
// Steps along the two axes, ignoring whatever stands between: (1,2) to (4,0) is 3 + 2 = 5.
int Distance(Cell a, Cell b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }
std::string CellArgs(Cell c) { return std::to_string(c.x) + " " + std::to_string(c.y); }

// The view is const, and operator[] on a const json does not add a missing key, so "Scenes" must
// be present here, as must the keys read the same way below.
bool HasScene(const json& view, const std::string& name) {
    for (auto& s : view["Scenes"])
        if (s == name) return true;
    return false;
}

struct Creature {
    int guid = 0;
    Camp camp = Camp::None;
    int hp = 0;
    bool moved = false;
    Cell cell;
};

// A fresh snapshot for each call, since cells and HP change in between; only the GUID identifies a
// creature from one call to the next. Creatures with no HP left are kept, so callers test hp
// themselves.
std::vector<Creature> Field(const json& battle) {
    std::vector<Creature> out;
    for (auto& c : battle["MapData"])
        out.push_back({c["GUID"].get<int>(), static_cast<Camp>(c["Camp"].get<int>()), c["HP"].get<int>(), c["IsMoved"].get<bool>(), CellOf(c["Cell"])});
    return out;
}

// The same list serves two purposes: Battle reads it as a skill's targets while aiming and as the
// move range while moving.
std::vector<Cell> ActionCells(const json& view) {
    std::vector<Cell> out;
    for (auto& c : view["Temp"]["ActionCells"]) out.push_back(CellOf(c));
    return out;
}

// The weakest enemy standing on one of `cells`.
std::optional<Cell> TargetIn(const std::vector<Cell>& cells, const std::vector<Creature>& field) {
    // The strict comparison keeps the first of equals: with HP 7, 3, 3 the second creature is
    // chosen. Empty when no living enemy stands on the cells.
    std::optional<Cell> best;
    int bestHP = INT_MAX;
    for (auto& c : field)
        if (c.camp == Camp::Enemy && c.hp > 0 && std::find(cells.begin(), cells.end(), c.cell) != cells.end() && c.hp < bestHP)
            best = c.cell, bestHP = c.hp;
    return best;
}

// Steps from each world cell to the nearest boss cell, along the one-way links.
std::map<Cell, int> StepsToBoss(const json& world) {
    // Breadth-first search from all boss cells at once, walking the links backwards. For A -> B ->
    // boss it gives boss 0, B 1, A 2. A cell with no way to a boss is missing from the result,
    // which WorldMap has to handle.
    std::map<Cell, std::vector<Cell>> into; // reverse links
    std::deque<Cell> open;
    std::map<Cell, int> steps;
    for (auto& w : world) {
        const Cell c = CellOf(w["Cell"]);
        for (auto& n : w["Connected"]) into[CellOf(n)].push_back(c);
        if (w["CType"] == 4) steps[c] = 0, open.push_back(c);
    }
    while (!open.empty()) {
        const Cell c = open.front();
        open.pop_front();
        // The first visit is the shortest, so a cell that has a count is never changed; this also
        // ends the search on maps with loops.
        for (const Cell& from : into[c])
            if (!steps.count(from)) steps[from] = steps[c] + 1, open.push_back(from);
    }
    return steps;
}

// The bag as its list shows it: stacks with nothing left are gone after a tab switch
// or the first showing in a scene, otherwise they keep their slots.
std::vector<bool> BagSlots(const json& bag, bool compacted) {
    // For the pairs [5,2], [0,0], [7,1] this gives true, false, true, or true, true when
    // compacted. The index into the result is therefore the position in the list on screen, not in
    // the saved bag.
    std::vector<bool> filled;
    for (auto& s : bag) {
        const bool has = s.at(0).get<int>() != 0 && s.at(1).get<int>() > 0;
        if (has || !compacted) filled.push_back(has);
    }
    return filled;
}

} // namespace

std::vector<std::string> Autoplayer::LookIntoBag(const json& bag, bool compacted) {
    constexpr int kPerPage = kitchen::kItemsPerPage;
    const std::vector<bool> slots = BagSlots(bag, compacted);
    // The bound on slots.size() lets a short bag be asked for a full page. Pick(n) must stay
    // within 0 to n - 1, as its result indexes the filled slots.
    auto pick = [&](int from, int to) { // a filled slot of [from, to), or -1
        std::vector<int> filled;
        for (int i = from; i < to && i < static_cast<int>(slots.size()); ++i)
            if (slots[static_cast<std::size_t>(i)]) filled.push_back(i);
        return filled.empty() ? -1 : filled[static_cast<std::size_t>(Pick(static_cast<int>(filled.size())))];
    };
    const std::string list = "click ZUIWinCook.CGroupListItem/#";
    std::vector<std::string> out;
    if (const int item = pick(0, kPerPage); item >= 0) out.insert(out.end(), {list + std::to_string(item), "wait 0.4"});
    if (static_cast<int>(slots.size()) > kPerPage) {
        out.insert(out.end(), {"click ZUIWinCook.CGroupPageNum/BtnRight", "idle"});
        if (const int item = pick(kPerPage, 2 * kPerPage); item >= 0)
            out.insert(out.end(), {list + std::to_string(item - kPerPage), "wait 0.4"});
        // Turns back to the first page, because callers and the next look count from there.
        out.insert(out.end(), {"click ZUIWinCook.CGroupPageNum/BtnLeft", "idle"});
    }
    ++bagLooks_;
    return out;
}

std::vector<std::string> Autoplayer::Next(const json& view) {
    if (Finished()) return {};
    if (HasScene(view, "Title")) return Title();
    if (HasScene(view, "Cook")) return Kitchen(view);
    if (HasScene(view, "BattleBase")) {
        // Only the step from Day to Night resets the night's state, so later calls in the same
        // night keep it. A run that begins in this scene has no Day behind it and its return to
        // the kitchen is not counted.
        if (part_ == Part::Day)
            part_ = Part::Night, nightBattles_ = 0, nightOver_ = false, bossAhead_ = false, bagShownTonight_ = false;
        return view["Scenes"].size() > 1 ? Battle(view) : WorldMap(view);
    }
    return {"idle"};
}

std::vector<std::string> Autoplayer::Title() {
    part_ = Part::None;
    return {"click ZUIWinTitle/BtnEnter", "idle"};
}

std::vector<std::string> Autoplayer::Kitchen(const json& view) {
    // Coming back from a night completes one cycle. With part_ back at None, the same call can go
    // on to the title detour or a new day's plan.
    if (part_ == Part::Night) {
        ++done_;
        part_ = Part::None;
        titleDone_ = false;
        if (Finished()) return {};
    }
    if (part_ == Part::Day) {
        // Still in the kitchen after the plan: serving did not take; try again.
        return {"click ZUIWinCook.BtnServe", "idle"};
    }
    // done_ does not change during the detour, so without titleDone_ the return from the title
    // would trigger it again at once. The test for done_ > 0 is needed because 0 % kTitleEvery is
    // 0.
    if (done_ > 0 && done_ % kTitleEvery == 0 && !titleDone_) {
        titleDone_ = true;
        return {"click ZUIWinCook.BtnSettings", "idle", "click ZUIWinSettings.BtnMain", "idle"};
    }
    part_ = Part::Day;
    std::vector<std::string> day = {"idle", "click ZUIWinCook.CGroupListGuest/#" + std::to_string(Pick(3)), "wait 0.4",
                                    "click ZUIWinCook.CGroupInfoGuest/BtnAccept", "idle"};
    auto add = [&day](std::initializer_list<std::string> steps) { day.insert(day.end(), steps); };
    if (Chance(kBagLookPercent)) {
        add({"click ZUIWinCook.BtnTagItem", "idle"});
        const auto look = LookIntoBag(view["Persist"]["ItemsInBag"], true);
        day.insert(day.end(), look.begin(), look.end());
        add({"click ZUIWinCook.BtnTagDish", "idle"});
    }
    // Read once, before any line of the plan runs, so the check in the loop does not see what
    // earlier dishes cost.
    const int money = view["Persist"]["Money"].get<int>();
    const int dishes = 1 + Pick(3);
    for (int i = 0; i < dishes; ++i) {
        if (Chance(15)) {
            // Whatever is in the bag on the board: most likely no recipe, a failed dish.
            add({"click ZUIWinCook.BtnTagItem", "idle", "click ZUIWinCook.CGroupListItem/#0", "wait 0.4",
                 "click ZUIWinCook.CGroupListItem/#0", "idle", "click ZUIWinCook.CGroupListItem/#1", "wait 0.4",
                 "click ZUIWinCook.CGroupListItem/#1", "idle", "click ZUIWinCook.BtnCook", "idle",
                 "click ZUIWinCook.BtnTagDish", "idle"});
            continue;
        }
        if (money < 100) break; // nothing much is affordable: serve what there is
        add({"click ZUIWinCook.CGroupListDish/#" + std::to_string(Pick(5)), "wait 0.4",
             "click ZUIWinCook.CGroupInfoDish/List/#0", "click ZUIWinCook.CGroupInfoDish/List/#1",
             "click ZUIWinCook.CGroupInfoDish/List/#2", "click ZUIWinCook.CGroupInfoDish/Head", "idle",
             "click ZUIWinCook.BtnCook", "idle"});
    }
    if (Chance(25))
        add({"click ZUIWinCook.BtnTagItem", "idle", "click ZUIWinCook.CGroupListItem/#" + std::to_string(Pick(3)),
             "wait 0.4", "click ZUIWinCook.CGroupInfoItem/BtnSell", "idle", "click ZUIWinCook.BtnTagDish", "idle"});
    if (Chance(15))
        add({"click ZUIWinCook.CGroupListDish/#" + std::to_string(Pick(5)), "wait 0.4",
             "click ZUIWinCook.CGroupInfoDish/BtnDrop", "idle"});
    if (Chance(20)) add({"click ZUIWinCook.BtnSettings", "idle", "click ZUIWinSettings.BtnContinue", "idle"});
    add({"click ZUIWinCook.BtnServe", "idle"});
    return day;
}

std::vector<std::string> Autoplayer::WorldMap(const json& view) {
    const json& persist = view["Persist"];
    // Battle data while no battle scene is loaded beside this one: leave it first, before planning
    // a move.
    if (!persist["BattleData"].is_null()) return {"click ZUIWinBattle.BtnBackToWorld", "idle"};
    std::vector<std::string> out;
    if (Chance(kBagLookPercent)) {
        // The bag button opens the kitchen window as the bag view; a tap beside its panels closes it.
        out = {"click ZUIWinBattle.BtnAdItem", "idle"};
        const auto look = LookIntoBag(persist["ItemsInBag"], !bagShownTonight_);
        out.insert(out.end(), look.begin(), look.end());
        out.insert(out.end(), {"tap 20 340", "idle"});
        bagShownTonight_ = true;
    }
    auto add = [&out](std::initializer_list<std::string> steps) { out.insert(out.end(), steps); };
    const std::initializer_list<std::string> backToKitchen = {"click ZUIWinBattle.BtnAdBack", "idle", "wait 1", "idle"};
    if (nightOver_ || nightBattles_ >= kBattlesPerNight) {
        add(backToKitchen);
        return out;
    }
    const Cell here = CellOf(persist["HeroWorldCell"]);
    const auto steps = StepsToBoss(persist["WorldMap"]);
    std::vector<std::pair<Cell, int>> next;
    for (auto& w : persist["WorldMap"])
        if (CellOf(w["Cell"]) == here)
            for (auto& n : w["Connected"]) {
                const Cell c = CellOf(n);
                // 1000 sorts branches that never reach a boss behind the others, and keeps them
                // from looking like a boss cell, which has 0.
                next.push_back({c, steps.count(c) ? steps.at(c) : 1000});
            }
    if (next.empty()) {
        nightOver_ = true; // the end of the map
        add(backToKitchen);
        return out;
    }
    // Mostly the shortest way to the boss; now and then another branch.
    std::sort(next.begin(), next.end(), [](auto& a, auto& b) { return a.second < b.second; });
    // The random pick covers the whole list, so it can land on the shortest way as well.
    const auto& [target, toBoss] = Chance(80) ? next.front() : next[static_cast<std::size_t>(Pick(static_cast<int>(next.size())))];
    bossAhead_ = toBoss == 0;
    ++nightBattles_;
    // battles_ also serves as the number of the current battle, which Battle compares with
    // resultSeen_.
    ++battles_;
    if (Chance(15)) add({"click ZUIWinBattle.BtnSettings", "idle", "click ZUIWinSettings.BtnContinue", "idle"});
    add({"click ZUIWinBattle.RTransWorldMap/Objs/" + std::to_string(target.x) + "," + std::to_string(target.y),
         "click ZUIWinBattle.BtnAdEnter", "idle"});
    return out;
}

std::vector<std::string> Autoplayer::Battle(const json& view) {
    const json& battle = view["Persist"]["BattleData"];
    if (battle.is_null() || battle["Round"] == 0) return {"idle"};
    const auto field = Field(battle);
    const bool heroesStand = std::any_of(field.begin(), field.end(), [](auto& c) { return c.camp == Camp::Hero && c.hp > 0; });
    if (battle["IsOver"].get<bool>()) {
        // A boss fight ends the night whatever its outcome; any other battle ends it only when no
        // hero is left standing.
        if (bossAhead_ || !heroesStand) nightOver_ = true;
        // The finished battle may be seen by several calls; remembering its number counts the win
        // once.
        if (resultSeen_ != battles_) resultSeen_ = battles_, won_ += heroesStand;
        return {"click ZUIWinBattle.BtnBackToWorld", "idle"};
    }
    const int round = battle["Round"].get<int>();
    if (!IsHeroRound(round)) return {"wait 0.5", "idle"}; // the enemies' round plays itself
    // A changed round number makes every hero available again and drops a half-played turn.
    if (round != round_) round_ = round, heroesDone_.clear(), hero_ = -1, step_ = Step::Select;

    const Creature* hero = nullptr;
    for (auto& c : field)
        if (c.guid == hero_ && c.hp > 0) hero = &c;
    if (!hero) {
        // The hero whose turn was running has fallen or left the map: marking it done lets the
        // next one be chosen.
        if (hero_ != -1) heroesDone_.insert(hero_);
        hero_ = -1;
        for (auto& c : field)
            if (c.camp == Camp::Hero && c.hp > 0 && !heroesDone_.count(c.guid)) {
                hero = &c;
                break;
            }
        if (!hero) return {"key space", "idle"}; // every hero has acted: end the round
        hero_ = hero->guid;
        step_ = Step::Select;
        // hero_ is already set, so the next call goes straight to Select for this hero instead of
        // rolling again.
        if (Chance(5)) return {"click ZUIWinBattle.BtnSettings", "idle", "click ZUIWinSettings.BtnContinue", "idle"};
    }
    const std::vector<std::string> aim = {"cell " + CellArgs(hero->cell), "wait 0.3",
                                          "click ZUIWinBattle.TransHeroActions/Skills/List/#0", "wait 0.3"};
    auto done = [this] {
        heroesDone_.insert(hero_);
        hero_ = -1;
    };
    // One hero's turn, a step per call: Select, Aim, and if nothing is in reach Move, Moving,
    // Reselect, AimAgain. AimAgain never leads back to Move, so a turn ends after one move even if
    // the view does not show the hero as moved.
    switch (step_) {
    case Step::Select:
        step_ = Step::Aim;
        return aim;
    case Step::Aim:
    case Step::AimAgain:
        if (auto target = TargetIn(ActionCells(view), field)) {
            done();
            return {"cell " + CellArgs(*target), "idle"};
        }
        if (step_ == Step::AimAgain || hero->moved) {
            done();
            return {"key escape", "wait 0.2"};
        }
        step_ = Step::Move;
        return {"key escape", "wait 0.2"};
    case Step::Move:
        step_ = Step::Moving;
        // Selects the hero without a skill this time, so that Moving can read the move range from
        // the action cells.
        return {"cell " + CellArgs(hero->cell), "wait 0.3"};
    case Step::Moving: {
        // The free cell of the move range nearest to an enemy.
        auto nearestEnemy = [&](Cell from) {
            int best = INT_MAX;
            for (auto& c : field)
                if (c.camp == Camp::Enemy && c.hp > 0) best = std::min(best, Distance(from, c.cell));
            return best;
        };
        std::optional<Cell> to;
        // Starting from the hero's present distance accepts only cells that bring it closer: at
        // distance 4 with free cells at 5, 3, 2 and 2, the first cell at 2 wins. With no living
        // enemy all distances are INT_MAX and the turn ends without a move.
        int best = nearestEnemy(hero->cell);
        for (const Cell& c : ActionCells(view)) {
            const bool taken = std::any_of(field.begin(), field.end(), [&](auto& f) { return f.cell == c; });
            if (!taken && nearestEnemy(c) < best) best = nearestEnemy(c), to = c;
        }
        if (!to) {
            done();
            return {"key escape", "wait 0.2"};
        }
        step_ = Step::Reselect;
        return {"cell " + CellArgs(*to), "idle"};
    }
    case Step::Reselect:
        step_ = Step::AimAgain;
        // aim was built from this call's view, so it clicks the cell the hero now stands on.
        return aim;
    }
    return {"idle"};
}

} // namespace dk
