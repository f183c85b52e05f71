#pragma once
// The loss that round starts check: nobody left to command.
#include "gamecore/ZDataBattle.h"

// No hero (camp Hero) with HP left stands on the field. Party members a
// level never placed (fewer hero slots than heroes) do not count.
bool NoHeroStands(const CreatureMap& field);
