#include "engine/audio/synth/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng::synth {

void Biquad::Design(FilterType type, double cutoffHz, double q) {
    // Kept below Nyquist: a sweep may ask for more than the sample rate allows.
    const double f = std::clamp(cutoffHz, 10.0, 0.45 * kSampleRate);
    const double w = 2.0 * std::numbers::pi * f / kSampleRate;
    const double cosw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (type) {
    case FilterType::LowPass:
        b0 = b2 = (1.0 - cosw) / 2.0;
        b1 = 1.0 - cosw;
        break;
    case FilterType::HighPass:
        b0 = b2 = (1.0 + cosw) / 2.0;
        b1 = -(1.0 + cosw);
        break;
    case FilterType::BandPass: // unity gain at the centre
        b0 = alpha;
        b2 = -alpha;
        break;
    }
    const double a0 = 1.0 + alpha;
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0 * cosw / a0;
    a2_ = (1.0 - alpha) / a0;
}

} // namespace eng::synth
