#pragma once
// Writes PCM as a plain 16-bit WAV file, for listening to and checking sounds.
#include "engine/audio/synth/Render.h"

#include <filesystem>

namespace eng::synth {

// Throws eng::EngineError if the file cannot be written.
void WriteWav(const Pcm& pcm, const std::filesystem::path& file);

} // namespace eng::synth
