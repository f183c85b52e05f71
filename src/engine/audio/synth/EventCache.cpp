/*
 * Keeps rendered audio in a map keyed by an event's list of voices, so events with equal lists
 * share one rendering.
 */
#include "engine/audio/synth/EventCache.h"

#include "engine/audio/synth/VoiceRenderer.h"

#include <algorithm>
#include <functional>

namespace eng::synth {

namespace {

bool VoiceLess(const VoiceInstance& a, const VoiceInstance& b) {
    // Voices compare by address, not content, so they must stay in place and unchanged while the
    // cache is in use. std::less orders unrelated pointers, which a plain < does not guarantee.
    if (a.voice != b.voice) return std::less<const Voice*>()(a.voice, b.voice);
    if (a.gate != b.gate) return a.gate < b.gate;
    if (a.pitchesHz != b.pitchesHz) return a.pitchesHz < b.pitchesHz;
    return a.seed < b.seed;
}

} // namespace

bool EventCache::VoicesLess::operator()(const std::vector<VoiceInstance>& a,
                                        const std::vector<VoiceInstance>& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), VoiceLess);
}

const std::vector<float>& EventCache::Get(const Event& event) {
    const auto found = rendered_.find(event.voices);
    if (found != rendered_.end()) return found->second;
    std::vector<float> audio(static_cast<std::size_t>(event.Frames()), 0.0f);
    for (const VoiceInstance& v : event.voices) RenderVoice(v, audio.data());
    // Later insertions do not move map entries, so references handed out earlier stay valid.
    return rendered_.emplace(event.voices, std::move(audio)).first->second;
}

} // namespace eng::synth
