#pragma once
#include <cmath>

namespace eng::synth {

inline double SemitonesToRatio(double semitones) {
    return std::exp2(semitones / 12.0);
}

// Equal temperament, A4 (MIDI 69) = 440 Hz.
inline double MidiToHz(int midi) {
    return 440.0 * SemitonesToRatio(midi - 69);
}

} // namespace eng::synth
