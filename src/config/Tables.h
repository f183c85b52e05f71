#pragma once
// The seven configuration tables, built once from their files at start-up.
#include <array>
#include <functional>
#include <string_view>

#include "config/BattleQuest.h"
#include "config/ConfigDocument.h"
#include "config/ConfigTable.h"
#include "config/Enemy.h"
#include "config/Guest.h"
#include "config/Hero.h"
#include "config/Item.h"
#include "config/Skill.h"
#include "config/SysSetting.h"

namespace cfg {

class TbSysSetting : public ConfigTable<SysSetting, &SysSetting::DeserializeSysSetting> {
public:
    using ConfigTable::ConfigTable;
};
class TbEnemy : public ConfigTable<Enemy, &Enemy::DeserializeEnemy> {
public:
    using ConfigTable::ConfigTable;
};
class TbHero : public ConfigTable<Hero, &Hero::DeserializeHero> {
public:
    using ConfigTable::ConfigTable;
};
class TbBattleQuest : public ConfigTable<BattleQuest, &BattleQuest::DeserializeBattleQuest> {
public:
    using ConfigTable::ConfigTable;
};
class TbItems : public ConfigTable<Item, &Item::DeserializeItem> {
public:
    using ConfigTable::ConfigTable;
};
class TbSkills : public ConfigTable<Skill, &Skill::DeserializeSkill> {
public:
    using ConfigTable::ConfigTable;
};
class TbGuest : public ConfigTable<Guest, &Guest::DeserializeGuest> {
public:
    using ConfigTable::ConfigTable;
};

// Gives the parsed document of the table with this key (read from
// "Configs/" + key + ".json"). Parse with nlohmann::ordered_json.
using TableLoader = std::function<ConfigDocument(std::string_view key)>;

class Tables {
public:
    // The table keys in build order; the data manager reads one file per key.
    static constexpr std::array<std::string_view, 7> TableKeys = {
        "tbsyssetting", "tbenemy", "tbhero", "tbbattlequest", "tbitems", "tbskills", "tbguest",
    };

    // Asks the loader for each table in TableKeys order and builds it at once,
    // then links the rows (ResolveRef). Any failure leaves the constructor:
    // there is never a partial root.
    explicit Tables(const TableLoader& loader);

    void ResolveRef() const;

    const cfg::TbSysSetting& TbSysSetting() const noexcept { return tbSysSetting_; }
    const cfg::TbEnemy& TbEnemy() const noexcept { return tbEnemy_; }
    const cfg::TbHero& TbHero() const noexcept { return tbHero_; }
    const cfg::TbBattleQuest& TbBattleQuest() const noexcept { return tbBattleQuest_; }
    const cfg::TbItems& TbItems() const noexcept { return tbItems_; }
    const cfg::TbSkills& TbSkills() const noexcept { return tbSkills_; }
    const cfg::TbGuest& TbGuest() const noexcept { return tbGuest_; }

private:
    // Declared in TableKeys order: members are built, and the loader called, in this order.
    cfg::TbSysSetting tbSysSetting_;
    cfg::TbEnemy tbEnemy_;
    cfg::TbHero tbHero_;
    cfg::TbBattleQuest tbBattleQuest_;
    cfg::TbItems tbItems_;
    cfg::TbSkills tbSkills_;
    cfg::TbGuest tbGuest_;
};

} // namespace cfg
