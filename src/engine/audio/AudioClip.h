#pragma once
// A sound by name: its length is known at once, its samples are made the first
// time it plays (music is rendered by the synthesiser, which takes a moment).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct PcmData {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples; // interleaved
};

class AudioClip {
public:
    using Renderer = std::function<PcmData()>;
    AudioClip(std::string name, double lengthSeconds, Renderer render)
        : name_(std::move(name)), length_(lengthSeconds), render_(std::move(render)) {}

    const std::string& Name() const noexcept { return name_; }
    double Length() const noexcept { return length_; }
    // Rendered once, then kept.
    const PcmData& Samples() const;

private:
    std::string name_;
    double length_;
    Renderer render_;
    mutable std::shared_ptr<const PcmData> pcm_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

} // namespace eng
