#pragma once
// Renders each distinct event once. Music repeats itself — the same chord
// stab, bass note or drum hit again and again — so most notes are a copy.
#include "engine/audio/synth/Schedule.h"

#include <map>
#include <vector>

namespace eng::synth {

class EventCache {
public:
    // The event's mono audio at unit gain, Frames() samples long. Valid as
    // long as the cache lives.
    const std::vector<float>& Get(const Event& event);

private:
    struct VoicesLess {
        bool operator()(const std::vector<VoiceInstance>& a, const std::vector<VoiceInstance>& b) const;
    };
    std::map<std::vector<VoiceInstance>, std::vector<float>, VoicesLess> rendered_;
};

} // namespace eng::synth
