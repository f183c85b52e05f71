#pragma once
// The component types of the core layer (the data and resource managers), so
// scene files can name them.
namespace eng {
class ComponentRegistry;
}

namespace dk {
void RegisterCoreComponents(eng::ComponentRegistry& registry);
}
