/*
 * Renders a SoundSource to PCM: MakePlan fixes the place of every event in frames, MixTrack adds
 * the tracks one by one into a shared float mix, and Finish turns that into samples. Between the
 * last two steps the mix is folded for a loop or cut to the planned length. One EventCache serves
 * all tracks of a render. LengthSeconds needs only the plan.
 */
#include "engine/audio/synth/Render.h"

#include "engine/audio/synth/EventCache.h"
#include "engine/audio/synth/Master.h"
#include "engine/audio/synth/Mixing.h"
#include "engine/audio/synth/Schedule.h"

#include <algorithm>

namespace eng::synth {

namespace {

// Feedback delay on a mono track: each echo `delay` frames after the last,
// `feedback` times softer.
void ApplyEcho(std::vector<float>& track, const EchoPlan& echo) {
    const auto d = static_cast<std::size_t>(echo.delay);
    std::vector<float> ring(d, 0.0f);
    // Works in stretches of one delay, with `ring` carrying samples from each to the next; a delay
    // of 100 splits 250 frames into 100, 100 and 50. The delay must be at least 1, which PlanEcho
    // ensures, or the loop would not advance.
    for (std::size_t i = 0; i < track.size(); i += d) {
        EchoStretch(track.data() + i, ring.data(), std::min(d, track.size() - i), echo.feedback, echo.mix);
    }
}

// Adds a track's events into the mix; an echoing track goes through its own
// buffer first.
void MixTrack(const TrackPlan& track, int channels, EventCache& cache, std::vector<float>& mix) {
    const auto add = [&](float* dest, const Event& event, float left, float right) {
        const std::vector<float>& audio = cache.Get(event);
        if (channels == 1) AddScaled(dest + event.start, audio.data(), audio.size(), event.gain * left);
        else AddPanned(dest + 2 * event.start, audio.data(), audio.size(), event.gain * left, event.gain * right);
    };
    if (!track.echo) {
        for (const Event& event : track.events) add(mix.data(), event, track.left, track.right);
        return;
    }
    // `end` already includes the echo tail, so the repeats have room after the last event. Panning
    // waits until the echo is in, so that notes and echoes sit at the same place.
    std::vector<float> own(static_cast<std::size_t>(track.end), 0.0f);
    for (const Event& event : track.events) {
        const std::vector<float>& audio = cache.Get(event);
        AddScaled(own.data() + event.start, audio.data(), audio.size(), event.gain);
    }
    ApplyEcho(own, *track.echo);
    if (channels == 1) AddScaled(mix.data(), own.data(), own.size(), track.left);
    else AddPanned(mix.data(), own.data(), own.size(), track.left, track.right);
}

} // namespace

double LengthSeconds(const SoundSource& source) {
    return static_cast<double>(MakePlan(source).frames) / kSampleRate;
}

Pcm Render(const SoundSource& source) {
    const Plan plan = MakePlan(source);
    // Tracks may ring on past the end of a looped song, so the buffer follows the longest one: a
    // song of 1000 frames with a track ending at 1200 needs 1200.
    std::int64_t bufferFrames = plan.frames;
    for (const TrackPlan& t : plan.tracks) bufferFrames = std::max(bufferFrames, t.end);

    std::vector<float> mix(static_cast<std::size_t>(bufferFrames * plan.channels), 0.0f);
    EventCache cache;
    for (const TrackPlan& track : plan.tracks) MixTrack(track, plan.channels, cache, mix);
    if (plan.loop) FoldLoop(mix, plan.channels, plan.frames);
    else mix.resize(static_cast<std::size_t>(plan.frames * plan.channels));

    Pcm pcm;
    pcm.channels = plan.channels;
    pcm.samples = Finish(mix, plan.gain);
    return pcm;
}

} // namespace eng::synth
