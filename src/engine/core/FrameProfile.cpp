/*
 * Measures a frame's time by phase and logs the frames that pass a threshold. Configure sets the
 * threshold, BeginFrame clears the totals, each Scope adds its time to its phase as it closes, and
 * EndFrame writes the line. A scope still open at EndFrame has added nothing yet, so its time
 * shows under "other".
 */
#include "engine/core/FrameProfile.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/Log.h"

namespace eng {
namespace {

// In the order of ProfilePhase; the assertion below checks the count, not the order.
constexpr const char* kNames[] = {"input",   "unload", "parse", "awake",     "starts", "updates",
                                  "late",    "build",  "raster", "upload",   "draw",   "present"};
static_assert(std::size(kNames) == static_cast<std::size_t>(ProfilePhase::Count));

double Ms(FrameProfile::Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

} // namespace

void FrameProfile::Configure() {
    const char* text = std::getenv("DK_SLOW_FRAME_MS");
    if (!text || !*text) return;
    char* end = nullptr;
    const double ms = std::strtod(text, &end);
    // Rejects trailing text such as "16ms"; the negated comparison also turns away NaN.
    if (*end != '\0' || !(ms > 0))
        throw std::invalid_argument(std::string("DK_SLOW_FRAME_MS: \"") + text + "\" is not a positive number of milliseconds");
    thresholdMs_ = ms;
}

void FrameProfile::BeginFrame() noexcept {
    if (!On()) return;
    ms_.fill(0);
    frameStart_ = Clock::now();
}

void FrameProfile::EndFrame(long long frame, const std::string& where) {
    if (!On()) return;
    const double total = Ms(Clock::now() - frameStart_);
    if (total <= thresholdMs_) return;
    std::string line = "slow frame " + std::to_string(frame) + " (" + where + "): ";
    char part[48];
    std::snprintf(part, sizeof part, "%.1f ms", total);
    line += part;
    double counted = 0;
    for (std::size_t i = 0; i < ms_.size(); ++i) {
        // Counted before the small ones are skipped, so phases too short to list don't swell
        // "other".
        counted += ms_[i];
        if (ms_[i] < 0.05) continue;
        std::snprintf(part, sizeof part, ", %s %.1f", kNames[i], ms_[i]);
        line += part;
    }
    std::snprintf(part, sizeof part, ", other %.1f", total - counted);
    line += part;
    Log::Info(line);
}

// Whether profiling is on is remembered, so the destructor matches the constructor even if the
// threshold changes in between.
FrameProfile::Scope::Scope(ProfilePhase phase) noexcept : phase_(phase), on_(On()) {
    if (!on_) return;
    start_ = Clock::now();
    outer_ = innermost_;
    innermost_ = this;
}

FrameProfile::Scope::~Scope() {
    if (!on_) return;
    const double spent = Ms(Clock::now() - start_);
    // For a 10 ms scope holding a 4 ms one, the inner adds 4 to its phase and to the outer's
    // nested_, and the outer adds 10 - 4 = 6.
    ms_[static_cast<std::size_t>(phase_)] += spent - nested_;
    if (outer_) outer_->nested_ += spent;
    innermost_ = outer_;
}

} // namespace eng
