/*
 * Works each frame in LateUpdate from the current screen size and map bounds, so a resize or a new
 * level needs no notice. It first finds how many screen pixels one world unit may take, then sets
 * the zoom from that, then moves the camera by half the difference of opposite margins.
 */
#include "battle/BattleCamera.h"

#include <algorithm>

#include "battle/ZMgrBattle.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Node.h"
#include "engine/world/TileMap.h"

void BattleCamera::LateUpdate() {
    eng::Camera* camera = GetNode().GetComponent<eng::Camera>();
    const eng::TileMap* map = ZMgrBattle::Ins ? ZMgrBattle::Ins->MapWalkable.TryGet() : nullptr;
    if (!camera || !map || map->Width() <= 0 || map->Height() <= 0) return;
    const eng::ScreenSize screen = eng::Gfx().Screen();
    const float w = static_cast<float>(std::max(1, screen.width)), h = static_cast<float>(std::max(1, screen.height));
    // A 1280 x 720 screen gives a scale of 2, so a margin of 100 takes 200 pixels.
    const float scale = std::min(w / ReferenceResolution.x, h / ReferenceResolution.y);
    const float freeW = std::max(1.0f, w - (MarginLeft + MarginRight) * scale);
    const float freeH = std::max(1.0f, h - (MarginTop + MarginBottom) * scale);

    const eng::Vec3 low = map->CellToWorld({0, 0});
    const eng::Vec3 high = map->CellToWorld({map->Width(), map->Height()});
    const float mapW = high.x - low.x + Padding * 2, mapH = high.y - low.y + Padding * 2;
    const float pixelsPerUnit = std::min(freeW / mapW, freeH / mapH);
    // The orthographic size is half the visible height in world units: 720 pixels at 40 per unit
    // give 9.
    camera->SetOrthographicSize(h * 0.5f / pixelsPerUnit);
    // Shift so the map's centre lands on the free area's centre (screen y runs down).
    const float dx = (MarginLeft - MarginRight) * scale * 0.5f / pixelsPerUnit;
    const float dy = (MarginTop - MarginBottom) * scale * 0.5f / pixelsPerUnit;
    const eng::Vec3 at = GetNode().Position();
    GetNode().SetPosition({(low.x + high.x) * 0.5f - dx, (low.y + high.y) * 0.5f + dy, at.z});
}
