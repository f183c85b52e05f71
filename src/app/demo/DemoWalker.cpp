/*
 * Moves a creature over the map in bursts of single-cell steps with a rest after each burst. Start
 * places it and launches Wander, an endless task that asks FreeNeighbours for the open cells
 * before each step and tweens the node to the chosen one. Cell is what other walkers are checked
 * against, so it names the target from the moment a step begins.
 */
#include "app/demo/DemoWalker.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/task/Scheduler.h"
#include "engine/tween/NodeTweens.h"
#include "engine/world/TileMap.h"

namespace dk {
namespace {
constexpr eng::GridCell kSteps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
constexpr float kStepSeconds = 0.32f;
} // namespace

// Map and Cell must be set by now, since the starting position is computed from them.
void DemoWalker::Start() {
    GetNode().SetLocalPosition(CellCentre(Cell));
    if (auto* sprite = GetNode().Require("Inner/#0").GetComponent<eng::SpriteRenderer>())
        sprite->SetSortingOrder(100 - Cell.y);
    StartTask(Wander());
}

// CellToWorld gives the cell's corner; half a cell is added on each axis to reach the middle.
eng::Vec3 DemoWalker::CellCentre(eng::GridCell cell) const {
    const eng::Vec2 size = Map->CellSize();
    return Map->CellToWorld(cell) + eng::Vec3{size.x * 0.5f, size.y * 0.5f, 0};
}

std::vector<eng::GridCell> DemoWalker::FreeNeighbours() const {
    std::vector<eng::GridCell> free;
    for (auto step : kSteps) {
        const eng::GridCell next{Cell.x + step.x, Cell.y + step.y};
        // An unset IsTaken means that no cell is taken.
        if (Map->HasTile(next) && !(IsTaken && IsTaken(next))) free.push_back(next);
    }
    return free;
}

eng::Task<void> DemoWalker::Wander() {
    eng::Node& body = GetNode().Require("Inner/#0");
    auto* animator = body.GetComponent<eng::Animator>();
    auto* sprite = body.GetComponent<eng::SpriteRenderer>();
    auto& feet = GetNode().AddComponent<eng::AudioSource>();
    feet.SetClip(eng::Audio().Clip("foot"));
    auto& voice = GetNode().AddComponent<eng::AudioSource>();
    voice.SetClip(eng::Audio().Clip("click"));
    voice.SetVolume(0.5f);

    // A random first wait keeps walkers created together from moving in step.
    co_await eng::WaitSeconds(eng::Random::Range(0.2f, 1.5f));
    for (;;) {
        const int steps = eng::Random::Range(2, 6);
        if (animator) animator->SetBool("IsMoving", true);
        for (int i = 0; i < steps; ++i) {
            // Worked out anew for each step, because the others may have moved during the last
            // one.
            const auto options = FreeNeighbours();
            // A boxed-in walker ends its burst early, rests and then tries again.
            if (options.empty()) break;
            const eng::GridCell next = options[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(options.size())))];
            // Art faces right: mirror when walking left, keep the facing when walking up or down.
            if (sprite && next.x != Cell.x) sprite->SetFlipX(next.x < Cell.x);
            // Claimed before the tween, with no co_await since the cells were checked, so another
            // walker's task cannot pick the same cell in between. The cell left behind is free at
            // once.
            Cell = next;
            if (sprite) sprite->SetSortingOrder(100 - next.y); // lower on screen draws in front
            feet.SetPitch(eng::Random::Range(0.8f, 1.0f));
            feet.Play();
            // Linear easing keeps the speed even across steps, so a burst of 4 runs smoothly for
            // 1.28 seconds.
            co_await eng::TweenLocalPosition(GetNode(), CellCentre(next), kStepSeconds).SetEase("Linear");
        }
        if (animator) animator->SetBool("IsMoving", false);
        voice.Play();
        co_await eng::WaitSeconds(eng::Random::Range(0.6f, 2.0f));
    }
}

} // namespace dk
