#pragma once
// The grammar of a skill's effect entries. An entry that starts with "HP"
// changes the target's HP: the third character is the sign ("+" heals, any
// other character damages) and the rest is the decimal amount. "HP+20" heals
// 20, "HP-20" deals 20. Entries that do not start with "HP" do nothing.
#include <cstdint>
#include <string>
#include <string_view>

namespace cfg {

struct SkillEffect {
    enum class Kind {
        None,      // not an HP entry: no effect
        HPChange,  // HPDelta is the signed change
        Malformed, // starts with "HP" but has no sign or no decimal amount; Problem says why
    };
    Kind What = Kind::None;
    std::int32_t HPDelta = 0;
    std::string Problem;
};

SkillEffect ParseSkillEffect(std::string_view entry);

} // namespace cfg
