#include "gameui/battle/BattleWindowRules.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <unordered_set>

namespace BattleWindowRules {

float HeroHPBarWidth(std::int32_t hp, std::int32_t hpMax) {
    if (hpMax <= 0) return 0;
    return static_cast<float>(static_cast<double>(hp) * 73.0 / static_cast<double>(hpMax));
}

float CreatureHPFillWidth(std::int32_t hp, std::int32_t hpMax) {
    if (hpMax <= 0) return 0;
    return static_cast<float>(std::ceil(static_cast<double>(hp) * 24.0 / static_cast<double>(hpMax)));
}

eng::Color4 SPPipColor(int pipIndex, std::int32_t sp) {
    return pipIndex < sp ? eng::Color4{1, 1, 1, 1} : eng::Color4{0.5f, 0.5f, 0.5f, 1};
}

eng::Color4 SatietyColor(std::int32_t satiety) {
    if (satiety < 20) return {0.9f, 0, 0.35f, 1};
    if (satiety < 50) return {235 / 255.0f, 234 / 255.0f, 179 / 255.0f, 1};
    return {187 / 255.0f, 1, 151 / 255.0f, 1};
}

std::string SatietyText(std::int32_t satiety) { return std::to_string(satiety) + "%"; }

std::string RoundText(std::int32_t round, std::int32_t roundLimit) {
    std::string number = std::to_string(round);
    if (round > roundLimit) number = "<color=red>" + number + "</color>";
    return "回合:" + number + "/" + std::to_string(roundLimit);
}

eng::Color4 FloatingNumColor(std::int32_t num) { return num <= 0 ? eng::Color4{1, 0, 0, 1} : eng::Color4{0, 1, 0, 1}; }

float DropPopInDelay(int index, float tweenDuration) { return tweenDuration * static_cast<float>(index) / 3.0f; }

eng::Vec2 WorldMapAPos(eng::Vec2 firstChild, eng::Vec2 cellSize, eng::Vec2 spacing, Int2 cell) {
    return {firstChild.x + (cellSize.x + spacing.x) * static_cast<float>(cell.x),
            firstChild.y + (cellSize.y + spacing.y) * static_cast<float>(cell.y)};
}

Int2 WorldMapStart(const WorldCellMap& map) {
    for (const auto& [at, cell] : map)
        if (cell.CType == ZEnumWorldCellType::Bonfire) return at;
    return {0, 0};
}

std::vector<Int2> WorldMapWalk(const WorldCellMap& map) {
    std::vector<Int2> drawn;
    const Int2 start = WorldMapStart(map);
    if (!map.Contains(start)) return drawn;
    std::unordered_set<Int2> seen{start};
    std::deque<Int2> queue{start};
    while (!queue.empty()) {
        const Int2 c = queue.front();
        queue.pop_front();
        drawn.push_back(c);
        const ZDataWorldCell* cell = map.Find(c);
        if (!cell) continue; // a connection to a cell the map lacks is drawn as nothing further
        for (const Int2& next : cell->Connected)
            if (seen.insert(next).second) queue.push_back(next);
    }
    // A connection may name a cell the map does not have: it cannot be drawn.
    std::erase_if(drawn, [&](const Int2& c) { return !map.Contains(c); });
    return drawn;
}

WorldCellArrows ArrowsOf(const ZDataWorldCell& cell) {
    auto linked = [&](Int2 to) { return std::find(cell.Connected.begin(), cell.Connected.end(), to) != cell.Connected.end(); };
    const Int2 c = cell.Cell;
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

bool Linked(const ZDataPersist& persist, Int2 target) {
    const ZDataWorldCell* here = persist.WorldMap.Find(persist.HeroWorldCell);
    return here && std::find(here->Connected.begin(), here->Connected.end(), target) != here->Connected.end();
}
} // namespace

WorldCellChoice ChooseWorldCell(const ZDataPersist& persist, Int2 cell) {
    WorldCellChoice choice;
    const ZDataWorldCell* w = persist.WorldMap.Find(cell);
    if (!w) {
        choice.description = kNoValidCell;
        return choice;
    }
    choice.onMap = true;
    choice.description = Description(w->CType);
    if (!persist.WorldMap.Contains(persist.HeroWorldCell)) {
        choice.partyCellMissing = true;
        choice.buttonLabel = kNoValidCell;
        choice.refusal = kNoValidCell;
        return choice;
    }
    const bool linked = Linked(persist, cell);
    if (cell == persist.HeroWorldCell) {
        choice.buttonLabel = "已在此处";
        choice.enterable = linked;
        if (!linked) choice.refusal = "队伍已在此处：请选一个箭头连着的格子";
    } else if (persist.Satiety >= kWorldMoveCost) {
        choice.buttonLabel = linked ? "前往目标点" : "距离太远";
        choice.enterable = linked;
        if (!linked) choice.refusal = "距离太远：只能前往箭头连着的下一格";
    } else {
        choice.buttonLabel = "饱腹度过低";
        choice.refusal = "饱腹度过低：每走一格要 " + std::to_string(kWorldMoveCost) + " 点饱腹度";
    }
    return choice;
}

bool CanEnterWorldCell(const ZDataPersist& persist, Int2 target) {
    return Linked(persist, target) && persist.Satiety >= kWorldMoveCost && persist.WorldMap.Contains(target);
}

void MergeDropsIntoBag(std::vector<Int2>& bag, std::vector<Int2>& drops) {
    std::erase_if(bag, [](const Int2& stack) { return stack.y == 0; });
    for (const Int2& drop : drops) {
        auto stack = std::find_if(bag.begin(), bag.end(), [&](const Int2& s) { return s.x == drop.x; });
        if (stack == bag.end()) stack = bag.insert(bag.end(), Int2{drop.x, 0});
        const std::int64_t sum = std::int64_t{stack->y} + drop.y;
        stack->y = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                                       std::numeric_limits<std::int32_t>::max()));
    }
    drops.clear();
}

} // namespace BattleWindowRules
