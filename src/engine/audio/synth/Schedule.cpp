/*
 * Works out when every event of a sound starts, how long it lasts and which voices it plays, all
 * in frames and without making audio. MakePlan branches to PlanEffect, which draws jitter for each
 * repeat, or to PlanMusic, which repeats each track's pattern over the song and builds its events
 * with PlanNote. Both place events through Add, which keeps the track's end up to date for the
 * clip length. Voices are held by pointer into the SoundSource, so the source must outlive the
 * plan.
 */
#include "engine/audio/synth/Schedule.h"

#include "engine/audio/synth/Envelope.h"
#include "engine/audio/synth/Pitch.h"
#include "engine/audio/synth/Random.h"

#include <algorithm>
#include <cmath>

namespace eng::synth {

namespace {

// Below this an echo counts as gone.
constexpr double kSilence = 0.001;
// Slack in beats, so that a rounding error in a sum neither starts an extra pass nor lets in a
// note at the very end of the song.
constexpr double kBeatEpsilon = 1e-9;

std::int64_t Frames(double seconds) {
    return std::llround(seconds * kSampleRate);
}

void Add(TrackPlan& track, Event event) {
    // The length is read before the event is moved away. Taking the maximum matters because a
    // later event can end earlier than a long one before it.
    track.end = std::max(track.end, event.start + event.Frames());
    track.events.push_back(std::move(event));
}

Plan PlanEffect(const Effect& effect) {
    Plan plan;
    plan.gain = static_cast<float>(effect.gain);
    TrackPlan track;
    for (std::size_t i = 0; i < effect.voices.size(); ++i) {
        const EffectVoice& ev = effect.voices[i];
        const Repeat& r = ev.repeat;
        // The seed comes from the voice's position alone, so the jitter is the same on each run,
        // and changing one voice's settings does not disturb another's.
        Random random(MixSeed(0xEFFEC7u, static_cast<std::uint32_t>(i)));
        for (int k = 0; k < r.count; ++k) {
            // Always three draws, so that changing one jitter leaves the others as they were.
            const double timeShift = r.timeJitter * random.Unit();
            const double pitchShift = r.pitchJitter * random.Signed();
            const double gainCut = r.gainJitter * random.Unit();
            VoiceInstance v;
            v.voice = &ev.voice;
            // At least one frame, even when the duration rounds to 0.
            v.gate = std::max<std::int64_t>(1, Frames(ev.duration));
            // The shift is in semitones: a jitter of 12 ranges from half to nearly double the
            // frequency. A voice without a frequency gets 0 Hz.
            v.pitchesHz = {ev.voice.freq.value_or(0) * SemitonesToRatio(pitchShift)};
            v.seed = MixSeed(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(k));
            Add(track, Event{Frames(ev.start + k * r.every + timeShift), static_cast<float>(1.0 - gainCut), {v}});
        }
    }
    plan.frames = track.end;
    plan.tracks.push_back(std::move(track));
    return plan;
}

EchoPlan PlanEcho(const Echo& echo, double secondsPerBeat) {
    EchoPlan plan;
    plan.delay = std::max<std::int64_t>(1, Frames(echo.beats * secondsPerBeat));
    plan.feedback = static_cast<float>(echo.feedback);
    plan.mix = static_cast<float>(echo.mix);
    std::int64_t repeats = 0;
    if (echo.mix > kSilence) {
        // Counts the repeats until mix * feedback^n falls to kSilence. With mix 0.5 and feedback
        // 0.5 the logarithms give 8.97, so 9 repeats, and a delay of 1000 frames has a tail of
        // 9000. Zero feedback leaves a single echo and avoids the logarithm of 0.
        repeats = echo.feedback > 0
                      ? static_cast<std::int64_t>(std::ceil(std::log(kSilence / echo.mix) / std::log(echo.feedback)))
                      : 1;
    }
    plan.tail = std::max<std::int64_t>(repeats, 1) * plan.delay;
    return plan;
}

// Seeds depend on the track and the voice only, so that equal notes make
// equal events and render once.
Event PlanNote(const Instrument& instrument, const Note& note, std::int64_t start, std::int64_t gate,
               std::uint32_t trackSeed) {
    Event event{start, static_cast<float>(note.velocity), {}};
    for (std::size_t i = 0; i < instrument.voices.size(); ++i) {
        const Voice& voice = instrument.voices[i];
        VoiceInstance v;
        v.voice = &voice;
        v.gate = gate;
        v.seed = MixSeed(trackSeed, static_cast<std::uint32_t>(i));
        // A voice with its own pitch, or noise, plays once however many notes a chord has.
        if (voice.freq) {
            v.pitchesHz = {*voice.freq};
        } else if (voice.wave != Wave::Noise) {
            v.pitchesHz.clear();
            for (int pitch : note.pitches) v.pitchesHz.push_back(MidiToHz(pitch));
        }
        event.voices.push_back(std::move(v));
    }
    return event;
}

Plan PlanMusic(const Music& music) {
    const double secondsPerBeat = 60.0 / music.tempo;
    // Converts absolute beats rather than adding up note lengths, so rounding errors do not build
    // up over the song.
    const auto frameOf = [&](double beat) { return Frames(beat * secondsPerBeat); };
    const std::int64_t songFrames = frameOf(music.beats);

    Plan plan;
    plan.channels = 2;
    plan.loop = music.loop;
    plan.gain = static_cast<float>(music.gain);
    std::int64_t lastSound = songFrames;
    for (std::size_t t = 0; t < music.tracks.size(); ++t) {
        const Track& track = music.tracks[t];
        const Instrument& instrument = music.instruments.at(track.instrument);
        TrackPlan tp;
        // The centre leaves both sides at full gain, and panning only lowers the far side: pan 0.5
        // gives left 0.5 and right 1, times the track's gain.
        tp.left = static_cast<float>(track.gain * std::min(1.0, 1.0 - track.pan));
        tp.right = static_cast<float>(track.gain * std::min(1.0, 1.0 + track.pan));
        const auto trackSeed = static_cast<std::uint32_t>(t);
        // The pattern repeats to fill the song; the last pass may be cut short.
        for (int pass = 0; pass * track.patternBeats < music.beats - kBeatEpsilon; ++pass) {
            for (const Note& note : track.notes) {
                const double beat = pass * track.patternBeats + note.beat;
                if (beat >= music.beats - kBeatEpsilon) continue;
                // A note that crosses the end of the song is cut there. In a song of 8 beats with
                // a pattern of 3, the third pass starts at 6: its note at 1.5 lasting 1 beat is
                // held from 7.5 to 8, and one at 2 is dropped.
                const double endBeat = std::min(beat + note.beats, music.beats);
                const std::int64_t start = frameOf(beat);
                // Subtracting rounded positions makes a note's gate end on the very frame where
                // the next one starts.
                const std::int64_t gate = std::max<std::int64_t>(1, frameOf(endBeat) - start);
                Add(tp, PlanNote(instrument, note, start, gate, trackSeed));
            }
        }
        if (track.echo) {
            tp.echo = PlanEcho(*track.echo, secondsPerBeat);
            tp.end += tp.echo->tail;
        }
        lastSound = std::max(lastSound, tp.end);
        plan.tracks.push_back(std::move(tp));
    }
    // A loop keeps exactly the song's length, whatever rings on after it; otherwise the clip lasts
    // until the final release or echo tail has ended.
    plan.frames = music.loop ? songFrames : lastSound;
    return plan;
}

} // namespace

// With gate 1000, release 200, attack 50 and decay 300 frames, a sustained voice lasts 1200 frames
// and one without sustain 350.
std::int64_t VoiceFrames(const VoiceInstance& v) {
    const Envelope& e = v.voice->envelope;
    const std::int64_t released = v.gate + ReleaseFrames(e);
    // Without sustain a voice falls silent at the end of its decay, held or not.
    return e.sustain > 0 ? released : std::min(released, AttackFrames(e) + DecayFrames(e));
}

// The longest voice decides; an event without voices has length 0.
std::int64_t Event::Frames() const {
    std::int64_t frames = 0;
    for (const VoiceInstance& v : voices) frames = std::max(frames, VoiceFrames(v));
    return frames;
}

Plan MakePlan(const SoundSource& source) {
    if (const auto* effect = std::get_if<Effect>(&source.content)) return PlanEffect(*effect);
    return PlanMusic(std::get<Music>(source.content));
}

} // namespace eng::synth
