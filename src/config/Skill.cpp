/*
 * Reads one skill row into a Skill, prints it as debug text and tells whether the skill has a
 * projectile. Effect entries are kept here as plain strings and not parsed, so a malformed entry
 * such as "HP" does not stop DeserializeSkill.
 */
#include "config/Skill.h"

#include "config/ConfigFormatError.h"
#include "config/FieldReader.h"
#include "config/RecordText.h"
#include "config/Utf8.h"

namespace cfg {

Skill Skill::DeserializeSkill(const ConfigDocument& row) {
    const FieldReader read(row, TableFileName(TableKey));
    Skill skill;
    skill.ID = read.Int("ID");
    skill.Name = read.String("Name");
    skill.Icon = read.String("Icon");
    skill.SkillFX = read.String("SkillFX");
    skill.Animation = read.String("Animation");
    skill.UseRange = read.Int("UseRange");
    skill.SPCost = read.Int("SPCost");
    skill.CanGround = read.Bool("CanGround");
    skill.Effect = read.StringList("Effect");
    skill.Desc = read.String("Desc");
    return skill;
}

std::string Skill::ToString() const {
    return RecordText(ID)
        .Add("Name", Name)
        .Add("Icon", Icon)
        .Add("SkillFX", SkillFX)
        .Add("Animation", Animation)
        .Add("UseRange", UseRange)
        .Add("SPCost", SPCost)
        .Add("CanGround", CanGround)
        .Add("Effect", Effect)
        .Add("Desc", Desc)
        .Finish();
}

// Uses IsBlank and not empty(), so a cell holding just an ideographic space also counts as no
// projectile.
bool Skill::HasProjectile() const { return !IsBlank(SkillFX); }

} // namespace cfg
