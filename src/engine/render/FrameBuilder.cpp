/*
 * Flattens the active node trees into a list of world entries and a list of overlay passes, then
 * replays the sorted world list for each drawing camera and runs the overlays last. Walk appends
 * to member buffers and counts in index_, so Build has to reset them all before the first walk.
 */
#include "engine/render/FrameBuilder.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/OverlayPass.h"
#include "engine/render/WorldRenderable.h"
#include "engine/scene/SceneManager.h"

namespace eng {

// A node takes its index before its children do, so indices grow in hierarchy order. An inactive
// node returns at once, which leaves out its whole subtree.
void FrameBuilder::Walk(const Node& node) {
    if (!node.ActiveSelf()) return;
    const int index = index_++;
    for (const auto& c : node.Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->Kind() == ComponentKind::World) {
            const auto* w = static_cast<const WorldRenderable*>(c.get());
            world_.push_back({w->SortingOrder(), index, w});
        } else if (c->Kind() == ComponentKind::Overlay) {
            // The OverlayPass constructor sets this kind, which the unchecked cast relies on. Walk
            // order is already the drawing order, so this list needs no sort.
            overlays_.push_back(static_cast<OverlayPass*>(c.get()));
        }
    }
    for (const auto& child : node.Children()) Walk(*child);
}

void FrameBuilder::Build(Graphics& graphics, ScreenSize screen, DrawList& out) {
    out.Clear();
    world_.clear();
    overlays_.clear();
    index_ = 0;
    SceneManager& scenes = graphics.Scenes();
    for (const auto& scene : scenes.LoadedScenes())
        for (const auto& root : scene->Roots()) Walk(*root);
    for (const auto& root : scenes.PersistentScene().Roots()) Walk(*root);
    // Entries of (order, index) (5, 3), (0, 7), (5, 1) come out as (0, 7), (5, 1), (5, 3).
    std::sort(world_.begin(), world_.end(), [](const WorldEntry& a, const WorldEntry& b) {
        return a.order != b.order ? a.order < b.order : a.index < b.index;
    });

    graphics.DrawingCameras(cameras_);
    for (const Camera* camera : cameras_) {
        const CameraView view{*camera, Projection::Of(*camera, screen), screen};
        // The fill covers the whole screen and replaces what is there, so a later camera that
        // clears hides what earlier ones drew.
        if (camera->ClearBackground()) {
            DrawItem& bg = out.Add();
            bg.dest = {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
            bg.tint = camera->BackgroundColor();
            bg.blend = DrawBlend::Replace;
        }
        for (const auto& e : world_) e.renderable->Collect(out, view);
    }
    CollectOverlays(out, screen);
}

void FrameBuilder::CollectOverlays(DrawList& out, ScreenSize screen) {
    const OverlayView view{screen};
    for (OverlayPass* pass : overlays_) {
        // A pass that throws loses only the rest of its own items: those it had appended stay in
        // the list, and the next pass still runs.
        try {
            pass->CollectOverlay(out, view);
        } catch (const std::exception& e) {
            // Once per pass: a broken canvas must not flood the log at 60 frames a second.
            if (std::find(reported_.begin(), reported_.end(), pass->InstanceId()) != reported_.end()) continue;
            reported_.push_back(pass->InstanceId());
            Log::Error("drawing " + pass->Describe() + " failed: " + e.what());
        }
    }
}

} // namespace eng
