/*
 * Reads a quest from one configuration row and renders a quest as text; each function lists the
 * fields by hand, so a new field has to be added to both to be loaded and printed.
 */
#include "config/BattleQuest.h"

#include "config/FieldReader.h"
#include "config/ConfigFormatError.h"
#include "config/RecordText.h"

namespace cfg {

BattleQuest BattleQuest::DeserializeBattleQuest(const ConfigDocument& row) {
    const FieldReader read(row, TableFileName(TableKey));
    BattleQuest quest;
    quest.ID = read.Int("ID");
    quest.Description = read.String("Description");
    quest.IsMain = read.Bool("IsMain");
    quest.CompleteCon = read.StringList("CompleteCon");
    return quest;
}

std::string BattleQuest::ToString() const {
    return RecordText(ID).Add("Description", Description).Add("IsMain", IsMain).Add("CompleteCon", CompleteCon).Finish();
}

} // namespace cfg
