#pragma once
// Second-order low/high/band-pass filter (the well-known "cookbook" design),
// direct form I. Its feedback path is one multiply and one subtract per
// sample, the shortest dependency chain of the usual forms: the filter runs
// once per sample and cannot be vectorised, so that chain sets its speed.
#include "engine/audio/synth/SoundSource.h"

namespace eng::synth {

class Biquad {
public:
    void Design(FilterType type, double cutoffHz, double q);

    void Process(float* samples, int count) {
        double x1 = x1_, x2 = x2_, y1 = y1_, y2 = y2_;
        for (int i = 0; i < count; ++i) {
            const double x = samples[i];
            const double y = (b0_ * x + b1_ * x1 + b2_ * x2 - a2_ * y2) - a1_ * y1;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            samples[i] = static_cast<float>(y);
        }
        x1_ = x1;
        x2_ = x2;
        y1_ = y1;
        y2_ = y2;
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

} // namespace eng::synth
