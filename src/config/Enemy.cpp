/*
 * Builds an enemy from its JSON row and gives checked access to its drop data. Loading accepts
 * short drop lists as long as their elements are numbers; the length is tested when DropMin,
 * DropMax or Drop is called, and a short list then throws ConfigFormatError with the enemy's ID.
 */
#include "config/Enemy.h"

#include "config/ConfigFormatError.h"
#include "config/FieldReader.h"
#include "config/RecordText.h"

namespace cfg {

Enemy Enemy::DeserializeEnemy(const ConfigDocument& row) {
    const FieldReader read(row, TableFileName(TableKey));
    Enemy enemy;
    enemy.ID = read.Int("ID");
    enemy.Prefab = read.String("Prefab");
    enemy.Name = read.String("Name");
    enemy.HPMax = read.Int("HPMax");
    enemy.Mobility = read.Int("Mobility");
    enemy.Skills = read.IntList("Skills");
    enemy.DropNumRange = read.IntList("DropNumRange");
    enemy.DropChance = read.IntListList("DropChance");
    enemy.Desc = read.String("Desc");
    // Runs after the reads, so a field of the wrong kind is reported first. An HPMax of 0 fails, 1
    // passes.
    if (enemy.HPMax < 1) {
        read.Reject("HPMax", "must be at least 1, got " + std::to_string(enemy.HPMax) + " (HP bars divide by it)");
    }
    return enemy;
}

std::string Enemy::ToString() const {
    return RecordText(ID)
        .Add("Prefab", Prefab)
        .Add("Name", Name)
        .Add("HPMax", HPMax)
        .Add("Mobility", Mobility)
        .Add("Skills", Skills)
        .Add("DropNumRange", DropNumRange)
        .Add("DropChance", DropChance)
        .Add("Desc", Desc)
        .Finish();
}

namespace {
// Asks for both entries whichever end is wanted, so DropMin fails on {2} although the first entry
// is there. The index must be 0 or 1, as the two callers pass.
std::int32_t DropRangeEnd(const Enemy& enemy, std::size_t index) {
    if (enemy.DropNumRange.size() < 2) {
        throw ConfigFormatError(
            ConfigPlace{TableFileName(Enemy::TableKey), std::nullopt, enemy.ID, "DropNumRange", ""},
            "has " + std::to_string(enemy.DropNumRange.size()) +
                (enemy.DropNumRange.size() == 1 ? " entry" : " entries") +
                "; needs 2 (the fewest and the most draws)");
    }
    return enemy.DropNumRange[index];
}
} // namespace

std::int32_t Enemy::DropMin() const { return DropRangeEnd(*this, 0); }
std::int32_t Enemy::DropMax() const { return DropRangeEnd(*this, 1); }

DropCandidate Enemy::Drop(std::size_t index) const {
    const IdAmount pair = CheckedPair(DropChance, index, TableKey, ID, "DropChance");
    return {pair.ID, pair.Amount};
}

} // namespace cfg
