/*
 * Compares the loaded tables with one another and with fixed content IDs, collecting faults in a
 * list instead of throwing. CheckTables builds a short-lived Checker whose Run goes through
 * heroes, enemies, items, skills and guests in turn; the passes append to one shared list through
 * Report, so the result is grouped in that order. Within a pass, a row is looked up by ID only
 * after Contains has confirmed it, since the lookup throws on an absent ID.
 */
#include "config/CheckTables.h"

#include <string>

#include "config/ContentIDs.h"
#include "config/SkillEffect.h"
#include "config/Tables.h"

namespace cfg {
namespace {

using Level = TableProblem::Level;

std::string Indexed(std::string_view field, std::size_t i) {
    return std::string(field) + "[" + std::to_string(i) + "]";
}

// Holds the state of one check. The tables are borrowed and must outlive it, which holds because
// CheckTables uses it as a temporary.
class Checker {
public:
    Checker(const Tables& tables, std::int32_t guestCards) : t_(tables), guestCards_(guestCards) {}

    // Meant for one call per Checker, because the list is moved out at the end. The explicit move
    // is needed: a member is not moved implicitly on return.
    TableProblems Run() {
        CheckHeroes();
        CheckEnemies();
        CheckItems();
        CheckSkills();
        CheckGuests();
        return std::move(problems_);
    }

private:
    void Report(Level level, std::string_view tableKey, int id, std::string field, std::string message) {
        problems_.push_back({level, TableFileName(tableKey), RowOfID(id), std::move(field), std::move(message)});
    }

    // Shared by heroes and enemies. An unknown ID is reported at its own index, so the same bad ID
    // listed twice yields two problems. An empty list yields none here; the callers judge
    // emptiness themselves, as its severity differs.
    void CheckSkillList(std::string_view tableKey, int rowID, const std::vector<std::int32_t>& skills) {
        for (std::size_t i = 0; i < skills.size(); ++i) {
            if (!t_.TbSkills().Contains(skills[i])) {
                Report(Level::Error, tableKey, rowID, Indexed("Skills", i),
                       "skill " + std::to_string(skills[i]) + " is not a row of " + TableFileName(TbSkills::Key));
            }
        }
    }

    void CheckHeroes() {
        for (const std::int32_t id : PartyHeroIDs) {
            if (!t_.TbHero().Contains(id)) {
                Report(Level::Error, TbHero::Key, id, "ID", "missing: every new adventure puts this hero in the party");
            }
        }
        for (const auto& hero : t_.TbHero().DataList()) {
            // Testing from the hero side is enough, since an ID present in both tables is met in
            // this loop anyway.
            if (t_.TbEnemy().Contains(hero->ID)) {
                Report(Level::Error, TbHero::Key, hero->ID, "ID",
                       "is also an enemy ID in " + TableFileName(TbEnemy::Key) +
                           "; the battle would take this hero for an enemy");
            }
            if (hero->Skills.empty()) {
                Report(Level::Warning, TbHero::Key, hero->ID, "Skills", "is empty; the hero has nothing to do in battle");
            }
            CheckSkillList(TbHero::Key, hero->ID, hero->Skills);
            for (std::size_t i = 0; i < hero->Skills.size(); ++i) {
                // CheckSkillList has already reported the unknown IDs, and indexing with one would
                // throw ConfigLookupError and end the whole check.
                if (!t_.TbSkills().Contains(hero->Skills[i])) continue;
                const Skill& skill = t_.TbSkills()[hero->Skills[i]];
                // With MaxSP at 5, a cost of 5 passes and 6 is reported.
                if (skill.SPCost > MaxSP) {
                    Report(Level::Warning, TbHero::Key, hero->ID, Indexed("Skills", i),
                           "skill " + std::to_string(skill.ID) + " costs " + std::to_string(skill.SPCost) +
                               " SP, more than a hero can ever hold (" + std::to_string(MaxSP) + ")");
                }
            }
        }
    }

    void CheckEnemies() {
        for (const auto& enemy : t_.TbEnemy().DataList()) {
            if (enemy->Skills.empty()) {
                Report(Level::Error, TbEnemy::Key, enemy->ID, "Skills", "is empty; the enemy attacks with its first skill");
            }
            CheckSkillList(TbEnemy::Key, enemy->ID, enemy->Skills);

            const auto& range = enemy->DropNumRange;
            // The size test comes first because the next branch reads both entries. Equal bounds
            // are fine: {2, 2} passes, {3, 1} is an error, and {3} gets just the warning.
            if (range.size() < 2) {
                Report(Level::Warning, TbEnemy::Key, enemy->ID, "DropNumRange",
                       "has " + std::to_string(range.size()) + " of 2 entries (fewest and most draws); the enemy cannot drop");
            } else if (range[0] > range[1]) {
                Report(Level::Error, TbEnemy::Key, enemy->ID, "DropNumRange",
                       "fewest draws " + std::to_string(range[0]) + " exceeds most draws " + std::to_string(range[1]));
            }

            for (std::size_t i = 0; i < enemy->DropChance.size(); ++i) {
                const auto& entry = enemy->DropChance[i];
                if (entry.size() < 2) {
                    Report(Level::Warning, TbEnemy::Key, enemy->ID, Indexed("DropChance", i),
                           "has " + std::to_string(entry.size()) + " of 2 numbers (item ID, chance); it cannot drop");
                }
                // Separate from the length test, so an entry holding just an unknown item ID gets
                // both the warning and this error. An empty one gets the warning alone, as there
                // is no first number to read.
                if (!entry.empty() && !t_.TbItems().Contains(entry[0])) {
                    Report(Level::Error, TbEnemy::Key, enemy->ID, Indexed("DropChance", i),
                           "item " + std::to_string(entry[0]) + " is not a row of " + TableFileName(TbItems::Key));
                }
            }
        }
    }

    void CheckItems() {
        if (!t_.TbItems().Contains(FailedDishID)) {
            Report(Level::Error, TbItems::Key, FailedDishID, "ID", "missing: cooking yields it when no recipe matches");
        } else if (!t_.TbItems()[FailedDishID].IsDish) {
            Report(Level::Error, TbItems::Key, FailedDishID, "IsDish",
                   "is false: the failed dish must be a dish to appear in the dish list");
        }
        for (const auto& item : t_.TbItems().DataList()) {
            // The failed dish is exempt because cooking yields it when nothing matches, so it
            // needs no recipe.
            if (item->IsDish && item->Recipe.empty() && item->ID != FailedDishID) {
                Report(Level::Warning, TbItems::Key, item->ID, "Recipe", "is empty; the dish can never be cooked");
            }
            // A bag item with a range can be aimed in battle; it acts only through the skill row of its ID.
            if (!item->IsDish && item->UseRange != 0 && !t_.TbSkills().Contains(item->ID)) {
                Report(Level::Warning, TbItems::Key, item->ID, "UseRange",
                       "is " + std::to_string(item->UseRange) + ", so the battle offers the item, but " +
                           TableFileName(TbSkills::Key) + " has no row " + std::to_string(item->ID) +
                           " to say what it does");
            }
            for (std::size_t i = 0; i < item->Recipe.size(); ++i) {
                const auto& entry = item->Recipe[i];
                if (entry.size() < 2) {
                    Report(Level::Warning, TbItems::Key, item->ID, Indexed("Recipe", i),
                           "has " + std::to_string(entry.size()) + " of 2 numbers (ingredient ID, count); the recipe cannot be used");
                }
                // An ingredient ID of 0 is let through without a lookup; other IDs must be item
                // rows. An entry such as {0, 0} thus raises nothing here.
                if (!entry.empty() && entry[0] != 0 && !t_.TbItems().Contains(entry[0])) {
                    Report(Level::Error, TbItems::Key, item->ID, Indexed("Recipe", i),
                           "ingredient " + std::to_string(entry[0]) + " is not a row of " + TableFileName(TbItems::Key));
                }
            }
        }
    }

    void CheckSkills() {
        for (const auto& skill : t_.TbSkills().DataList()) {
            for (std::size_t i = 0; i < skill->Effect.size(); ++i) {
                // Malformed text comes back as a kind with its explanation, not as an exception,
                // so the loop goes on and later bad entries are reported too.
                const SkillEffect effect = ParseSkillEffect(skill->Effect[i]);
                if (effect.What == SkillEffect::Kind::Malformed) {
                    Report(Level::Error, TbSkills::Key, skill->ID, Indexed("Effect", i),
                           "\"" + skill->Effect[i] + "\" " + effect.Problem);
                }
            }
        }
    }

    void CheckGuests() {
        // With guests 200001 to 200003 and five cards the run ends at 200004, and the loop below
        // reports 200004 and 200005. A run at least as long as the card count reports nothing.
        std::int32_t runEnd = FirstGuestID; // one past the last guest of the consecutive run
        while (t_.TbGuest().Contains(runEnd)) ++runEnd;
        for (std::int32_t id = runEnd; id < FirstGuestID + guestCards_; ++id) {
            Report(Level::Error, TbGuest::Key, id, "ID",
                   "missing: the kitchen shows guests " + std::to_string(FirstGuestID) + " to " +
                       std::to_string(FirstGuestID + guestCards_ - 1) + " without gaps");
        }
        // Rows inside the run pass even beyond the card count; a row after a gap or below the
        // first ID gets the warning.
        for (const auto& guest : t_.TbGuest().DataList()) {
            if (guest->ID < FirstGuestID || guest->ID >= runEnd) {
                // An empty run would otherwise read "200001 to 200000".
                const std::string shown = runEnd > FirstGuestID
                                              ? std::to_string(FirstGuestID) + " to " + std::to_string(runEnd - 1)
                                              : "from " + std::to_string(FirstGuestID) + " (none exist)";
                Report(Level::Warning, TbGuest::Key, guest->ID, "ID",
                       "is never shown: the guest cards show the consecutive IDs " + shown);
            }
        }
    }

    const Tables& t_;
    std::int32_t guestCards_;
    TableProblems problems_;
};

} // namespace

TableProblems CheckTables(const Tables& tables, std::int32_t guestCards) {
    return Checker(tables, guestCards).Run();
}

} // namespace cfg
