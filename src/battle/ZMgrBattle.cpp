/*
 * Plays a battle on screen: it places the creatures, walks them, animates skills and drives the
 * rounds, while the state lives in the ZMgrData records. A creature's node is named by its GUID,
 * which links record and body, and MapData holds who stands on which cell. CreatureInit waits
 * until StartAdventure has set up the party; RoundNext then starts one round after another. In an
 * enemy round AIAction walks through CreatureMove and strikes through UseSkill. The range in
 * ActionCells and the cached hero distances are shared between these steps, so the order of
 * filling and clearing them matters.
 */
#include "battle/ZMgrBattle.h"

#include <cmath>
#include <string>
#include <vector>

#include "battle/BattleAI.h"
#include "battle/BattleChoices.h"
#include "battle/BattleEnd.h"
#include "battle/BattleRange.h"
#include "battle/BattleRounds.h"
#include "battle/BattleSetUp.h"
#include "battle/BattleSpeed.h"
#include "battle/DrawOrder.h"
#include "battle/Drops.h"
#include "battle/RangeMarks.h"
#include "battle/SkillEffects.h"
#include "battle/ZConfigLevelPoint.h"
#include "battle/ZPathFinding.h"
#include "battle/ZUnitCreature.h"
#include "gamecore/ZMgrData.h"
#include "gamecore/ZMgrRes.h"
#include "engine/Errors.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/serial/Instantiate.h"
#include "engine/task/Scheduler.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/world/TileMap.h"
#include "framework/ZEStruct.h"
#include "framework/ZHelperFades.h"
#include "framework/ZHelperNodes.h"
#include "framework/ZMgrAudio.h"
#include "framework/ZMgrEvent.h"
#include "framework/settings/SettingsStore.h"
#include "framework/ui/LoadingExtra.h"
#include "framework/ui/ZMgrUI.h"

namespace {

constexpr float kCastLift = 0.1f, kCastLeg = 0.1f;
// An even number of Yoyo legs (up, down, up, down) leaves the body at the height it started from.
constexpr int kCastLegs = 4;
constexpr float kLungeTime = 0.1f;
constexpr float kProjectileSpeed = 7.0f;
constexpr double kPauseAfterClose = 0.2, kPauseAfterEffects = 0.3;
constexpr float kFallFade = 0.3f;
constexpr float kStepTime = 0.5f;
// Half of kStepTime, so the two footsteps of a step are evenly spaced; both values are paced
// alike, which keeps that ratio at every speed.
constexpr float kSecondFootstep = 0.25f;
constexpr double kAIPause = 0.3;
constexpr float kDropJumpPower = 0.05f;
constexpr int kDropJumps = 2;
constexpr float kDropScatter = 0.2f;
constexpr float kPi = 3.14159265f;
constexpr int kCreatureSortingOrder = 10; // the hero templates' order; projectiles draw at 20

ZMgrData& Data() {
    if (!ZMgrData::Ins) throw eng::EngineError("the battle needs a data manager");
    return *ZMgrData::Ins;
}

const cfg::Tables& Config() {
    if (!Data().Config) throw eng::EngineError("the battle needs the configuration tables");
    return *Data().Config;
}

// The reference shares no ownership of the record, and the lookup throws once BattleData has been
// set to null.
ZDataBattle& Battle() {
    if (!Data().Persist->BattleData) throw eng::EngineError("no battle is running");
    return *Data().Persist->BattleData;
}

template <class T>
ZEventResult Publish(const T& payload) {
    // Without an event bus the payload goes nowhere and the caller gets an empty result.
    return ZMgrEvent::Ins ? ZMgrEvent::Ins->Dispatch(payload) : ZEventResult{};
}

void Sound(const std::string& name, float pitchMin = 1, float pitchMax = 1) { ZHelper::PlaySound(name, pitchMin, pitchMax); }

// Lifts when dropped, so a flow that fails or is cancelled never leaves the input locked.
std::shared_ptr<ZMgrUI::Block> BlockInput() { return ZMgrUI::Ins ? ZMgrUI::Ins->HoldBlock() : nullptr; }

// A battle duration at the player's battle speed.
float Paced(double seconds) {
    // The speed is read at the call, so a change in the settings affects the next step or pause,
    // not a tween already under way.
    return static_cast<float>(AtBattleSpeed(seconds, SettingsStore::Instance().Get().BattleSpeed));
}


eng::Node& RequireNode(const eng::Ref<eng::Node>& ref, const char* field) {
    if (eng::Node* node = ref.TryGet()) return *node;
    throw eng::MissingNodeError(std::string("ZMgrBattle.") + field + " is not set");
}

} // namespace

void ZMgrBattle::AwakeForGame() {
    // ListenToCellFrame uses the bus without a test of its own, so its absence is reported here.
    if (!ZMgrEvent::Ins) throw eng::EngineError(Describe() + ": the event bus must wake first");
    ListenToCellFrame();
}

void ZMgrBattle::ListenToCellFrame() {
    // The listener holds a Ref instead of a bare this, because the bus can still call it after
    // this component is gone.
    eng::Ref<ZMgrBattle> self(this);
    ZMgrEvent::Ins->Regist<ZEStruct::RefreshCellFrame>([self](ZEStruct::RefreshCellFrame e) {
        if (!self) return;
        eng::Node* frame = self->TransSelFrame.TryGet();
        if (!frame) return;
        // HasTile is also false while no map is set, so the frame is hidden then and CellCenter,
        // which would throw, is not reached.
        const bool onMap = self->HasTile(e.Cell);
        frame->SetActive(onMap);
        if (onMap) frame->SetPosition(self->CellCenter(e.Cell, false));
    });
}

void ZMgrBattle::Start() { StartTask(StartAdventure()); }

eng::Task<void> ZMgrBattle::StartAdventure() {
    // A scene started on its own may run before the tables have loaded.
    if (!ZMgrData::Ins || !ZMgrData::Ins->Config)
        co_await eng::WaitUntil([] { return ZMgrData::Ins && ZMgrData::Ins->Config; });
    // The new adventure is written before RefreshBBase goes out, so its listeners read the new
    // values.
    InitData();
    Publish(ZEStruct::RefreshBBase{});
    ZMgrUI* ui = ZMgrUI::Ins;
    eng::CanvasGroup* overlay = ui ? ui->CGroupLoading.TryGet() : nullptr;
    if (overlay && overlay->GetNode().ActiveInHierarchy()) {
        if (auto* sky = overlay->GetNode().GetComponent<LoadingExtra>()) {
            // The overlay is hidden by the callback, not here. ZMgrUI::Ins is read again inside it
            // because the manager may have gone by the time it runs.
            sky->ChangeSky([] {
                if (ZMgrUI::Ins) ZMgrUI::Ins->HideLoading({});
            });
            co_return;
        }
        ui->HideLoading({});
    } else {
        Data().Temp->IsDay = false;
    }
}

void ZMgrBattle::InitData() {
    // The flag is set last. CreatureInit waits for it, so hero slots are filled from the new party
    // and not from an unprepared one.
    NewAdventure(*Data().Persist, Config());
    adventureReady_ = true;
}

bool ZMgrBattle::HasTile(Int3 cell) const {
    const eng::TileMap* map = MapWalkable.TryGet();
    // A cell with z other than 0 has no tile, whatever its x and y.
    return map && cell.z == 0 && map->HasTile({cell.x, cell.y});
}

eng::Vec3 ZMgrBattle::CellCenter(Int3 cell, bool withOffset) const {
    const eng::TileMap* map = MapWalkable.TryGet();
    if (!map) throw eng::EngineError("ZMgrBattle.CellCenter: no battle map is set");
    const eng::Vec3 corner = map->CellToWorld({cell.x, cell.y});
    const eng::Vec2 size = map->CellSize();
    eng::Vec3 centre{corner.x + size.x * 0.5f, corner.y + size.y * 0.5f, corner.z};
    // The offset is a fraction of the cell height: 0.25 in a cell 2 high lifts the point by 0.5.
    // Creature bodies and drops use it; markers and the selection frame do not.
    if (withOffset) centre.y += ObjYOffsetPercent * size.y;
    return centre;
}

eng::Node& ZMgrBattle::CreatureNode(const ZDataBCreature& creature) const {
    eng::Node& parent = RequireNode(TransCreature, "TransCreature");
    if (eng::Node* node = parent.FindChild(std::to_string(creature.GUID))) return *node;
    throw eng::MissingNodeError("no creature node \"" + std::to_string(creature.GUID) + "\" below TransCreature");
}

eng::Task<void> ZMgrBattle::CreatureInit() {
    co_await eng::WaitUntil([this] { return ZMgrData::Ins && ZMgrData::Ins->Config && adventureReady_; });
    const cfg::Tables& config = Config();
    eng::Node& creatures = RequireNode(TransCreature, "TransCreature");
    // Bodies left from an earlier battle are removed before new ones are added below the same
    // parent.
    for (auto& child : creatures.Children()) ZHelper::Destroy(*child);
    eng::TileMap* map = MapWalkable.TryGet();
    if (!map) throw eng::EngineError("ZMgrBattle.CreatureInit: no battle map is set");
    eng::Node& points = map->GetNode().Require("Points");
    // The spawn points and their preview markers are hidden for the battle but are still read
    // below.
    points.SetActive(false);

    ZDataBattle& battle = Battle();
    std::vector<std::int32_t> spawnIDs;
    // The IDs are gathered in child order, so placements[i] belongs to points.Child(i) in the loop
    // that follows.
    for (auto& child : points.Children()) spawnIDs.push_back(child->RequireComponent<ZConfigLevelPoint>().SpawnID);
    const auto placements = PlaceSpawns(spawnIDs, Data().Persist->Heroes, config);
    for (std::size_t i = 0; i < placements.size(); ++i) {
        if (!placements[i]) continue;
        eng::Node& point = points.Child(i);
        const auto& spawn = point.RequireComponent<ZConfigLevelPoint>();
        const eng::GridCell grid = map->WorldToCell(point.Position());
        const Int3 cell{grid.x, grid.y, 0};
        const ZCreatureRef& creature = placements[i]->Creature;
        eng::Node& node = eng::InstantiateTemplate(placements[i]->Template, &creatures);
        node.SetName(std::to_string(creature->GUID));
        // The record's Cell and its key in MapData have to agree: UseSkill removes a fallen
        // creature by its Cell.
        creature->Cell = cell;
        battle.MapData.Add(cell, creature);
        node.SetPosition(CellCenter(cell, true));
        node.RequireComponent<ZUnitCreature>().SetFaceTo(spawn.FaceTo);
    }
    SortCreatures();
}

void ZMgrBattle::ShowRange(const RangeRequest& request) {
    CellSet& cells = Data().Temp->ActionCells;
    // The old range goes first, so a request with range 0 leaves ActionCells empty and the markers
    // hidden.
    cells.Clear();
    eng::Node& markers = RequireNode(TransUsableCells, "TransUsableCells");
    if (request.range == 0) {
        markers.SetActive(false);
        return;
    }
    const CreatureMap& field = Battle().MapData;
    FloodRange(cells, request, [this](Int3 c) { return HasTile(c); }, field);
    PlaceMarkers(cells, [&field, use = request.use](Int3 cell) { return RangeMarkLook(use, field.Contains(cell)); });
}

void ZMgrBattle::ShowThreat(const ThreatArea& threat) {
    // A threat is for looking at. CreatureMove routes over ActionCells, so threat cells are kept
    // out of that set and go into a local one.
    Data().Temp->ActionCells.Clear();
    CellSet cells = threat.Reach;
    for (const Int3& cell : threat.Strike) cells.Add(cell);
    PlaceMarkers(cells, [&threat](Int3 cell) { return ThreatMarkLook(!threat.Reach.Contains(cell)); });
}

void ZMgrBattle::PlaceMarkers(const CellSet& cells, const std::function<MarkLook(Int3)>& look) {
    eng::Node& markers = RequireNode(TransUsableCells, "TransUsableCells");
    if (markers.ChildCount() == 0) throw eng::MissingNodeError("TransUsableCells has no marker template (child 0)");
    const eng::SpriteAtlas& atlas = ZMgrRes::MainAtlas();
    std::size_t i = 0;
    for (const Int3& cell : cells) {
        // Markers are pooled, and child 0 is both the template and the first marker. Since i grows
        // by one per cell, one clone at a time is enough: with 3 markers and 5 cells, two are
        // added.
        if (markers.ChildCount() <= i) eng::Instantiate(markers.Child(0), &markers);
        eng::Node& marker = markers.Child(i++);
        marker.SetPosition(CellCenter(cell, false));
        if (auto* sprite = marker.GetComponentInChildren<eng::SpriteRenderer>(true)) {
            const MarkLook mark = look(cell);
            const eng::Sprite* art = atlas.Find(mark.sprite);
            if (!art) throw eng::EngineError(std::string("the range marker sprite \"") + mark.sprite + "\" is not in the atlas");
            sprite->SetSprite(art);
            sprite->SetColor(mark.tint);
        }
        marker.SetActive(true);
    }
    // Markers beyond the current range stay in the pool, hidden, for a larger range later.
    for (; i < markers.ChildCount(); ++i) markers.Child(i).SetActive(false);
    markers.SetActive(true);
}

void ZMgrBattle::SortCreatures(const ZDataBCreature* walker, Int3 at) {
    eng::Node* parent = TransCreature.TryGet();
    const std::shared_ptr<ZDataBattle>& battle = Data().Persist->BattleData;
    if (!parent || !battle) return;
    std::vector<std::pair<Int3, eng::Node*>> placed;
    // During a walk the record still has the starting cell, so the walker is sorted by the cell
    // passed in as `at`.
    for (const auto& [cell, creature] : battle->MapData)
        if (eng::Node* node = parent->FindChild(std::to_string(creature->GUID)))
            placed.emplace_back(creature.get() == walker ? at : creature->Cell, node);
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return DrawsBefore(a.first, b.first); });
    // Bodies still fading out go behind; the living follow in row order.
    int index = static_cast<int>(parent->ChildCount() - placed.size());
    // With 5 children of which 4 are on the field, the living take sibling indices 1 to 4. They
    // share one sorting order, which leaves the overlap to their order as siblings.
    for (auto& [cell, node] : placed) {
        CreatureSprite(*node).SetSortingOrder(kCreatureSortingOrder);
        node->SetSiblingIndex(index++);
    }
}

eng::Task<void> ZMgrBattle::CreatureMove(ZCreatureRef battleCreature, Int3 targetCell) {
    Publish(ZEStruct::BHPBarHide{battleCreature});
    ZDataTemp& temp = *Data().Temp;
    // The route is found while ActionCells still holds the range; ShowRange below clears that set.
    const auto route =
        ZPathFinding::Flood(battleCreature->Cell, targetCell, ZPathFinding::kNoStepLimit, temp.ActionCells, nullptr, 0, true);
    temp.ActionID = 0;
    ShowRange(kNoRange);
    if (!route || route->empty())
        throw eng::EngineError("CreatureMove: " + ToString(targetCell) + " is not in the creature's movement range");
    // Taken after the route check and held until the coroutine ends, so input stays locked for the
    // whole walk, including when it throws.
    auto block = BlockInput();
    Publish(ZEStruct::RefreshCellFrame{targetCell});

    // The walk spans many frames, so the node is held by a Ref and tested again after the waits.
    eng::Ref<eng::Node> node(&CreatureNode(*battleCreature));
    eng::Animator* animator = node->Child(0).Child(0).GetComponent<eng::Animator>();
    if (animator) animator->SetBool("IsMoving", true);
    const bool footsteps = IsPartyMember(*battleCreature, Data().Persist->Heroes);
    Int3 previous = battleCreature->Cell;
    for (const Int3& step : *route) {
        if (!node) throw eng::DeadObjectError("the walking creature's node was destroyed");
        // The difference to the previous cell gives the direction. A step straight up or down
        // matches neither case and keeps the facing.
        const Int3 dir = step - previous;
        if (dir == Int3{-1, 0, 0}) CreatureSprite(*node).SetFlipX(true);
        else if (dir == Int3{1, 0, 0}) CreatureSprite(*node).SetFlipX(false);
        if (footsteps) {
            Sound("foot", 0.8f, 1.0f);
            eng::Tweens().DelayedCall(Paced(kSecondFootstep), [] { Sound("foot", 0.8f, 1.0f); });
        }
        // Stepping down a row it comes to the front at once, stepping up only on arrival.
        if (step.y < previous.y) SortCreatures(battleCreature.get(), step);
        co_await eng::TweenPosition(*node, CellCenter(step, true), Paced(kStepTime)).SetEase(eng::Ease::Linear);
        SortCreatures(battleCreature.get(), step);
        previous = step;
    }

    // The record moves once the walk is complete; if a step throws, Cell and MapData still show
    // the starting cell.
    CommitMove(Battle().MapData, battleCreature, route->back());
    Publish(ZEStruct::BHPBarRefresh{battleCreature});
    // An enemy's walk keeps the cached distances, so the enemies acting in one round can share
    // them.
    if (battleCreature->Camp != Camp::Enemy) heroDistance_.reset();
    // The animator is a raw pointer into the walker's node, so the node is tested first.
    if (node && animator) animator->SetBool("IsMoving", false);
}

bool ZMgrBattle::UndoMove(const MoveToUndo& move) {
    // A refused undo returns before the cache, the node or the listeners are touched.
    if (!RevertMove(move, Battle().MapData)) return false;
    heroDistance_.reset();
    eng::Node& node = CreatureNode(*move.Hero);
    // A tween still running on the node would pull it away again from the position set next.
    eng::Tweens().KillByTarget(node);
    node.SetPosition(CellCenter(move.From, true));
    SortCreatures();
    Publish(ZEStruct::RefreshCellFrame{move.From});
    Publish(ZEStruct::BHPBarRefresh{move.Hero});
    Sound("move");
    return true;
}

eng::Task<void> ZMgrBattle::RoundNext() {
    ZDataBattle& battle = Battle();
    // Nobody left to command is a loss, even with party members the level never placed.
    if (NoHeroStands(battle.MapData)) battle.IsOver = true;
    // The chain of rounds ends here: BattleOver is published and no further round is started.
    if (battle.IsOver) {
        Publish(ZEStruct::BattleOver{});
        co_return;
    }
    // The round is advanced before the banner event, so listeners see the new round's data.
    StartRound(battle, Data().Persist->Satiety);
    heroDistance_.reset();
    ZEventResult banner = Publish(ZEStruct::RefreshBRoundNew{});
    // A listener hands back the banner as a task, and awaiting it keeps the enemies from acting
    // while it shows.
    eng::Task<void>* wait = banner.As<eng::Task<void>>();
    if (!wait) throw eng::EngineError("RoundNext: no RefreshBRoundNew listener returned the round banner's task");
    co_await *wait;
    if (IsHeroRound(battle.Round)) co_return;

    // One block covers the enemy turns together with the pauses between their actions;
    // CreatureMove and UseSkill add their own on top.
    auto block = BlockInput();
    for (const ZCreatureRef& enemy : EnemyRoundActors(battle.MapData)) {
        co_await AIAction(enemy);
        if (battle.IsOver) break;
    }
    // Released by hand, so this round's lock is gone before the next round starts.
    block.reset();
    // The next round is a task of its own rather than an awaited call, so rounds do not pile up
    // inside each other. After a break it is this call that publishes BattleOver.
    StartTask(RoundNext());
}

eng::Task<void> ZMgrBattle::AIAction(ZCreatureRef battleCreature) {
    // The window shows the choice as a tap would; the range the enemy walks in is its own.
    Publish(ZEStruct::BCellChoose{battleCreature->Cell});
    // Besides drawing the markers, this fills ActionCells, from which ChooseDestination picks and
    // over which CreatureMove routes.
    ShowRange(SelectionRange(*battleCreature, Battle().Round, Data().Persist->Satiety, Config()));
    co_await eng::WaitSeconds(Paced(kAIPause));
    // An enemy already beside a hero strikes without walking, and the turn ends there, so it does
    // not strike twice.
    if (co_await TryAttack(battleCreature)) {
        Publish(ZEStruct::BCellChoose{kNoCell});
        co_return;
    }
    const CreatureMap& field = Battle().MapData;
    // Without a destination the enemy stays where it is, and the second TryAttack looks from the
    // same cell.
    if (const auto target = ChooseDestination(Data().Temp->ActionCells, field, HeroDistance()))
        co_await CreatureMove(battleCreature, *target);
    co_await TryAttack(battleCreature);
    Publish(ZEStruct::BCellChoose{kNoCell});
}

const DistanceMap& ZMgrBattle::HeroDistance() {
    // Built at the first request after a reset. The reference it gives out holds until the next
    // reset, so it should not be kept across a move or a skill.
    if (!heroDistance_) {
        const eng::TileMap* map = MapWalkable.TryGet();
        const GridBounds bounds = map ? GridBounds{0, 0, map->Width(), map->Height()} : GridBounds{};
        heroDistance_ = HeroDistances(Battle().MapData, [this](Int3 c) { return HasTile(c); }, bounds);
    }
    return *heroDistance_;
}

eng::Task<bool> ZMgrBattle::TryAttack(ZCreatureRef battleCreature) {
    const std::int32_t skill = AttackSkill(*battleCreature, Config());
    const ZCreatureRef target = AdjacentHero(battleCreature->Cell, Battle().MapData);
    // Nothing has been armed or paid yet, so AIAction can go on to walk after a false.
    if (!target) co_return false;
    Data().Temp->ActionID = skill; // armed as a player would, for everyone who looks at the records
    co_await UseSkill(battleCreature, skill, target->Cell);
    co_return true;
}

eng::Task<bool> ZMgrBattle::UseSkill(ZCreatureRef caster, std::int32_t skillID, Int3 cell) {
    const cfg::Tables& config = Config();
    const cfg::Skill& skill = config.TbSkills()[skillID];
    ZDataBattle& battle = Battle();
    const ZCreatureRef* onCell = battle.MapData.Find(cell);
    // Refused before the cost is paid: an empty cell or an unsuitable target leaves the records
    // unchanged.
    if (!caster || !IsSkillTarget(*caster, onCell ? onCell->get() : nullptr)) co_return false;
    // Copied because onCell points into MapData, and that entry is removed below when the target
    // falls.
    const ZCreatureRef target = *onCell;

    auto block = BlockInput();
    // The cost is paid before the animation, so the windows refreshed next already show the
    // reduced SP.
    PaySkill(*caster, skill);
    Publish(ZEStruct::RefreshBBase{});
    Publish(ZEStruct::BHPBarRefresh{target});
    ShowRange(kNoRange);

    eng::Node& casterNode = CreatureNode(*caster);
    eng::Node& inner = casterNode.Require("Inner");
    if (const auto mirror = FacingMirror(caster->Cell, target->Cell)) CreatureSprite(casterNode).SetFlipX(*mirror);
    eng::Ref<eng::Node> innerRef(&inner);
    const bool close = skill.Animation == "Close";
    if (skill.Animation == "Cast") {
        co_await eng::TweenLocalY(inner, kCastLift, Paced(kCastLeg)).SetLoops(kCastLegs, eng::LoopType::Yoyo);
    } else if (close) {
        // The lunge moves the child "Inner" while the creature's own node stays on its cell; local
        // position 0, 0, 0 later brings the body back.
        co_await eng::TweenPosition(inner, CellCenter(cell, true), Paced(kLungeTime));
    }

    if (skill.HasProjectile()) {
        const eng::Vec3 end = CellCenter(cell, false);
        // The flight time follows the end point's distance from the world origin.
        const float length = std::sqrt(end.x * end.x + end.y * end.y + end.z * end.z);
        if (!std::isfinite(length)) throw eng::EngineError("skill " + std::to_string(skill.ID) + ": target point is not finite");
        Sound("shoot");
        eng::Node& fx = eng::InstantiateTemplate("Prefab/SkillFX/" + skill.SkillFX, &RequireNode(TransSkillFX, "TransSkillFX"));
        eng::Ref<eng::Node> fxRef(&fx);
        fx.SetPosition(CellCenter(caster->Cell, false));
        co_await eng::TweenPosition(fx, end, Paced(length / kProjectileSpeed)).SetEase(eng::Ease::Linear);
        if (fxRef) ZHelper::Destroy(*fxRef);
    }

    // The changes are already in the record when the first number appears; the loop only shows
    // them, one number and perhaps one sound per change.
    for (const std::int32_t change : ApplySkillHit(*target, skill)) {
        if (change < 0) Sound("hit");
        Publish(ZEStruct::BFloatingNumShow{target->Cell, change});
    }
    Publish(ZEStruct::BHPBarRefresh{target});
    if (target->Camp == Camp::Hero) Publish(ZEStruct::RefreshBBase{});

    if (close) {
        if (innerRef) co_await eng::TweenLocalPosition(*innerRef, {0, 0, 0}, Paced(kLungeTime));
        co_await eng::WaitSeconds(Paced(kPauseAfterClose));
    } else {
        co_await eng::WaitSeconds(Paced(kPauseAfterEffects));
    }
    Publish(ZEStruct::BHPBarHide{target});

    if (target->HP < 1) {
        // Drops are rolled while the target's node still exists, and they appear on its cell.
        SpawnDrops(*target, config);
        // The target leaves the field before the outcome is asked, because an enemy still in
        // MapData would rule out Victory. It also makes SortCreatures put the fading body behind
        // the others.
        battle.MapData.Remove(target->Cell);
        if (target->Camp != Camp::Enemy) heroDistance_.reset();
        eng::Ref<eng::Node> fallen(&CreatureNode(*target));
        eng::SpriteRenderer& sprite = CreatureSprite(*fallen);
        // The fade's lambdas outlast this statement, so they go through a Ref in case the sprite
        // is destroyed midway.
        eng::Ref<eng::SpriteRenderer> spriteRef(&sprite);
        // Named: its lambdas hold references, and g++ 12 destroys a lambda of an
        // awaited expression twice (docs/tweens.md).
        eng::TweenHandle fade = eng::Tweens().ToAlpha(
            [spriteRef] { return spriteRef ? spriteRef->GetColor() : eng::Color4{}; },
            [spriteRef](eng::Color4 c) {
                if (spriteRef) spriteRef->SetColor(c);
            },
            0, Paced(kFallFade));
        fade.SetTarget(sprite);
        co_await fade;
        if (fallen) ZHelper::Destroy(*fallen);
        // Sets the flag without announcing it; RoundNext publishes BattleOver when it next runs.
        if (IsBattleOver(battle.MapData, Data().Persist->Heroes)) battle.IsOver = true;
    }
    co_return true;
}

void ZMgrBattle::SpawnDrops(const ZDataBCreature& fallen, const cfg::Tables& config) {
    const std::vector<std::int32_t> items = DropsOfFallen(fallen, Data().Persist->Heroes, config,
                                                          [](int min, int max) { return eng::Random::Range(min, max); });
    // Tested before the prefab, so a missing PrefabDrop is an error only when something has
    // dropped.
    if (items.empty()) return;
    if (PrefabDrop.Empty()) throw eng::EngineError("ZMgrBattle.PrefabDrop is not set");
    eng::Node& parent = RequireNode(TransSkillFX, "TransSkillFX");
    const eng::SpriteAtlas* atlas = &ZMgrRes::MainAtlas();
    const float duration = ZHelper::TweenDuration();
    for (const std::int32_t itemID : items) {
        const cfg::Item& item = config.TbItems()[itemID];
        eng::Node& drop = eng::InstantiateTemplate(PrefabDrop.path, &parent);
        // The item counts from this moment; the flying icon is for show, and destroying it later
        // takes nothing from the tally.
        TallyDrop(Data().Persist->DropItems, itemID);
        CreatureSprite(drop).SetSprite(atlas->Find(item.Icon));
        drop.SetPosition(CellCenter(fallen.Cell, true));
        // Neither tween is awaited, so the battle goes on while the drop jumps and drifts. The
        // duration comes from ZHelper and does not follow the battle speed.
        eng::TweenLocalJump(drop.Require("Inner"), {0, 0, 0}, kDropJumpPower, kDropJumps, duration);
        const float angle = static_cast<float>(eng::Random::Range(0, 360)) * kPi / 180.0f;
        eng::Ref<eng::Node> dropRef(&drop);
        // The drift is relative and kDropScatter long in the x-z plane: an angle of 90 degrees
        // gives 0.2 in x and about 0 in z.
        eng::TweenPosition(drop, {kDropScatter * std::sin(angle), 0, kDropScatter * std::cos(angle)}, duration)
            .SetRelative()
            .OnComplete([dropRef] {
                if (dropRef) ZHelper::Destroy(*dropRef);
            });
    }
}
