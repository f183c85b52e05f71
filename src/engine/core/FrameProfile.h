#pragma once
// Where a slow frame's time went, phase by phase. Off unless DK_SLOW_FRAME_MS
// names a threshold: then every frame over it logs one line (info) with its
// phases in milliseconds. Off, a scope costs one branch; reading the clock in
// every frame would cost more than a headless frame does.
#include <array>
#include <chrono>
#include <string>

namespace eng {

enum class ProfilePhase { Input, Unload, Parse, Awake, Starts, Updates, Late, Build, Rasterise, Upload, Draw, Present, Count };

class FrameProfile {
public:
    using Clock = std::chrono::steady_clock;

    static bool On() noexcept { return thresholdMs_ > 0; }
    // Reads DK_SLOW_FRAME_MS; a value that is not a positive number is an error naming it.
    static void Configure();
    static void SetThresholdMs(double ms) noexcept { thresholdMs_ = ms; }

    static void BeginFrame() noexcept;
    // Logs the frame when it took longer than the threshold; `where` names its scenes.
    static void EndFrame(long long frame, const std::string& where);

    // Time inside a scope goes to its phase, less the time of scopes nested in it.
    class Scope {
    public:
        explicit Scope(ProfilePhase phase) noexcept;
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ProfilePhase phase_;
        bool on_;
        Clock::time_point start_;
        double nested_ = 0;
        Scope* outer_ = nullptr;
    };

private:
    static inline double thresholdMs_ = 0;
    static inline std::array<double, static_cast<std::size_t>(ProfilePhase::Count)> ms_{};
    static inline Clock::time_point frameStart_{};
    static inline Scope* innermost_ = nullptr;
};

} // namespace eng
