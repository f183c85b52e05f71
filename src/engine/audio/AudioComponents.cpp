/*
 * Ties scene field names to AudioSource's members; "Clip" sets ClipName, a plain name that Awake
 * later turns into the actual clip.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/serial/ComponentRegistry.h"

namespace eng {

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Register<AudioSource>("AudioSource")
        .Field("Clip", &AudioSource::ClipName)
        .Field("Volume", &AudioSource::Volume)
        .Field("Pitch", &AudioSource::Pitch)
        .Field("Loop", &AudioSource::Loop)
        .Field("PlayOnAwake", &AudioSource::PlayOnAwake);
}

} // namespace eng
