/*
 * Builds an Item from one table row, prints it as debug text and gives typed access to single
 * recipe entries. Loading stores the Recipe lists without looking at their lengths; an entry's
 * shape is checked when Ingredient reads it.
 */
#include "config/Item.h"

#include "config/ConfigFormatError.h"
#include "config/FieldReader.h"
#include "config/RecordText.h"

namespace cfg {

Item Item::DeserializeItem(const ConfigDocument& row) {
    const FieldReader read(row, TableFileName(TableKey));
    Item item;
    item.ID = read.Int("ID");
    item.Name = read.String("Name");
    item.Icon = read.String("Icon");
    item.Effect = read.StringList("Effect");
    item.UseRange = read.Int("UseRange");
    item.Price = read.Int("Price");
    item.IsDish = read.Bool("IsDish");
    item.Recipe = read.IntListList("Recipe");
    item.Satiety = read.Int("Satiety");
    item.Rarity = read.Int("Rarity");
    item.Desc = read.String("Desc");
    return item;
}

std::string Item::ToString() const {
    return RecordText(ID)
        .Add("Name", Name)
        .Add("Icon", Icon)
        .Add("Effect", Effect)
        .Add("UseRange", UseRange)
        .Add("Price", Price)
        .Add("IsDish", IsDish)
        .Add("Recipe", Recipe)
        .Add("Satiety", Satiety)
        .Add("Rarity", Rarity)
        .Add("Desc", Desc)
        .Finish();
}

// The table key, row ID and field name go along for the error text. With Recipe [[5,2],[7,1]],
// index 1 gives ItemID 7 and Count 1.
RecipeEntry Item::Ingredient(std::size_t index) const {
    const IdAmount pair = CheckedPair(Recipe, index, TableKey, ID, "Recipe");
    return {pair.ID, pair.Amount};
}

} // namespace cfg
