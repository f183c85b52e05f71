#pragma once
// A parsed, validated sound source: what assets/Audio/<name>.json describes.
// Everything here is plain data; ranges were checked by the parser, so the
// renderer can trust every field. The format is documented in docs/audio.md.
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace eng::synth {

inline constexpr int kSampleRate = 44100;

enum class Wave { Sine, Square, Saw, Triangle, Noise, Fm };
enum class FilterType { LowPass, HighPass, BandPass };

// Times in seconds. Decay falls to `sustain` (0..1); release falls to silence.
struct Envelope {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.8;
    double release = 0.05;
};

// A sweep without a time runs over the voice's held part (its duration, or
// the note it plays).
struct Glide {
    double semitones = 0;
    std::optional<double> time;
};

struct Vibrato {
    double rate = 5;    // Hz
    double depth = 0.2; // semitones, either way
    double delay = 0;   // seconds over which the depth fades in
};

// Two-operator FM: a sine carrier phase-modulated by a sine at ratio × pitch.
struct Fm {
    double ratio = 1;
    double index = 1;
    double indexTo = 1;
    std::optional<double> time;
};

struct Filter {
    FilterType type = FilterType::LowPass;
    double cutoff = 1000;   // Hz
    double cutoffTo = 1000; // Hz, reached after `time`
    double q = 0.707;
    std::optional<double> time;
};

// One oscillator with its envelope and shaping. Shared by effects and
// instruments.
struct Voice {
    Wave wave = Wave::Sine;
    double duty = 0.5; // square only
    Fm fm;             // fm only
    // Own pitch in Hz. Effects always have one (except noise); instrument
    // voices have one only when they ignore the note's pitch (drums).
    std::optional<double> freq;
    double transpose = 0; // semitones
    double detune = 0;    // cents
    Glide glide;
    std::optional<Vibrato> vibrato;
    Envelope envelope;
    std::optional<Filter> filter;
    double gain = 1;
};

// Plays a voice several times, optionally with seeded random variation.
struct Repeat {
    int count = 1;
    double every = 0;       // seconds between starts
    double timeJitter = 0;  // seconds added at random to each start
    double pitchJitter = 0; // semitones, either way
    double gainJitter = 0;  // fraction taken off at random
};

struct EffectVoice {
    Voice voice;
    double start = 0;    // seconds
    double duration = 0; // seconds held before the release
    Repeat repeat;
};

struct Effect {
    double gain = 1;
    std::vector<EffectVoice> voices;
};

struct Instrument {
    std::vector<Voice> voices;
};

// One note or chord of a track (rests only move the time on). No pitches
// means a hit ("x"), for instruments whose voices all have their own pitch.
struct Note {
    double beat = 0;  // start, from the start of the track's pattern
    double beats = 1; // length
    std::vector<int> pitches; // MIDI numbers, A4 = 69
    double velocity = 1;
};

// Feedback delay: each echo comes `beats` later, `feedback` times softer.
struct Echo {
    double beats = 0.75;
    double feedback = 0.3;
    double mix = 0.3;
};

struct Track {
    std::string instrument;
    std::vector<Note> notes;
    double patternBeats = 0; // the pattern repeats until the song ends
    double gain = 1;
    double pan = 0; // -1 left .. 1 right
    std::optional<Echo> echo;
};

struct Music {
    double tempo = 120; // beats per minute
    int beatsPerBar = 4;
    double beats = 0; // song length
    bool loop = false;
    double gain = 1;
    std::map<std::string, Instrument> instruments;
    std::vector<Track> tracks;
};

struct SoundSource {
    std::string file; // for messages
    std::variant<Effect, Music> content;
};

} // namespace eng::synth
