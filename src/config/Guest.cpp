/*
 * Builds a guest from its JSON row, refusing zeros the serving reward would divide by, and writes
 * one out as text.
 */
#include "config/Guest.h"

#include "config/ConfigFormatError.h"
#include "config/FieldReader.h"
#include "config/RecordText.h"

namespace cfg {

Guest Guest::DeserializeGuest(const ConfigDocument& row) {
    const FieldReader read(row, TableFileName(TableKey));
    Guest guest;
    guest.ID = read.Int("ID");
    guest.Icon = read.String("Icon");
    guest.Name = read.String("Name");
    guest.Satiety = read.Int("Satiety");
    guest.Rarity = read.Int("Rarity");
    guest.ExtraRequest = read.IntList("ExtraRequest");
    guest.BaseReward = read.Int("BaseReward");
    guest.Desc = read.String("Desc");
    // Tested after the reads, so a field of the wrong kind is reported first. Reject throws, so
    // with both values at 0 the error names Satiety and Rarity is not looked at.
    if (guest.Satiety == 0) read.Reject("Satiety", "must not be 0 (the serving reward divides by it)");
    if (guest.Rarity == 0) read.Reject("Rarity", "must not be 0 (the serving reward divides by it)");
    return guest;
}

std::string Guest::ToString() const {
    return RecordText(ID)
        .Add("Icon", Icon)
        .Add("Name", Name)
        .Add("Satiety", Satiety)
        .Add("Rarity", Rarity)
        .Add("ExtraRequest", ExtraRequest)
        .Add("BaseReward", BaseReward)
        .Add("Desc", Desc)
        .Finish();
}

} // namespace cfg
