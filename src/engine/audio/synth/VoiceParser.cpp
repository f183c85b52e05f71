/*
 * Turns the JSON of one voice into a Voice or EffectVoice, failing on unknown keys, values out of
 * range and fields that don't fit the wave. Both entry points check the keys against their own
 * list, then share ParseVoiceFields, which hands nested objects to a small parser each. Numbers
 * left out keep the defaults of the structs in SoundSource.h, except sweep targets, which default
 * to the sweep's start.
 */
#include "engine/audio/synth/VoiceParser.h"

#include "engine/audio/synth/NoteText.h"
#include "engine/audio/synth/Pitch.h"

namespace eng::synth {

namespace {

// Upper bound for envelope, sweep, vibrato fade, start and duration times; the times of a repeat
// have their own limit of 10.
constexpr double kMaxSeconds = 30;

// Fields of a voice in either use. A key missing from this list is rejected before any parser sees
// it, so a new voice field must be added here too.
const std::vector<std::string_view> kInstrumentVoiceFields = {
    "wave", "duty", "fm", "freq", "note", "transpose", "detune", "glide", "vibrato", "envelope", "filter", "gain"};

std::vector<std::string_view> EffectVoiceFields() {
    std::vector<std::string_view> fields = kInstrumentVoiceFields;
    fields.insert(fields.end(), {"start", "duration", "repeat"});
    return fields;
}

// The index of a name is cast straight to Wave, and below to FilterType, so these lists must keep
// the order of the enums.
const std::vector<std::string_view> kWaveNames = {"sine", "square", "saw", "triangle", "noise", "fm"};
const std::vector<std::string_view> kFilterNames = {"lowpass", "highpass", "bandpass"};

Envelope ParseEnvelope(const Reader& value) {
    const Fields f(value, {"attack", "decay", "sustain", "release"});
    Envelope e;
    e.attack = f.Number("attack", e.attack, 0, kMaxSeconds);
    e.decay = f.Number("decay", e.decay, 0, kMaxSeconds);
    e.sustain = f.Number("sustain", e.sustain, 0, 1);
    e.release = f.Number("release", e.release, 0, kMaxSeconds);
    return e;
}

Glide ParseGlide(const Reader& value) {
    const Fields f(value, {"semitones", "time"});
    Glide g;
    g.semitones = f.RequiredNumber("semitones", -96, 96);
    // The lower bound keeps the time above zero, since the renderer divides by it. Left out, it
    // stays empty and the sweep runs over the held part.
    g.time = f.OptionalNumber("time", 0.001, kMaxSeconds);
    return g;
}

Vibrato ParseVibrato(const Reader& value) {
    const Fields f(value, {"rate", "depth", "delay"});
    Vibrato v;
    v.rate = f.Number("rate", v.rate, 0.1, 30);
    v.depth = f.Number("depth", v.depth, 0, 12);
    v.delay = f.Number("delay", v.delay, 0, kMaxSeconds);
    return v;
}

Fm ParseFm(const Reader& value) {
    const Fields f(value, {"ratio", "index", "indexTo", "time"});
    Fm fm;
    fm.ratio = f.Number("ratio", fm.ratio, 0.01, 32);
    fm.index = f.Number("index", fm.index, 0, 50);
    // Falls back to the index just read, not to the struct's 1: with index 3 and no indexTo the
    // depth stays at 3 instead of sweeping down to 1.
    fm.indexTo = f.Number("indexTo", fm.index, 0, 50);
    fm.time = f.OptionalNumber("time", 0.001, kMaxSeconds);
    return fm;
}

Filter ParseFilter(const Reader& value) {
    const Fields f(value, {"type", "cutoff", "cutoffTo", "q", "time"});
    Filter filter;
    filter.type = static_cast<FilterType>(f.Choice("type", kFilterNames));
    filter.cutoff = f.RequiredNumber("cutoff", 20, 20000);
    // As with indexTo: a cutoff of 500 alone gives 500 to 500, which the renderer takes as a fixed
    // filter.
    filter.cutoffTo = f.Number("cutoffTo", filter.cutoff, 20, 20000);
    filter.q = f.Number("q", filter.q, 0.1, 30);
    filter.time = f.OptionalNumber("time", 0.001, kMaxSeconds);
    return filter;
}

Repeat ParseRepeat(const Reader& value) {
    const Fields f(value, {"count", "every", "timeJitter", "pitchJitter", "gainJitter"});
    Repeat r;
    r.count = f.Integer("count", r.count, 1, 256);
    // Required even when count is left out and the voice plays once.
    r.every = f.RequiredNumber("every", 0, 10);
    r.timeJitter = f.Number("timeJitter", r.timeJitter, 0, 10);
    r.pitchJitter = f.Number("pitchJitter", r.pitchJitter, 0, 24);
    r.gainJitter = f.Number("gainJitter", r.gainJitter, 0, 1);
    return r;
}

// Rejects a field that would have no effect, such as "duty" on a sine, so the mistake is reported
// at its key. An absent field passes.
void ForbidUnless(const Fields& f, bool allowed, std::string_view key, const std::string& why) {
    if (!allowed && f.Has(key)) f.Fail(key, Quote(key) + " " + why);
}

// The fields common to both uses; `needsPitch` is true for effect voices.
Voice ParseVoiceFields(const Fields& f, bool needsPitch) {
    Voice v;
    v.wave = static_cast<Wave>(f.Choice("wave", kWaveNames));
    const bool noise = v.wave == Wave::Noise;
    ForbidUnless(f, v.wave == Wave::Square, "duty", "is only for square waves");
    ForbidUnless(f, v.wave == Wave::Fm, "fm", "is only for fm waves");
    for (std::string_view key : {"freq", "note", "transpose", "detune", "glide", "vibrato"}) {
        ForbidUnless(f, !noise, key, "has no meaning for noise, which has no pitch");
    }
    // Both would set v.freq, and the note would silently win.
    if (f.Has("freq") && f.Has("note")) f.Fail("note", "give either \"freq\" or \"note\", not both");

    v.duty = f.Number("duty", v.duty, 0.01, 0.99);
    if (f.Has("fm")) v.fm = ParseFm(f.At("fm"));
    if (f.Has("freq")) v.freq = f.RequiredNumber("freq", 20, 20000);
    if (f.Has("note")) {
        const std::string name = f.RequiredString("note");
        const auto midi = ParseNoteName(name);
        if (!midi) f.Fail("note", Quote(name) + " is not a note name like C4, F#3 or Bb2");
        // A note name is stored as a frequency, so later code needs to know nothing of names.
        v.freq = MidiToHz(*midi);
    }
    // An effect voice has no track note to take its pitch from. An instrument voice may leave
    // `freq` empty and follow the note. The error is placed on the whole object, as there is no
    // key to point at.
    if (needsPitch && !noise && !v.freq) f.Here().Fail("missing field \"freq\" or \"note\"");
    v.transpose = f.Number("transpose", v.transpose, -48, 48);
    v.detune = f.Number("detune", v.detune, -100, 100);
    if (f.Has("glide")) v.glide = ParseGlide(f.At("glide"));
    if (f.Has("vibrato")) v.vibrato = ParseVibrato(f.At("vibrato"));
    if (f.Has("envelope")) v.envelope = ParseEnvelope(f.At("envelope"));
    if (f.Has("filter")) v.filter = ParseFilter(f.At("filter"));
    v.gain = f.Number("gain", v.gain, 0, 4);
    return v;
}

} // namespace

EffectVoice ParseEffectVoice(const Reader& value) {
    // Built on the first call and reused for later voices.
    static const std::vector<std::string_view> kFields = EffectVoiceFields();
    const Fields f(value, kFields);
    EffectVoice ev;
    ev.voice = ParseVoiceFields(f, true);
    ev.start = f.Number("start", 0, 0, kMaxSeconds);
    ev.duration = f.RequiredNumber("duration", 0.001, kMaxSeconds);
    if (f.Has("repeat")) ev.repeat = ParseRepeat(f.At("repeat"));
    return ev;
}

Voice ParseInstrumentVoice(const Reader& value) {
    // The effect fields are not in this list, so "start", "duration" or "repeat" on an instrument
    // voice fails as an unknown key.
    return ParseVoiceFields(Fields(value, kInstrumentVoiceFields), false);
}

} // namespace eng::synth
