#include "engine/audio/synth/Oscillator.h"

#include "engine/audio/synth/Branchless.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace eng::synth {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Lane i of a block: i, and the i(i-1)/2 that a linear step ramp adds up to.
constexpr std::array<float, kBlock> MakeLanes(bool triangular) {
    std::array<float, kBlock> lanes{};
    for (int i = 0; i < kBlock; ++i) lanes[i] = triangular ? static_cast<float>(i * (i - 1) / 2) : static_cast<float>(i);
    return lanes;
}
constexpr auto kLane = MakeLanes(false);
constexpr auto kLaneSum = MakeLanes(true);
// How far a block's ramp adds to its phase: 0 + 1 + ... + (kBlock - 1) ramps.
constexpr double kBlockRampSum = kBlock * (kBlock - 1) / 2.0;

// Fractional part of a non-negative phase.
[[gnu::always_inline]] inline float WrapPositive(float x) {
    return x - static_cast<float>(static_cast<int>(x));
}

double Wrap(double phase) {
    return phase - std::floor(phase);
}

// sin(2πp) for p in [0, 1]: folded onto a quarter wave, then a minimax
// polynomial (error below 1e-6). No table, so the loops vectorise.
[[gnu::always_inline]] inline float SineOfUnit(float p) {
    const float x = p - 0.5f;
    const float a = std::abs(x);
    const float t = std::copysign(std::min(a, 0.5f - a), x);
    const float th = t * kTwoPi;
    const float th2 = th * th;
    return -th * (0.99999660f + th2 * (-0.16664824f + th2 * (0.00830629f + th2 * -0.00018363f)));
}

// Residual that turns a naive step at phase 0 into a band-limited one: the
// two parabolic corrections, just before and just after the step, written
// without branches.
[[gnu::always_inline]] inline float PolyBlep(float t, float invDt) {
    const float before = NonNegative(1.0f + (t - 1.0f) * invDt);
    const float after = NonNegative(1.0f - t * invDt);
    return before * before - after * after;
}

} // namespace

float SineOfPhase(double phase) {
    return SineOfUnit(static_cast<float>(Wrap(phase)));
}

Oscillator::Oscillator(const Voice& voice, std::uint32_t seed)
    : wave_(voice.wave), duty_(static_cast<float>(voice.duty)), fmRatio_(voice.fm.ratio), noise_(seed) {}

void Oscillator::Fill(float* out, double step0, double step1, double fmIndex) {
    if (wave_ == Wave::Noise) {
        for (int i = 0; i < kBlock; ++i) out[i] = noise_.Signed();
        return;
    }
    const double ramp = (step1 - step0) / kBlock;
    const float p0 = static_cast<float>(phase_), s0 = static_cast<float>(step0), dd = static_cast<float>(ramp);
    float phase[kBlock];
    for (int i = 0; i < kBlock; ++i) phase[i] = WrapPositive(p0 + kLane[i] * s0 + kLaneSum[i] * dd);
    const double advance = kBlock * step0 + kBlockRampSum * ramp;
    phase_ = Wrap(phase_ + advance);

    switch (wave_) {
    case Wave::Sine:
        for (int i = 0; i < kBlock; ++i) out[i] = SineOfUnit(phase[i]);
        break;
    case Wave::Triangle:
        // Shifted a quarter cycle so that it starts at zero, rising, like the sine.
        for (int i = 0; i < kBlock; ++i) {
            const float p = WrapPositive(phase[i] + 0.75f);
            out[i] = 4.0f * std::abs(p - 0.5f) - 1.0f;
        }
        break;
    case Wave::Saw:
        for (int i = 0; i < kBlock; ++i) {
            const float invDt = 1.0f / (s0 + kLane[i] * dd);
            out[i] = 2.0f * phase[i] - 1.0f - PolyBlep(phase[i], invDt);
        }
        break;
    case Wave::Square: {
        // Without its DC offset, so narrow pulses stay centred.
        const float duty = duty_;
        const float offset = 2.0f * duty - 1.0f;
        for (int i = 0; i < kBlock; ++i) {
            const float invDt = 1.0f / (s0 + kLane[i] * dd);
            const float naive = std::copysign(1.0f, duty - phase[i]);
            const float falling = WrapPositive(phase[i] - duty + 1.0f);
            out[i] = naive + PolyBlep(phase[i], invDt) - PolyBlep(falling, invDt) - offset;
        }
        break;
    }
    case Wave::Fm: {
        const float m0 = static_cast<float>(modPhase_);
        const float ms0 = static_cast<float>(step0 * fmRatio_), mdd = static_cast<float>(ramp * fmRatio_);
        const float depth = static_cast<float>(fmIndex) / kTwoPi; // radians to cycles
        // Keeps the modulated phase positive for WrapPositive; depth is at most 50/2π.
        constexpr float kLift = 16.0f;
        for (int i = 0; i < kBlock; ++i) {
            const float mod = SineOfUnit(WrapPositive(m0 + kLane[i] * ms0 + kLaneSum[i] * mdd));
            out[i] = SineOfUnit(WrapPositive(phase[i] + depth * mod + kLift));
        }
        modPhase_ = Wrap(modPhase_ + advance * fmRatio_);
        break;
    }
    case Wave::Noise:
        break;
    }
}

} // namespace eng::synth
