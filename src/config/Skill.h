#pragma once
// A skill, or the battle use of the item with the same ID.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigDocument.h"
#include "config/ConfigRecord.h"

namespace cfg {

struct Skill : ConfigRecord {
    static constexpr std::string_view TableKey = "tbskills";
    static constexpr std::int32_t TypeID = TypeNameHash("Skill");

    std::int32_t ID = 0;
    std::string Name;
    std::string Icon;       // sprite in "SpriteAtlas"
    std::string SkillFX;    // projectile under "Prefab/SkillFX/"; blank = none
    std::string Animation;  // "Cast", "Close"; anything else plays none
    std::int32_t UseRange = 0;
    std::int32_t SPCost = 0;
    bool CanGround = false;
    std::vector<std::string> Effect; // see config/SkillEffect.h
    std::string Desc;

    static Skill DeserializeSkill(const ConfigDocument& row);
    void ResolveRef(const Tables&) const {}
    std::string ToString() const;

    // False when SkillFX is empty or white space only.
    bool HasProjectile() const;
};

} // namespace cfg
