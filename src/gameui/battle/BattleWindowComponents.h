#pragma once
namespace eng {
class ComponentRegistry;
}

// Registers the battle window so scene files can name it.
namespace dk {
void RegisterBattleWindowComponents(eng::ComponentRegistry& registry);
}
