#include "app/ToolComponents.h"

#include "app/demo/DemoDirector.h"
#include "engine/render/Camera.h"
#include "engine/serial/ComponentRegistry.h"

namespace dk {

void RegisterToolComponents(eng::ComponentRegistry& registry) {
    registry.Register<DemoDirector>("DemoDirector")
        .Field("Level", &DemoDirector::Level)
        .Field("Walkers", &DemoDirector::Walkers)
        .Field("Camera", &DemoDirector::Camera);
}

} // namespace dk
