/*
 * Puts a canvas scene on the headless engine and drives its pointer input: canvas points become
 * screen pixels, events are queued, then one engine step follows.
 */
#include "support/UiFixture.h"

#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"

namespace dktest {

void UiTest::SetUp() {
    EngineTest::SetUp();
    E().Gfx().SetScreen({1280, 720});
    // Ownership moves to the scene manager; the fixture keeps plain pointers.
    scene = &E().Scenes().Adopt(std::make_unique<eng::Scene>("Ui"), eng::LoadMode::Additive);
    root = &scene->CreateRoot("Canvas");
    canvas = &root->AddComponent<eng::Canvas>();
}

eng::Node& UiTest::Rect(const std::string& name, eng::Vec2 position, eng::Vec2 size, eng::Node* parent) {
    eng::Node& n = (parent ? parent : root)->CreateChild(name);
    auto& r = n.AddComponent<eng::RectTransform>();
    r.SetAnchoredPosition(position);
    r.SetSizeDelta(size);
    return n;
}

eng::Image& UiTest::Panel(const std::string& name, eng::Vec2 position, eng::Vec2 size, eng::Node* parent) {
    return Rect(name, position, size, parent).AddComponent<eng::Image>();
}

// Point (10, 20) gives (660, 320), as y flips; the constants fit only the 1280x720 screen from
// SetUp.
eng::Vec2 UiTest::Screen(eng::Vec2 p) const { return {640 + p.x * 2, 360 - p.y * 2}; }

// Queries without stepping a frame; null means nothing was hit.
eng::Node* UiTest::HitAt(eng::Vec2 p) {
    eng::RaycastHit hit;
    return eng::UiEvents().Raycast(Screen(p), hit) ? hit.node : nullptr;
}

void UiTest::Tap(eng::Vec2 p) {
    eng::UiEvents().QueueTap(Screen(p));
    E().Step();
}

// Each call queues one event and steps once, so a press and release need two calls.
void UiTest::Mouse(eng::PointerInput::Type type, eng::Vec2 p) {
    eng::UiEvents().QueuePointer({type, eng::kMousePointerId, false, Screen(p), {}});
    E().Step();
}

} // namespace dktest
