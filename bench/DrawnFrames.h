#pragma once
// Steps and draws an engine's frames as a player's window would, on the
// headless software renderer, with the plain program (PlainBaseline.h) and a
// bare clear-and-present loop timed beside it in the same iteration. Which
// side goes first turns round every iteration, so neither always meets a
// warm or a cold cache. The iteration time is the game's whole frame (the
// step, the draw list, drawing, presenting), so register with ->UseManualTime().
//
// Counters: vs_plain (the game's frame over the plain one), draw_vs_plain
// (its drawing alone over the plain one), vs_bare (the game's frame over a
// bare clear and present), plain_us, bare_us, step_us, items, cache_MB
// (texture bytes cached), hit_pct (draws served by the exact texture),
// made_per_frame (rasterisations while timed; 0 when steady).
//
// With DK_BENCH_SHOTS=DIR set, the frame measured is written as DIR/`name`.png,
// so what a figure stands for can be looked at.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "PlainBaseline.h"
#include "engine/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

// `warmUpFrames` are drawn first, so that both sides have their textures.
inline void TimeDrawnFrames(benchmark::State& state, eng::Engine& engine, eng::ScreenSize screen,
                            int warmUpFrames, const std::string& name) {
    eng::HeadlessTarget target(screen);
    eng::Renderer renderer(target.Renderer());
    PlainBaseline plain(target.Renderer());
    SDL_Renderer* sdl = target.Renderer();
    for (int i = 0; i < warmUpFrames; ++i) {
        engine.Step();
        renderer.DrawFrame(engine.Gfx());
        plain.Draw(renderer.LastFrame(), screen);
    }
    if (const char* dir = std::getenv("DK_BENCH_SHOTS")) {
        renderer.DrawFrame(engine.Gfx());
        eng::SaveScreenshot(sdl, std::filesystem::path(dir) / (name + ".png"));
    }
    const auto counts = renderer.Textures().Counts();
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); };
    double gameSeconds = 0, drawSeconds = 0, plainSeconds = 0, bareSeconds = 0;
    auto game = [&] {
        const auto t0 = Clock::now();
        engine.Step();
        const auto t1 = Clock::now();
        renderer.DrawFrame(engine.Gfx());
        SDL_RenderPresent(sdl);
        const auto t2 = Clock::now();
        drawSeconds += seconds(t1, t2);
        return seconds(t0, t2);
    };
    // When it goes first it replays the list of the frame before: the same screen.
    auto replay = [&] {
        const auto t0 = Clock::now();
        plain.Draw(renderer.LastFrame(), screen);
        SDL_RenderPresent(sdl);
        plainSeconds += seconds(t0, Clock::now());
    };
    auto bare = [&] {
        const auto t0 = Clock::now();
        SDL_SetRenderDrawColor(sdl, 24, 20, 32, 255);
        SDL_RenderClear(sdl);
        SDL_RenderPresent(sdl);
        bareSeconds += seconds(t0, Clock::now());
    };
    std::size_t turn = 0;
    for (auto _ : state) {
        double frame = 0;
        switch (turn++ % 3) {
        case 0: frame = game(); replay(); bare(); break;
        case 1: replay(); bare(); frame = game(); break;
        default: bare(); frame = game(); replay(); break;
        }
        gameSeconds += frame;
        state.SetIterationTime(frame);
    }
    const auto& after = renderer.Textures().Counts();
    const double frames = static_cast<double>(state.iterations());
    const double served = static_cast<double>((after.hits - counts.hits) + (after.standIns - counts.standIns) +
                                              (after.rasterizations - counts.rasterizations));
    auto per = [&](double s) { return frames > 0 ? s / frames * 1e6 : 0; };
    state.counters["vs_plain"] = plainSeconds > 0 ? gameSeconds / plainSeconds : 0;
    state.counters["draw_vs_plain"] = plainSeconds > 0 ? drawSeconds / plainSeconds : 0;
    state.counters["vs_bare"] = bareSeconds > 0 ? gameSeconds / bareSeconds : 0;
    state.counters["plain_us"] = per(plainSeconds);
    state.counters["bare_us"] = per(bareSeconds);
    state.counters["step_us"] = per(gameSeconds - drawSeconds);
    state.counters["items"] = static_cast<double>(renderer.LastFrame().Size());
    state.counters["cache_MB"] = static_cast<double>(renderer.Textures().Bytes()) / (1024.0 * 1024.0);
    state.counters["hit_pct"] = served > 0 ? 100.0 * static_cast<double>(after.hits - counts.hits) / served : 100;
    state.counters["made_per_frame"] =
        frames > 0 ? static_cast<double>(after.rasterizations - counts.rasterizations) / frames : 0;
}
