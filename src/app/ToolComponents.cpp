/*
 * Binds component type names and field names to C++ classes and their members, so that scene data
 * can refer to them by string. The strings are the contract with the scenes: renaming one here
 * without changing the scenes breaks the link, even though the code still compiles.
 */
#include "app/ToolComponents.h"

#include "app/GameComponents.h"
#include "app/demo/DemoDirector.h"
#include "battle/BattleComponents.h"
#include "engine/Engine.h"
#include "app/gallery/GalleryWindows.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/render/Camera.h"
#include "engine/serial/ComponentRegistry.h"

namespace dk {

void RegisterToolComponents(eng::ComponentRegistry& registry) {
    registry.Register<DemoDirector>("DemoDirector")
        .Field("Level", &DemoDirector::Level)
        .Field("Walkers", &DemoDirector::Walkers)
        .Field("Camera", &DemoDirector::Camera);
    RegisterWindow<ZUIWinGalleryA>(registry).Field("BtnNext", &ZUIWinGalleryA::BtnNext);
    RegisterWindow<ZUIWinGalleryB>(registry)
        .Field("BtnBack", &ZUIWinGalleryB::BtnBack)
        .Field("BtnClose", &ZUIWinGalleryB::BtnClose);
    registry.Register<GalleryControls>("GalleryControls")
        .Field("BtnWindows", &GalleryControls::BtnWindows)
        .Field("BtnMessage", &GalleryControls::BtnMessage)
        .Field("BtnSky", &GalleryControls::BtnSky)
        .Field("TxtStatus", &GalleryControls::TxtStatus);
}

// The three calls fill the same component registry, so this has to run before a scene that uses
// any of these types is loaded.
void RegisterProgramComponents(eng::Engine& engine) {
    RegisterGameComponents(engine.Components(), engine.Behaviours());
    RegisterBattleComponents(engine.Components(), engine.Loader());
    RegisterToolComponents(engine.Components());
}

} // namespace dk
