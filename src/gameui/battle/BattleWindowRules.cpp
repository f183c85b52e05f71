/*
 * Turns battle and map values into bar widths, colours, positions and texts, with no state kept
 * between calls. The largest part is ChooseWorldCell, which asks JudgeWorldCell for a verdict and
 * translates it into a description, a button label and a reason for refusing. The window only has
 * to apply what these functions return.
 */
#include "gameui/battle/BattleWindowRules.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleRounds.h"

namespace BattleWindowRules {

float HeroHPBarWidth(std::int32_t hp, std::int32_t hpMax) {
    if (hpMax <= 0) return 0;
    // The product is taken in double and kept unrounded: 30 of 60 HP gives 30 * 73 / 60 = 36.5.
    return static_cast<float>(static_cast<double>(std::clamp(hp, 0, hpMax)) * 73.0 / static_cast<double>(hpMax));
}

float CreatureHPFillWidth(std::int32_t hp, std::int32_t hpMax) {
    if (hpMax <= 0) return 0;
    // 1 of 100 HP gives 0.24, rounded up to 1, while 50 of 100 gives exactly 12 and 0 stays 0.
    return static_cast<float>(std::ceil(static_cast<double>(std::clamp(hp, 0, hpMax)) * 24.0 / static_cast<double>(hpMax)));
}

eng::Color4 SPPipColor(int pipIndex, std::int32_t sp, bool fallen) {
    if (fallen) return {0.3f, 0.3f, 0.3f, 0.5f};
    // Pips count from 0, so with sp 2 the pips 0 and 1 are white and pip 2 is grey.
    return pipIndex < sp ? eng::Color4{1, 1, 1, 1} : eng::Color4{0.5f, 0.5f, 0.5f, 1};
}

NumberStagger FloatingNumStagger(int index, float tweenDuration) {
    const float k = static_cast<float>(std::max(index, 0));
    // Index 2 with a 0.4 second tween rises 28 and waits 0.4 seconds; a negative index counts as
    // 0.
    return {14.0f * k, tweenDuration * 0.5f * k};
}

eng::Color4 SatietyColor(std::int32_t satiety) {
    // The tests go from low to high, so their order matters: 19 stops here, 20 to 49 at the next
    // line, and 50 or more falls through to the last.
    if (satiety < 20) return {0.9f, 0, 0.35f, 1};
    if (satiety < 50) return {235 / 255.0f, 234 / 255.0f, 179 / 255.0f, 1};
    return {187 / 255.0f, 1, 151 / 255.0f, 1};
}

std::string SatietyText(std::int32_t satiety) { return std::to_string(satiety) + "%"; }

std::string RoundText(std::int32_t round, std::int32_t roundLimit) {
    std::string number = std::to_string(round);
    if (IsOvertime(round, roundLimit)) number = "<color=red>" + number + "</color>";
    return "回合:" + number + "/" + std::to_string(roundLimit);
}

eng::Color4 FloatingNumColor(std::int32_t num) { return num <= 0 ? eng::Color4{1, 0, 0, 1} : eng::Color4{0, 1, 0, 1}; }

float DropPopInDelay(int index, float tweenDuration) { return tweenDuration * static_cast<float>(index) / 3.0f; }

eng::Vec2 WorldMapAPos(eng::Vec2 firstChild, eng::Vec2 cellSize, eng::Vec2 spacing, Int2 cell) {
    // With cells 10 wide and a spacing of 2, cell x 2 lies 24 to the right of the first child.
    return {firstChild.x + (cellSize.x + spacing.x) * static_cast<float>(cell.x),
            firstChild.y + (cellSize.y + spacing.y) * static_cast<float>(cell.y)};
}

WorldCellArrows ArrowsOf(const ZDataWorldCell& cell) {
    auto linked = [&](Int2 to) { return std::find(cell.Connected.begin(), cell.Connected.end(), to) != cell.Connected.end(); };
    const Int2 c = cell.Cell;
    // Only the three neighbours one row up are tested; a link sideways or down sets no arrow.
    return {linked(c + Int2{0, 1}), linked(c + Int2{-1, 1}), linked(c + Int2{1, 1})};
}

namespace {
const char* const kNoValidCell = "未选择有效格子";

std::string Description(ZEnumWorldCellType type) {
    switch (type) {
    case ZEnumWorldCellType::Bonfire: return "篝火处可以进行休息(暂无此功能)";
    case ZEnumWorldCellType::Enemy: return "危险度较低的敌人，报酬也相对较低";
    case ZEnumWorldCellType::EnemyElite: return "危险度较高的敌人，报酬中等";
    case ZEnumWorldCellType::EnemyBoss: return "危险度超高的头目，报酬相当丰厚";
    default: return kNoValidCell;
    }
}

} // namespace

WorldCellChoice ChooseWorldCell(const ZDataPersist& persist, Int2 cell) {
    WorldCellChoice choice;
    const WorldCellVerdict verdict = JudgeWorldCell(persist, cell);
    if (verdict == WorldCellVerdict::OffMap) {
        // Returning here keeps the lookup below from dereferencing a cell the map does not have.
        choice.description = kNoValidCell;
        return choice;
    }
    choice.onMap = true;
    choice.description = Description(persist.WorldMap.Find(cell)->CType);
    switch (verdict) {
    case WorldCellVerdict::PartyLost:
        choice.partyCellMissing = true;
        choice.buttonLabel = kNoValidCell;
        choice.refusal = kNoValidCell;
        break;
    case WorldCellVerdict::Here:
        choice.buttonLabel = "已在此处";
        // The party's own cell keeps its label either way; it can be entered only if
        // IsLinkedFromParty accepts it as well.
        choice.enterable = IsLinkedFromParty(persist, cell);
        if (!choice.enterable) choice.refusal = "队伍已在此处：请选一个箭头连着的格子";
        break;
    case WorldCellVerdict::Hungry:
        choice.buttonLabel = "饱腹度过低";
        choice.refusal = "饱腹度过低：每走一格要 " + std::to_string(kWorldMoveCost) + " 点饱腹度";
        break;
    case WorldCellVerdict::TooFar:
        choice.buttonLabel = "距离太远";
        choice.refusal = "距离太远：只能前往箭头连着的下一格";
        break;
    case WorldCellVerdict::Reachable:
        choice.buttonLabel = "前往目标点";
        choice.enterable = true;
        break;
    case WorldCellVerdict::OffMap: break;
    }
    return choice;
}

std::string ResultTitle(BattleOutcome outcome) { return outcome == BattleOutcome::Victory ? "胜利" : "战败"; }

} // namespace BattleWindowRules
