// What the map tells before an action: a marker and a preview on every
// creature an armed skill or item can hit, and a selected enemy's threat area
// and skills.
#include "battle/BattleRounds.h"
#include "battle/TargetInfo.h"
#include "battle/ZMgrBattle.h"
#include "engine/scene/Node.h"
#include "engine/serial/Instantiate.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/TileMap.h"
#include "gameui/battle/BattleWindowShared.h"
#include "gameui/battle/ZUIWinBattle.h"

using namespace BattleWindowShared;

namespace {

// "-12", "-25 击倒", "+5"
std::string PreviewText(const TargetPreview& t) {
    // to_string already writes the minus of a loss, so only a gain needs its sign added; zero
    // stays a bare "0".
    std::string text = (t.HPChange > 0 ? "+" : "") + std::to_string(t.HPChange);
    return t.Falls ? text + " 击倒" : text;
}

} // namespace

// Rebuilds the markers from scratch: hiding comes before the checks, so each early return leaves
// the field without markers from an earlier choice.
void ZUIWinBattle::ShowTargets() {
    HideTargets();
    const std::shared_ptr<ZDataBattle>& battle = Persist().BattleData;
    eng::TileMap* map = Walkable();
    const ZDataTemp& temp = Temp();
    if (!battle || !battle->SelCreature || !map || !ZMgrBattle::Ins || temp.ActionID == 0) return;
    if (!Config().TbSkills().Contains(temp.ActionID)) return;
    const auto targets = PreviewTargets(temp.ActionCells, battle->MapData, battle->SelCreature->Camp,
                                        Config().TbSkills()[temp.ActionID]);
    eng::RectTransform& container = *RTransTargets;
    eng::Node& parent = container.GetNode();
    // A marker covers its cell: measured from two corners, as the camera shows them.
    const eng::Vec2 cell = map->CellSize();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        while (parent.ChildCount() <= i + 1) eng::Instantiate(parent.Child(0), &parent);
        eng::Node& marker = parent.Child(i + 1);
        const eng::Vec3 centre = ZMgrBattle::Ins->CellCenter(targets[i].Cell, false);
        const eng::Vec2 low = WorldToLocal(container, {centre.x - cell.x * 0.5f, centre.y - cell.y * 0.5f, centre.z});
        const eng::Vec2 high = WorldToLocal(container, {centre.x + cell.x * 0.5f, centre.y + cell.y * 0.5f, centre.z});
        auto& rect = marker.RequireComponent<eng::RectTransform>();
        rect.SetAnchoredPosition(WorldToLocal(container, centre));
        // The two corners can come out in either order in the container's own axes, and abs keeps
        // the size positive.
        rect.SetSizeDelta({std::abs(high.x - low.x), std::abs(high.y - low.y)});
        marker.Require("Tag/Text").RequireComponent<eng::Label>().SetText(PreviewText(targets[i]));
        marker.SetActive(true);
    }
    targetsShown_ = true;
}

// Starts at 1 to leave the template alone, and only deactivates the clones so that ShowTargets can
// fill them again.
void ZUIWinBattle::HideTargets() {
    eng::Node& parent = RTransTargets->GetNode();
    for (std::size_t i = 1; i < parent.ChildCount(); ++i) parent.Child(i).SetActive(false);
    targetsShown_ = false;
}

// Needs a running battle, since BattleData is dereferenced without a check. A creature whose ID
// has no row in the enemy table shows nothing.
void ZUIWinBattle::ShowEnemyThreat(const ZCreatureRef& enemy) {
    if (!ZMgrBattle::Ins || !enemy || !Config().TbEnemy().Contains(enemy->ID)) return;
    const cfg::Enemy& row = Config().TbEnemy()[enemy->ID];
    ZMgrBattle& mgr = *ZMgrBattle::Ins;
    const ZDataBattle& battle = *Persist().BattleData;
    mgr.ShowThreat(ThreatOf(*enemy, row.Mobility, [&mgr](Int3 c) { return mgr.HasTile(c); }, battle.MapData));
    std::string skills;
    // Ids without a row in the skill table are skipped. The separator goes before every name but
    // the first, so two skills A and B read "技能:A、B"; with no names the note is not shown at all.
    for (const std::int32_t id : row.Skills)
        if (Config().TbSkills().Contains(id)) skills += (skills.empty() ? "" : "、") + Config().TbSkills()[id].Name;
    if (!skills.empty()) ShowCellNote("技能:" + skills);
}
