#pragma once
// ADSR envelope. Attack rises linearly; decay and release fall along a cubic,
// which ends exactly on time yet sounds like a natural exponential fade. Very
// short stages are lengthened to a few milliseconds so that no voice starts
// or stops with a click.
#include "engine/audio/synth/SoundSource.h"

#include <cstdint>

namespace eng::synth {

std::int64_t AttackFrames(const Envelope& e);
std::int64_t DecayFrames(const Envelope& e);
std::int64_t ReleaseFrames(const Envelope& e);

class EnvelopeCursor {
public:
    EnvelopeCursor(const Envelope& e, std::int64_t gateFrames);

    // Writes the levels of the next kBlock frames (past the release: zeros).
    void Fill(float* out);

private:
    float Level(std::int64_t n) const;

    std::int64_t n_ = 0;
    std::int64_t gate_, attack_, decay_;
    float sustain_, invAttack_, invDecay_, invRelease_;
    float releaseFrom_;
};

} // namespace eng::synth
