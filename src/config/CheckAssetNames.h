#pragma once
// Checks the asset names the tables use against the assets that exist. The
// caller lists what it has; this only compares.
#include <functional>
#include <string>
#include <unordered_set>

#include "config/TableProblem.h"

namespace cfg {

class Tables;

struct KnownAssets {
    std::unordered_set<std::string> Sprites;   // sprite names in the atlas "SpriteAtlas"
    std::unordered_set<std::string> Templates; // resource paths, e.g. "Prefab/Hero/Knight"
};

// Errors: an Icon of a hero, item, skill or guest that is not a known sprite;
// a hero or enemy Prefab, or a non-blank SkillFX, whose template
// ("Prefab/Hero/", "Prefab/Enemy/", "Prefab/SkillFX/" + name) is not known.
TableProblems CheckAssetNames(const Tables& tables, const KnownAssets& assets);

// Errors for every skill row whose non-blank SkillFX names a projectile
// template ("Prefab/SkillFX/" + name) for which `templateExists` is false.
// The game checks this when it loads the tables: a skill cannot fly without one.
TableProblems CheckProjectiles(const Tables& tables, const std::function<bool(const std::string&)>& templateExists);

} // namespace cfg
