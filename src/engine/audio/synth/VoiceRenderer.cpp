/*
 * Renders one voice instance block by block and adds it to the caller's buffer. For each block, a
 * PitchCurve per chord pitch gives the phase step at the block's end, the oscillators are filled
 * and summed, and the sum passes through one filter, then one envelope and the voice's gain.
 * Oscillators, filter and envelope carry their state from block to block, so blocks must be made
 * in order from frame 0.
 */
#include "engine/audio/synth/VoiceRenderer.h"

#include "engine/audio/synth/Biquad.h"
#include "engine/audio/synth/Envelope.h"
#include "engine/audio/synth/Mixing.h"
#include "engine/audio/synth/Oscillator.h"
#include "engine/audio/synth/Pitch.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace eng::synth {

namespace {

// Pitch, filter cutoff and FM depth move once a block (0.7 ms); the phase
// step is interpolated within the block.
constexpr double kMinStep = 1e-6; // cycles per sample, far below hearing
constexpr double kMaxStep = 0.45; // just under Nyquist

// Progress 0..1 of a sweep lasting `seconds`.
double SweepProgress(double t, double seconds) {
    return std::min(1.0, t / seconds);
}

// Gives the phase step of one pitch over time. Transpose and detune are folded into the base once:
// 12 semitones and 50 cents make 12.5 semitones. It keeps a reference to the voice, which must
// outlive it.
class PitchCurve {
public:
    PitchCurve(const Voice& v, double pitchHz, double heldSeconds)
        : voice_(v), baseHz_(pitchHz * SemitonesToRatio(v.transpose + v.detune / 100.0)),
          glideSeconds_(v.glide.time.value_or(heldSeconds)),
          steady_(v.glide.semitones == 0 && !v.vibrato), steadyStep_(Clamp(baseHz_ / kSampleRate)) {}

    // Phase step in cycles per sample at time `t` seconds.
    double StepAt(double t) const {
        if (steady_) return steadyStep_;
        // A glide of 12 semitones over 2 s has added 3 at t = 0.5, and stays at 12 once the time
        // is up.
        double semitones = voice_.glide.semitones * SweepProgress(t, glideSeconds_);
        if (voice_.vibrato) {
            const Vibrato& vib = *voice_.vibrato;
            // With no delay the depth is full at once, which also avoids dividing by zero.
            const double fadeIn = vib.delay > 0 ? std::min(1.0, t / vib.delay) : 1.0;
            semitones += vib.depth * fadeIn * SineOfPhase(vib.rate * t);
        }
        return Clamp(baseHz_ * SemitonesToRatio(semitones) / kSampleRate);
    }

private:
    // Keeps extreme shifts in range: 20000 Hz raised an octave is held at 0.45 cycles per sample,
    // or 19845 Hz.
    static double Clamp(double step) { return std::clamp(step, kMinStep, kMaxStep); }

    const Voice& voice_;
    double baseHz_;
    double glideSeconds_;
    bool steady_; // no glide, no vibrato: one step throughout
    double steadyStep_;
};

} // namespace

void RenderVoice(const VoiceInstance& instance, float* out) {
    const Voice& voice = *instance.voice;
    const std::int64_t frames = VoiceFrames(instance);
    const double heldSeconds = static_cast<double>(instance.gate) / kSampleRate;
    const auto gain = static_cast<float>(voice.gain);

    // One oscillator and pitch curve per pitch of a chord.
    std::vector<Oscillator> oscillators;
    std::vector<PitchCurve> pitches;
    std::vector<double> steps;
    for (double hz : instance.pitchesHz) {
        oscillators.emplace_back(voice, instance.seed);
        pitches.emplace_back(voice, hz, heldSeconds);
        // The step at time 0 starts the first block; later blocks start from the step the last one
        // ended on.
        steps.push_back(pitches.back().StepAt(0));
    }
    EnvelopeCursor envelope(voice.envelope, instance.gate);
    const double fmSeconds = voice.fm.time.value_or(heldSeconds);

    Biquad filter;
    const Filter* shape = voice.filter ? &*voice.filter : nullptr;
    const bool sweeping = shape && shape->cutoffTo != shape->cutoff;
    const double cutoffSeconds = shape ? shape->time.value_or(heldSeconds) : 0;
    // A fixed cutoff is designed just this once, as the loop redesigns the filter for sweeps
    // alone.
    if (shape) filter.Design(shape->type, shape->cutoff, shape->q);

    float block[kBlock];
    float one[kBlock];
    float levels[kBlock];
    for (std::int64_t at = 0; at < frames; at += kBlock) {
        // Frames wanted from this block. The work below still fills whole blocks; if 10 frames
        // remain, 10 are added, so `out` is not overrun.
        const int count = static_cast<int>(std::min<std::int64_t>(kBlock, frames - at));
        const double t = static_cast<double>(at) / kSampleRate;
        const double tNext = static_cast<double>(at + count) / kSampleRate;
        const double fmIndex = voice.fm.index + (voice.fm.indexTo - voice.fm.index) * SweepProgress(t, fmSeconds);
        for (std::size_t p = 0; p < oscillators.size(); ++p) {
            const double nextStep = pitches[p].StepAt(tNext);
            // The first pitch writes straight into `block`, replacing the last block's sound; the
            // others go through `one` and are added.
            oscillators[p].Fill(p == 0 ? block : one, steps[p], nextStep, fmIndex);
            steps[p] = nextStep;
            if (p > 0) {
                for (int i = 0; i < kBlock; ++i) block[i] += one[i];
            }
        }

        if (shape) {
            // Runs one block past the sweep's end, because the end mostly falls between two block
            // starts. That extra design has progress 1 and lands exactly on cutoffTo; after it the
            // filter is left alone.
            if (sweeping && t <= cutoffSeconds + static_cast<double>(kBlock) / kSampleRate) {
                const double ratio = shape->cutoffTo / shape->cutoff;
                // Moves by equal ratios, so octaves pass at an even pace: from 200 to 3200 Hz,
                // halfway is 200 * 16^0.5 = 800 Hz, not 1700.
                filter.Design(shape->type, shape->cutoff * std::pow(ratio, SweepProgress(t, cutoffSeconds)), shape->q);
            }
            filter.Process(block, kBlock);
        }
        // The envelope comes after the filter, so the filter's ringing fades with the release too.
        envelope.Fill(levels);
        for (int i = 0; i < kBlock; ++i) block[i] *= levels[i] * gain;
        AddScaled(out + at, block, static_cast<std::size_t>(count), 1.0f);
    }
}

} // namespace eng::synth
