// Render speed of the game's sounds. The figure that matters is ms_per_min:
// milliseconds of work per minute of music (goal: well under 100).
#include "engine/audio/synth/Parser.h"
#include "engine/audio/synth/Render.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kAudio = std::filesystem::path(DK_SOURCE_ASSET_DIR) / "Audio";

// Loading and measuring the length come before the clock starts, so only Render is charged. A
// second clock runs beside the library's own because the counter needs the elapsed time as a plain
// number.
void RenderMusic(benchmark::State& state, const std::string& name) {
    const auto source = eng::synth::LoadSoundSource(kAudio / (name + ".json"));
    const double seconds = eng::synth::LengthSeconds(source);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(eng::synth::Render(source));
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    state.counters["clip_s"] = seconds;
    // Average milliseconds per render, scaled to a minute: 10 renders of a 30 s clip in 400 ms
    // give 40 ms each, so 80 ms per minute. The clip must have a length above zero.
    state.counters["ms_per_min"] = spent.count() / static_cast<double>(state.iterations()) * 60.0 / seconds;
}
BENCHMARK_CAPTURE(RenderMusic, battle, std::string("battle"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderMusic, cook, std::string("cook"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderMusic, night, std::string("night"))->Unit(benchmark::kMillisecond);

// Reads each entry of the folder whatever its extension, then keeps those whose content is an
// Effect; music is parsed too and dropped.
std::vector<eng::synth::SoundSource> LoadEffects() {
    std::vector<eng::synth::SoundSource> effects;
    for (const auto& entry : std::filesystem::directory_iterator(kAudio)) {
        auto source = eng::synth::LoadSoundSource(entry.path());
        if (std::holds_alternative<eng::synth::Effect>(source.content)) effects.push_back(std::move(source));
    }
    return effects;
}

void RenderAllEffects(benchmark::State& state) {
    const auto effects = LoadEffects();
    for (auto _ : state) {
        // One iteration renders the whole set, so the reported time is a sum that grows with each
        // effect added; the "effects" counter gives the number to divide by.
        for (const auto& effect : effects) benchmark::DoNotOptimize(eng::synth::Render(effect));
    }
    state.counters["effects"] = static_cast<double>(effects.size());
}
BENCHMARK(RenderAllEffects)->Unit(benchmark::kMillisecond);

// What the silent back end pays to know a clip's length.
void LengthWithoutRendering(benchmark::State& state) {
    const auto source = eng::synth::LoadSoundSource(kAudio / "night.json");
    for (auto _ : state) benchmark::DoNotOptimize(eng::synth::LengthSeconds(source));
}
BENCHMARK(LengthWithoutRendering)->Unit(benchmark::kMicrosecond);

void LoadAndParseAll(benchmark::State& state) {
    for (auto _ : state) {
        // The folder walk is inside the timed loop, so its cost is part of the figure.
        for (const auto& entry : std::filesystem::directory_iterator(kAudio)) {
            benchmark::DoNotOptimize(eng::synth::LoadSoundSource(entry.path()));
        }
    }
}
BENCHMARK(LoadAndParseAll)->Unit(benchmark::kMillisecond);

} // namespace
