/*
 * Fills a mutable pointer on first use, so even a const clip can render late.
 */
#include "engine/audio/AudioClip.h"

namespace eng {

const PcmData& AudioClip::Samples() const {
    if (!pcm_) pcm_ = std::make_shared<const PcmData>(render_());
    return *pcm_;
}

} // namespace eng
