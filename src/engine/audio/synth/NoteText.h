#pragma once
// The compact note text of music tracks, e.g. "C4:1 E4:0.5 G4 r:1 [C4 E4 G4]:2 (A3:0.5 x)*4".
// The grammar is in docs/audio.md.
#include "engine/audio/synth/SourceFields.h"
#include "engine/audio/synth/SoundSource.h"

#include <string_view>
#include <vector>

namespace eng::synth {

// Carries the time and the last written duration from one string of a track
// to the next, so that a track may be split into several strings (say, one per bar).
struct NoteCursor {
    double beat = 0;
    double lastBeats = 1;
};

// Appends the notes of `text` to `out`. Errors name `site` and the token.
// `hitsAllowed` tells whether the instrument can play "x" (see Note).
void ParseNoteText(std::string_view text, const Reader& site, bool hitsAllowed, NoteCursor& cursor,
                   std::vector<Note>& out);

// MIDI number of a note name like "C4", "F#3", "Bb-1"; nullopt if it is not one.
std::optional<int> ParseNoteName(std::string_view name);

} // namespace eng::synth
