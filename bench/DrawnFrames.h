#pragma once
// Steps and draws an engine's frames as a player's window would, on the
// headless software renderer, with the plain program (PlainBaseline.h)
// drawing each same frame beside it. The iteration time is the game's frame
// alone, so register with ->UseManualTime().
//
// Counters: vs_plain (the game's frame over the plain one), plain_us, items,
// cache_MB (texture bytes cached), hit_pct (draws served by the exact
// texture), made_per_frame (rasterisations while timed; 0 when steady).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>

#include "PlainBaseline.h"
#include "engine/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/render/Renderer.h"

// `warmUpFrames` are drawn first, so that both sides have their textures.
inline void TimeDrawnFrames(benchmark::State& state, eng::Engine& engine, eng::ScreenSize screen,
                            int warmUpFrames) {
    eng::HeadlessTarget target(screen);
    eng::Renderer renderer(target.Renderer());
    PlainBaseline plain(target.Renderer());
    for (int i = 0; i < warmUpFrames; ++i) {
        engine.Step();
        renderer.DrawFrame(engine.Gfx());
        plain.Draw(renderer.LastFrame(), screen);
    }
    const auto counts = renderer.Textures().Counts();
    using Clock = std::chrono::steady_clock;
    double gameSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        engine.Step();
        const auto t0 = Clock::now();
        renderer.DrawFrame(engine.Gfx());
        SDL_RenderPresent(target.Renderer());
        const auto t1 = Clock::now();
        plain.Draw(renderer.LastFrame(), screen);
        SDL_RenderPresent(target.Renderer());
        const auto t2 = Clock::now();
        const double game = std::chrono::duration<double>(t1 - t0).count();
        gameSeconds += game;
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(game);
    }
    const auto& after = renderer.Textures().Counts();
    const double frames = static_cast<double>(state.iterations());
    const double served = static_cast<double>((after.hits - counts.hits) + (after.standIns - counts.standIns) +
                                              (after.rasterizations - counts.rasterizations));
    state.counters["vs_plain"] = plainSeconds > 0 ? gameSeconds / plainSeconds : 0;
    state.counters["plain_us"] = frames > 0 ? plainSeconds / frames * 1e6 : 0;
    state.counters["items"] = static_cast<double>(renderer.LastFrame().Size());
    state.counters["cache_MB"] = static_cast<double>(renderer.Textures().Bytes()) / (1024.0 * 1024.0);
    state.counters["hit_pct"] = served > 0 ? 100.0 * static_cast<double>(after.hits - counts.hits) / served : 100;
    state.counters["made_per_frame"] =
        frames > 0 ? static_cast<double>(after.rasterizations - counts.rasterizations) / frames : 0;
}
