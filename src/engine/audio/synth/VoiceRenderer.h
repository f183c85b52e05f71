#pragma once
#include "engine/audio/synth/Schedule.h"

namespace eng::synth {

// Adds one voice, from its first frame to the end of its release, into `out`
// (VoiceFrames(instance) samples), at the voice's own gain.
void RenderVoice(const VoiceInstance& instance, float* out);

} // namespace eng::synth
