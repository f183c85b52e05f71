#pragma once
// Reads the voice model shared by effects and instruments.
#include "engine/audio/synth/JsonFields.h"
#include "engine/audio/synth/SoundSource.h"

namespace eng::synth {

EffectVoice ParseEffectVoice(const nlohmann::json& value, const Site& site);
Voice ParseInstrumentVoice(const nlohmann::json& value, const Site& site);

} // namespace eng::synth
