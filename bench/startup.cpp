// Start-up to the first frame of the title against a bare SDL program that
// opens the same size and draws one frame, each process timed from its
// start to its exit, side by side in one run. With a display (DISPLAY set,
// e.g. under bench/xvfb-frames.sh) both open windows; without one both draw
// headless and write the frame as a PNG.
//
// Counters: vs_bare (the game over the bare program), bare_ms, peak_RSS_MB
// and bare_peak_RSS_MB, windowed (1 with a display).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Run {
    double seconds = 0;
    long peakKb = 0;
    bool ok = false;
};

Run Spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), usage.ru_maxrss,
            WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

void BM_TitleStartUpVsBare(benchmark::State& state) {
    const bool windowed = std::getenv("DISPLAY") != nullptr;
    const auto dir = std::filesystem::temp_directory_path();
    const std::string script = (dir / "dk-bench-first-frame.txt").string();
    const std::string gameShot = (dir / "dk-bench-title.png").string(), bareShot = (dir / "dk-bench-bare.png").string();
    std::ofstream(script) << "frames 1\n";
    std::vector<std::string> game{DK_BINARY_PATH, "--scene", "Title", "--mute", "--size", "1280x720"};
    std::vector<std::string> bare{DK_BARE_PATH, "1280", "720"};
    if (windowed) {
        game.insert(game.end(), {"--script", script});
    } else {
        game.insert(game.end(), {"--headless", "--screenshot", gameShot});
        bare.push_back(bareShot);
    }
    double gameSeconds = 0, bareSeconds = 0;
    long peakKb = 0, barePeakKb = 0;
    for (auto _ : state) {
        const Run g = Spawn(game), b = Spawn(bare);
        if (!g.ok || !b.ok) {
            state.SkipWithError(g.ok ? "the bare program failed" : "the game failed");
            break;
        }
        gameSeconds += g.seconds;
        bareSeconds += b.seconds;
        peakKb = std::max(peakKb, g.peakKb);
        barePeakKb = std::max(barePeakKb, b.peakKb);
        state.SetIterationTime(g.seconds);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["vs_bare"] = bareSeconds > 0 ? gameSeconds / bareSeconds : 0;
    state.counters["bare_ms"] = n > 0 ? bareSeconds / n * 1e3 : 0;
    state.counters["peak_RSS_MB"] = static_cast<double>(peakKb) / 1024.0;
    state.counters["bare_peak_RSS_MB"] = static_cast<double>(barePeakKb) / 1024.0;
    state.counters["windowed"] = windowed ? 1 : 0;
    for (const auto& f : {script, gameShot, bareShot}) std::filesystem::remove(f);
}
BENCHMARK(BM_TitleStartUpVsBare)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
