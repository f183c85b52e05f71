/*
 * Loads the tables one after another, then runs a linking pass over them.
 */
#include "config/Tables.h"

namespace cfg {

// Changing a key or its position on one side alone stops the build.
static_assert(Tables::TableKeys[0] == TbSysSetting::Key && Tables::TableKeys[1] == TbEnemy::Key &&
              Tables::TableKeys[2] == TbHero::Key && Tables::TableKeys[3] == TbBattleQuest::Key &&
              Tables::TableKeys[4] == TbItems::Key && Tables::TableKeys[5] == TbSkills::Key &&
              Tables::TableKeys[6] == TbGuest::Key);

// The cfg:: prefix is needed because inside Tables the plain names mean the accessor functions.
Tables::Tables(const TableLoader& loader)
    : tbSysSetting_(loader(cfg::TbSysSetting::Key)),
      tbEnemy_(loader(cfg::TbEnemy::Key)),
      tbHero_(loader(cfg::TbHero::Key)),
      tbBattleQuest_(loader(cfg::TbBattleQuest::Key)),
      tbItems_(loader(cfg::TbItems::Key)),
      tbSkills_(loader(cfg::TbSkills::Key)),
      tbGuest_(loader(cfg::TbGuest::Key)) {
    // Comes last so that each table is already built when rows are linked.
    ResolveRef();
}

void Tables::ResolveRef() const {
    tbSysSetting_.ResolveRef(*this);
    tbEnemy_.ResolveRef(*this);
    tbHero_.ResolveRef(*this);
    tbBattleQuest_.ResolveRef(*this);
    tbItems_.ResolveRef(*this);
    tbSkills_.ResolveRef(*this);
    tbGuest_.ResolveRef(*this);
}

} // namespace cfg
