#pragma once
// Cross-table checks of the shipped content: what the loader cannot see row
// by row but the game relies on (IDs that must exist, lists that must be long
// enough to use, effect texts the battle must parse). Returns every problem;
// an empty list means the tables are consistent.
//
// Errors:   hero and enemy IDs overlap; a hero or enemy skill, a drop item or a
//           non-zero recipe ingredient names no row; an enemy without skills;
//           a drop range whose fewest exceeds its most; heroes 100001-100004 or
//           one guest per kitchen card (200001 onwards) missing; the failed dish 610999 missing or not
//           a dish; an "HP" effect entry the battle cannot parse.
// Warnings: DropNumRange with fewer than 2 entries, DropChance or Recipe
//           entries with fewer than 2 numbers; a hero without skills; a hero
//           skill costing more than the SP cap; a dish without a recipe (never
//           cooked); a guest outside the consecutive run from 200001 (never
//           shown).
#include <cstdint>

#include "config/TableProblem.h"

namespace cfg {

class Tables;

// `guestCards`: how many guest cards the kitchen shows (its template's count).
TableProblems CheckTables(const Tables& tables, std::int32_t guestCards);

} // namespace cfg
