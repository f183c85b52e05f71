/*
 * Turns an envelope's times into frame counts and produces its level frame by frame. The cursor
 * works out its stage lengths and their reciprocals once; each Fill then writes one block and
 * moves on by kBlock frames. Level defines the curve for a single frame, and Fill uses faster
 * loops for blocks that lie within one stage.
 */
#include "engine/audio/synth/Envelope.h"

#include "engine/audio/synth/Branchless.h"
#include "engine/audio/synth/Oscillator.h"

#include <algorithm>
#include <cmath>

namespace eng::synth {

namespace {

// The positive minimum also keeps the reciprocals finite: an attack of 0 s counts as 0.001 s,
// which would be 48 frames at 48000 Hz.
std::int64_t FramesAtLeast(double seconds, double minimum) {
    return std::llround(std::max(seconds, minimum) * kSampleRate);
}

float Cube(float y) {
    return y * y * y;
}

} // namespace

std::int64_t AttackFrames(const Envelope& e) { return FramesAtLeast(e.attack, 0.001); }
std::int64_t DecayFrames(const Envelope& e) { return FramesAtLeast(e.decay, 0.003); }
std::int64_t ReleaseFrames(const Envelope& e) { return FramesAtLeast(e.release, 0.003); }

EnvelopeCursor::EnvelopeCursor(const Envelope& e, std::int64_t gateFrames)
    : gate_(gateFrames), attack_(AttackFrames(e)), decay_(DecayFrames(e)),
      sustain_(static_cast<float>(e.sustain)), invAttack_(1.0f / static_cast<float>(attack_)),
      invDecay_(1.0f / static_cast<float>(decay_)),
      invRelease_(1.0f / static_cast<float>(ReleaseFrames(e))), releaseFrom_(0) {
    // The release starts from the level of the last held frame, which may lie in the attack: with
    // 100 attack frames and a gate of 50 it is 0.49. This has to run after the other fields are
    // set, since Level reads them.
    releaseFrom_ = Level(gate_ - 1);
}

// Stage offsets stay below 30 s of frames, so they are exact in a float.
float EnvelopeCursor::Level(std::int64_t n) const {
    // Tested first, because the gate can end before the attack or decay is over. Halfway through
    // the release the level is 0.5 cubed, an eighth of where it started.
    if (n >= gate_) {
        return releaseFrom_ * Cube(std::max(0.0f, 1.0f - static_cast<float>(n - gate_) * invRelease_));
    }
    if (n < attack_) return static_cast<float>(n) * invAttack_;
    if (n < attack_ + decay_) {
        return sustain_ + (1.0f - sustain_) * Cube(1.0f - static_cast<float>(n - attack_) * invDecay_);
    }
    return sustain_;
}

void EnvelopeCursor::Fill(float* out) {
    const std::int64_t first = n_, last = n_ + kBlock - 1;
    n_ += kBlock;
    // Most blocks lie inside one stage: a straight loop per stage, on local
    // copies so that the compiler can vectorise it.
    const float sustain = sustain_;
    // Below 2^24 each whole number is exact in a float; later blocks take the frame-by-frame
    // branch. NonNegative holds the level at zero once the release is over, where the cube would
    // turn negative.
    if (first >= gate_ && first - gate_ < (std::int64_t{1} << 24)) {
        const float from = releaseFrom_, step = invRelease_;
        const float y0 = 1.0f - static_cast<float>(first - gate_) * step;
        for (int i = 0; i < kBlock; ++i) out[i] = from * Cube(NonNegative(y0 - static_cast<float>(i) * step));
    } else if (last < gate_ && first >= attack_ + decay_) {
        for (int i = 0; i < kBlock; ++i) out[i] = sustain;
    } else if (last < gate_ && first >= attack_ && last < attack_ + decay_) {
        const float step = invDecay_;
        const float y0 = 1.0f - static_cast<float>(first - attack_) * step;
        for (int i = 0; i < kBlock; ++i) out[i] = sustain + (1.0f - sustain) * Cube(y0 - static_cast<float>(i) * step);
    } else if (last < attack_ && last < gate_) {
        const float step = invAttack_;
        const auto start = static_cast<float>(first);
        for (int i = 0; i < kBlock; ++i) out[i] = (start + static_cast<float>(i)) * step;
    } else {
        // The block crosses a stage boundary, so each frame picks its own stage.
        for (int i = 0; i < kBlock; ++i) out[i] = Level(first + i);
    }
}

} // namespace eng::synth
