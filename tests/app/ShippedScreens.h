#pragma once
// The game booted in-process on a screen of a given size, for tests that walk
// the shipped screens' nodes (tap areas, contrast): settle a screen, then take
// every node of the loaded scenes.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/GamePolicy.h"
#include "app/ToolComponents.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/FontLibrary.h"
#include "framework/ui/ZMgrUI.h"
#include "gamecore/ZMgrData.h"
#include "support/EngineFixture.h"

namespace dktest {

class ShippedScreensTest : public EngineTest {
protected:
    void BootGame(eng::ScreenSize screen) {
        engine.reset();
        eng::EngineOptions options;
        options.seed = 1;
        dk::ApplyGamePolicy(options);
        engine = std::make_unique<eng::Engine>(options);
        dk::RegisterProgramComponents(E());
        E().Fonts().Load(std::nullopt);
        E().Gfx().SetScreen(screen);
    }
    // Until the tables are loaded, no input block is held and no scene load waits.
    void Settle() {
        for (int i = 0; i < 900; ++i) {
            E().Step();
            if (i > 90 && ZMgrData::Ins && ZMgrData::Ins->Config && ZMgrUI::Ins && ZMgrUI::Ins->BlockDepth == 0 &&
                !E().Scenes().HasPending())
                return;
        }
        FAIL() << "the screen did not settle";
    }
    // Every node of the loaded scenes, shown or not.
    std::vector<eng::Node*> LoadedNodes() {
        std::vector<eng::Node*> out, stack;
        for (const auto& scene : E().Scenes().LoadedScenes())
            for (const auto& root : scene->Roots()) stack.push_back(root.get());
        while (!stack.empty()) {
            eng::Node* n = stack.back();
            stack.pop_back();
            out.push_back(n);
            for (const auto& c : n->Children()) stack.push_back(c.get());
        }
        return out;
    }
};

} // namespace dktest
