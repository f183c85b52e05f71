#pragma once
// Reads and validates sound sources (assets/Audio/<name>.json, docs/audio.md).
// Every problem raises eng::AssetError naming the file, the JSON pointer (or
// line, for broken JSON) and what is wrong.
#include "engine/audio/synth/SoundSource.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace eng::synth {

// Longest clips accepted, so that a typo cannot ask for hours of audio.
inline constexpr double kMaxEffectSeconds = 60;
inline constexpr double kMaxMusicSeconds = 300;

SoundSource ParseSoundSource(const nlohmann::json& source, const std::string& fileForErrors);
SoundSource LoadSoundSource(const std::filesystem::path& file);

} // namespace eng::synth
