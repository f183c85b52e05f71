#pragma once
// The battle manager of the scene "BattleBase": sets up a new adventure when
// the scene starts, places a level's creatures, shows ranges, walks
// creatures, runs the rounds and the enemy AI, and carries out skills. The
// rules it follows are plain functions beside it (BattleChoices, BattleRange,
// BattleRounds, SkillEffects, Drops, BattleAI). It never calls the battle
// window: it publishes on the event bus, and the window calls ShowRange,
// CreatureMove, UseSkill, RoundNext and CellCenter with everything they act on.
#include <cstdint>
#include <memory>
#include <functional>
#include <optional>

#include "battle/ActionRules.h"
#include "battle/BattleRange.h"
#include "battle/RangeMarks.h"
#include "battle/TargetInfo.h"
#include "gamecore/ZDataBCreature.h"
#include "gamecore/ZSingleton.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/serial/FieldCodec.h"
#include "engine/task/Task.h"

namespace eng {
class TileMap;
}
namespace cfg {
class Tables;
}

class ZMgrBattle : public ZSingleton<ZMgrBattle> {
public:
    static constexpr const char* kBaseScene = "BattleBase";

    eng::Ref<eng::Node> TransCreature;    // scene: creature nodes of the running battle
    eng::Ref<eng::Node> TransSkillFX;     // scene: projectiles and drop effects
    eng::TemplateRef PrefabDrop;          // scene: the drop effect ("Inner" with a sprite child)
    eng::Ref<eng::Node> TransUsableCells; // scene: range markers; child 0 is the template
    eng::Ref<eng::Node> TransSelFrame;    // scene: frame over the chosen cell
    float ObjYOffsetPercent = -0.2f;      // scene: creatures sit this fraction of a cell low
    eng::Ref<eng::TileMap> MapWalkable;   // the level's battle map, set by LevelInit

    // World centre of a cell on MapWalkable; with the creature offset when
    // `withOffset` (creatures, moves, skill targets), without for markers,
    // frames and projectiles. Raises EngineError without a map.
    eng::Vec3 CellCenter(Int3 cell, bool withOffset) const;
    bool HasTile(Int3 cell) const;

    // New adventure: satiety, party and world map.
    void InitData();
    // True once the adventure's party exists (the tables may load late).
    bool IsAdventureReady() const noexcept { return adventureReady_; }
    // Places the level's creatures on its spawn points.
    eng::Task<void> CreatureInit();

    // Shows the requested cells and stores them in Temp.ActionCells; range 0
    // (kNoRange) hides the display.
    void ShowRange(const RangeRequest& request);
    // Marks an enemy's threat area with the range markers (not a range to act
    // in: Temp.ActionCells stays empty); any range display replaces it.
    void ShowThreat(const ThreatArea& threat);
    // Walks a creature to a cell of its current movement range.
    eng::Task<void> CreatureMove(ZCreatureRef battleCreature, Int3 targetCell);

    // Takes a hero's move of this round back (RevertMove) and puts its node
    // on the start cell; false and no change when the move cannot be undone.
    bool UndoMove(const MoveToUndo& move);

    // Starts the next round (or ends the battle once it is over).
    eng::Task<void> RoundNext();
    // One enemy's turn.
    eng::Task<void> AIAction(ZCreatureRef battleCreature);
    // Hits a neighbouring hero with the creature's first skill; true when it did.
    eng::Task<bool> TryAttack(ZCreatureRef battleCreature);
    // The caster uses the skill on the creature at `targetCell`; false, with
    // no effect, for an empty cell, an ally or no caster. An unknown skill
    // raises ConfigLookupError before anything happens.
    eng::Task<bool> UseSkill(ZCreatureRef caster, std::int32_t skillID, Int3 targetCell);
    // The window's cell frame requests; taken again when the loading overlay
    // dropped every temporary listener and the scene change then failed.
    void ListenToCellFrame();

protected:
    void AwakeForGame() override;
    void Start() override;

private:
    eng::Task<void> StartAdventure();
    eng::Node& CreatureNode(const ZDataBCreature& creature) const;
    // Orders the creature nodes by row (DrawsBefore), `walker` as if it stood on `at`.
    void SortCreatures(const ZDataBCreature* walker = nullptr, Int3 at = {});
    // Puts range markers on `cells`, each drawn as `look` says; hides the rest.
    void PlaceMarkers(const CellSet& cells, const std::function<MarkLook(Int3)>& look);
    void SpawnDrops(const ZDataBCreature& fallen, const cfg::Tables& config);

    // The heroes' distance map of the enemy round, built on the first enemy's
    // turn; dropped at each round start and when a hero moves or falls.
    const DistanceMap& HeroDistance();
    std::optional<DistanceMap> heroDistance_;

    bool adventureReady_ = false;
};
