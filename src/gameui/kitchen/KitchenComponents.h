#pragma once
namespace eng {
class ComponentRegistry;
}

// The kitchen's component types, so scene and template files can name them.
namespace dk {
void RegisterKitchenComponents(eng::ComponentRegistry& registry);
}
