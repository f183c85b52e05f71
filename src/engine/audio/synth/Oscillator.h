#pragma once
// Waveforms, a block at a time. Phase runs over [0, 1). Square and saw are
// band-limited with polyBLEP so that high notes do not alias into a buzz.
// Blocks have a fixed size so that the compiler can vectorise the loops.
#include "engine/audio/synth/Random.h"
#include "engine/audio/synth/SoundSource.h"

namespace eng::synth {

inline constexpr int kBlock = 32;

class Oscillator {
public:
    Oscillator(const Voice& voice, std::uint32_t seed);

    // Writes kBlock samples; the phase step goes linearly from `step0` to
    // `step1` (cycles per sample) across the block. `fmIndex` is for fm waves.
    void Fill(float* out, double step0, double step1, double fmIndex);

private:
    Wave wave_;
    float duty_;
    double fmRatio_;
    double phase_ = 0;
    double modPhase_ = 0;
    Random noise_;
};

// Sine of a phase in cycles, any value.
float SineOfPhase(double phase);

} // namespace eng::synth
