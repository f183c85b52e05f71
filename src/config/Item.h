#pragma once
// One row of the item table: an ingredient, a battle consumable or a dish.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigDocument.h"
#include "config/ConfigRecord.h"

namespace cfg {

struct RecipeEntry {
    std::int32_t ItemID; // 0 names no ingredient
    std::int32_t Count;
};

struct Item : ConfigRecord {
    static constexpr std::string_view TableKey = "tbitems";
    static constexpr std::int32_t TypeID = TypeNameHash("Item");

    std::int32_t ID = 0;
    std::string Name;
    std::string Icon;                 // sprite in "SpriteAtlas"
    std::vector<std::string> Effect;  // not applied: in battle an item acts through the skill row of its ID
    std::int32_t UseRange = 0;
    std::int32_t Price = 0;
    bool IsDish = false;
    std::vector<std::vector<std::int32_t>> Recipe; // dishes: [ingredient ID, count]
    std::int32_t Satiety = 0;
    std::int32_t Rarity = 0;
    std::string Desc;

    static Item DeserializeItem(const ConfigDocument& row);
    void ResolveRef(const Tables&) const {}
    std::string ToString() const;

    // Checked read of a recipe entry; a short entry raises ConfigFormatError.
    RecipeEntry Ingredient(std::size_t index) const;
};

} // namespace cfg
