/*
 * Turns the JSON of a sound into a checked SoundSource, holding either an effect or a song.
 * ParseSoundSource picks the branch by "kind" and gives ParseEffect or ParseMusic a Fields with
 * the keys of that branch; LoadSoundSource reads the text from disk and passes it on. A song is
 * read in a fixed order, header, then instruments, then tracks, because each track is checked
 * against the instruments and the length already stored in the Music. A failed check leaves by
 * exception, so the code after it relies on the value being good.
 */
#include "engine/audio/synth/Parser.h"

#include "engine/Errors.h"
#include "engine/audio/synth/SourceFields.h"
#include "engine/audio/synth/NoteText.h"
#include "engine/audio/synth/VoiceParser.h"
#include "engine/serial/SceneLoader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace eng::synth {

namespace {

constexpr std::size_t kMaxVoices = 64;
// Every track renders the whole song: far more than any arrangement needs is a broken file.
constexpr std::size_t kMaxTracks = 64;
constexpr std::size_t kMaxInstruments = 64;

// Fields left out keep the defaults of Effect. The number of voices is checked before any is
// parsed, so an empty or oversized list is reported as a whole.
Effect ParseEffect(const Fields& f) {
    Effect effect;
    effect.gain = f.Number("gain", effect.gain, 0, 4);
    const Reader voices = f.At("voices");
    const std::size_t count = voices.Size();
    if (count == 0 || count > kMaxVoices) {
        f.Fail("voices", "an effect needs 1 to " + std::to_string(kMaxVoices) + " voices");
    }
    for (std::size_t i = 0; i < count; ++i) {
        const Reader site = voices.Element(i);
        EffectVoice voice = ParseEffectVoice(site);
        const Repeat& r = voice.repeat;
        // Latest moment the voice can still sound: the last repeat starts (count - 1) * every
        // after the first, and the full time jitter is assumed. With start 0.5, 4 repeats every
        // 0.25, jitter 0.05, duration 0.2 and release 0.1 that is 1.6 s. `r` refers into `voice`,
        // so it must not be used after the move below.
        const double end = voice.start + (r.count - 1) * r.every + r.timeJitter + voice.duration +
                           voice.voice.envelope.release;
        if (end > kMaxEffectSeconds) {
            site.Fail("the voice ends at " + FormatJsonNumber(end) + " s; an effect may last at most " +
                      FormatJsonNumber(kMaxEffectSeconds) + " s");
        }
        effect.voices.push_back(std::move(voice));
    }
    return effect;
}

Instrument ParseInstrument(const Reader& value) {
    const Fields f(value, {"voices"});
    const Reader voices = f.At("voices");
    const std::size_t count = voices.Size();
    if (count == 0 || count > kMaxVoices) {
        f.Fail("voices", "an instrument needs 1 to " + std::to_string(kMaxVoices) + " voices");
    }
    Instrument instrument;
    for (std::size_t i = 0; i < count; ++i) {
        instrument.voices.push_back(ParseInstrumentVoice(voices.Element(i)));
    }
    return instrument;
}

// A hit carries no pitch, so every voice must do without one: it has its own frequency or is
// noise. A single sine voice without `freq` makes the whole instrument refuse hits.
bool PlaysHits(const Instrument& instrument) {
    return std::all_of(instrument.voices.begin(), instrument.voices.end(),
                       [](const Voice& v) { return v.freq || v.wave == Wave::Noise; });
}

Echo ParseEcho(const Reader& value) {
    const Fields f(value, {"beats", "feedback", "mix"});
    Echo echo;
    echo.beats = f.Number("beats", echo.beats, 0.01, 16);
    echo.feedback = f.Number("feedback", echo.feedback, 0, 0.9);
    echo.mix = f.Number("mix", echo.mix, 0, 1);
    return echo;
}

std::string InstrumentNames(const Music& music) {
    std::string names;
    for (const auto& [name, instrument] : music.instruments) {
        if (!names.empty()) names += ", ";
        names += name;
    }
    return names;
}

// Needs `music.instruments` and `music.beats` filled in beforehand, since the name lookup and the
// length check read them.
Track ParseTrack(const Reader& value, const Music& music) {
    const Fields f(value, {"instrument", "notes", "gain", "pan", "echo"});
    Track track;
    track.instrument = f.RequiredString("instrument");
    const auto instrument = music.instruments.find(track.instrument);
    if (instrument == music.instruments.end()) {
        f.Fail("instrument", "unknown instrument " + Quote(track.instrument) + " (defined: " +
                                 InstrumentNames(music) + ")");
    }
    track.gain = f.Number("gain", track.gain, 0, 4);
    track.pan = f.Number("pan", track.pan, -1, 1);
    if (f.Has("echo")) track.echo = ParseEcho(f.At("echo"));

    const Reader notes = f.At("notes");
    const bool hits = PlaysHits(instrument->second);
    // One cursor runs through all the strings, so each continues where the last one stopped: after
    // a string of four one-beat notes, the next starts at beat 4.
    NoteCursor cursor;
    if (notes.Exists() && notes.Value().is_array()) {
        for (std::size_t i = 0; i < notes.Size(); ++i) {
            const Reader part = notes.Element(i);
            ParseNoteText(part.String("a string of notes"), part, hits, cursor, track.notes);
        }
    } else {
        ParseNoteText(notes.String("a string or an array of strings"), notes, hits, cursor, track.notes);
    }
    // The cursor's final beat is the length of the pattern. It must be above zero, because
    // PlanMusic steps through the song in multiples of it and would never reach the end with a
    // length of 0.
    track.patternBeats = cursor.beat;
    if (track.patternBeats <= 0) f.Fail("notes", "there are no notes");
    // The tolerance lets through a pattern that fills the song exactly but was summed from
    // fractions: 0.1 + 0.2 comes out slightly above 0.3.
    if (track.patternBeats > music.beats + 1e-9) {
        f.Fail("notes", "the notes last " + FormatJsonNumber(track.patternBeats) +
                            " beats, longer than the song (" + FormatJsonNumber(music.beats) + " beats)");
    }
    return track;
}

Music ParseMusic(const Fields& f) {
    Music music;
    music.tempo = f.RequiredNumber("tempo", 20, 400);
    music.beatsPerBar = f.Integer("beatsPerBar", music.beatsPerBar, 1, 16);
    // Equal answers mean that both keys are there or neither is, and both cases are refused.
    if (f.Has("bars") == f.Has("beats")) f.Here().Fail("give the song length as either \"bars\" or \"beats\"");
    const char* lengthKey = f.Has("bars") ? "bars" : "beats";
    // Bars become beats here, so `beatsPerBar` has to be read first: 8 bars of 4 are 32 beats,
    // which last 16 s at tempo 120.
    music.beats = f.Has("bars") ? f.Integer("bars", 0, 1, 1000) * music.beatsPerBar
                                : f.RequiredNumber("beats", 0.25, 10000);
    if (music.beats * 60 / music.tempo > kMaxMusicSeconds) {
        f.Fail(lengthKey, "the song would last " + FormatJsonNumber(music.beats * 60 / music.tempo) +
                              " s; music may last at most " + FormatJsonNumber(kMaxMusicSeconds) + " s");
    }
    music.loop = f.Bool("loop", music.loop);
    music.gain = f.Number("gain", music.gain, 0, 4);

    const Reader instruments = f.At("instruments");
    for (const auto& [name, value] : instruments.Object().items()) {
        // Only a string under "comment" is skipped; an object with that name is still parsed as an
        // instrument.
        if (name == "comment" && value.is_string()) continue;
        music.instruments[name] = ParseInstrument(instruments.Member(name));
    }
    if (music.instruments.empty()) f.Fail("instruments", "define at least one instrument");
    if (music.instruments.size() > kMaxInstruments)
        f.Fail("instruments", "a song may define at most " + std::to_string(kMaxInstruments) + " instruments");

    const Reader tracks = f.At("tracks");
    const std::size_t count = tracks.Size();
    if (count == 0) f.Fail("tracks", "a song needs at least one track");
    if (count > kMaxTracks) f.Fail("tracks", "a song may have at most " + std::to_string(kMaxTracks) + " tracks");
    for (std::size_t i = 0; i < count; ++i) {
        music.tracks.push_back(ParseTrack(tracks.Element(i), music));
    }
    return music;
}

} // namespace

SoundSource ParseSoundSource(const nlohmann::json& source, const std::string& fileForErrors) {
    const FileProblems problems(fileForErrors);
    const Reader root(source, problems);
    const Reader kind = root.Member("kind");
    if (!kind.Exists()) root.Fail("missing field \"kind\" (\"effect\" or \"music\")");
    // Choice gives the position in the list, so 0 is "effect" and what remains is "music";
    // reordering the names would swap the branches.
    if (kind.Choice({"effect", "music"}) == 0) {
        return {fileForErrors, ParseEffect(Fields(root, {"kind", "gain", "voices"}))};
    }
    return {fileForErrors, ParseMusic(Fields(root, {"kind", "tempo", "beatsPerBar", "bars", "beats", "loop", "gain",
                                                    "instruments", "tracks"}))};
}

SoundSource LoadSoundSource(const std::filesystem::path& file) {
    const std::string name = file.generic_string();
    // Binary mode keeps the bytes as they are on disk, with no newline translation. An empty file
    // still opens, and its empty text goes on to ParseJsonText.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(name, "", "cannot open the file");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    return ParseSoundSource(ParseJsonText(text, name), name);
}

} // namespace eng::synth
