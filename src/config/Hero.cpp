/*
 * Turns one row of the hero table into a Hero and prints a Hero as debug text. The row is read
 * field by field through a FieldReader that also knows the table's file name.
 */
#include "config/Hero.h"

#include "config/ConfigFormatError.h"
#include "config/FieldReader.h"
#include "config/RecordText.h"

namespace cfg {

Hero Hero::DeserializeHero(const ConfigDocument& row) {
    const FieldReader read(row, TableFileName(TableKey));
    Hero hero;
    hero.ID = read.Int("ID");
    hero.Prefab = read.String("Prefab");
    hero.Icon = read.String("Icon");
    hero.Name = read.String("Name");
    hero.HPMax = read.Int("HPMax");
    hero.Skills = read.IntList("Skills");
    hero.Mobility = read.Int("Mobility");
    hero.Desc = read.String("Desc");
    // Tested here because a reward of any later check would come after use: 0 and -5 are refused,
    // 1 passes.
    if (hero.HPMax < 1) {
        read.Reject("HPMax", "must be at least 1, got " + std::to_string(hero.HPMax) + " (HP bars divide by it)");
    }
    return hero;
}

std::string Hero::ToString() const {
    return RecordText(ID)
        .Add("Prefab", Prefab)
        .Add("Icon", Icon)
        .Add("Name", Name)
        .Add("HPMax", HPMax)
        .Add("Skills", Skills)
        .Add("Mobility", Mobility)
        .Add("Desc", Desc)
        .Finish();
}

} // namespace cfg
