#pragma once
namespace eng {
class ComponentRegistry;
}

// Registers the battle window so scene files can name it.
void RegisterBattleWindowComponents(eng::ComponentRegistry& registry);
