#pragma once
// Reads the voice model shared by effects and instruments.
#include "engine/audio/synth/SourceFields.h"
#include "engine/audio/synth/SoundSource.h"

namespace eng::synth {

EffectVoice ParseEffectVoice(const Reader& value);
Voice ParseInstrumentVoice(const Reader& value);

} // namespace eng::synth
