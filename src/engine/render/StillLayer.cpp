/*
 * Compares each frame's draw items with the last frame's and with those held in the texture, to
 * decide whether the frame starts from the texture, refills it or is drawn whole. Next comes
 * first; a reuse plan leads to Show, a capture plan to BeginCapture, the drawing and EndCapture,
 * which takes over the range that Next left pending. Dropping the layer clears its keys but keeps
 * the texture for a later capture at the same size.
 */
#include "engine/render/StillLayer.h"

#include <algorithm>

#include "engine/render/ImageSource.h"

namespace eng {
namespace {

bool SameItem(const DrawItem& a, const DrawItem& b) noexcept {
    return a.image == b.image && a.source == b.source && a.dest == b.dest && a.pivot == b.pivot && a.angle == b.angle &&
           a.flipX == b.flipX && a.flipY == b.flipY && a.tint == b.tint && a.blend == b.blend &&
           a.clipped == b.clipped && (!a.clipped || a.clip == b.clip) && a.border == b.border &&
           a.destBorder == b.destBorder;
}

template <class Keys>
std::size_t CommonPrefix(const Keys& a, const Keys& b) noexcept {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

} // namespace

bool StillLayer::Key::operator==(const Key& o) const noexcept {
    // The identity is never reused, unlike the address; the revision says the picture changed.
    return image == o.image && revision == o.revision && SameItem(item, o.item);
}

StillLayer::~StillLayer() {
    if (texture_) SDL_DestroyTexture(texture_);
}

void StillLayer::SetEnabled(bool on) {
    enabled_ = on;
    if (!on) Drop();
}

void StillLayer::Drop() noexcept {
    valid_ = false;
    layerKeys_.clear();
}

StillLayer::Plan StillLayer::Next(const DrawList& list, std::size_t first, std::size_t cover, ScreenSize screen) {
    Plan plan;
    if (!enabled_) return plan;
    std::swap(keys_, previous_);
    keys_.clear();
    for (const DrawItem& item : list.Items())
        keys_.push_back({item, item.image ? item.image->Id() : 0, item.image ? item.image->Revision() : 0});

    const std::size_t held = CommonPrefix(keys_, previous_);
    std::size_t stable = held;
    // The shortest prefix of this comparison and the earlier ones counts: 10 now after 4 and 8
    // gives 4 stable items.
    for (std::size_t h : held_) stable = std::min(stable, h);
    // Shifting from the back drops the oldest count and frees held_[0] for the newest.
    std::move_backward(std::begin(held_), std::end(held_) - 1, std::end(held_));
    held_[0] = held;

    if (valid_ && !(screen == size_)) Drop();
    if (valid_) {
        const std::size_t end = layerKeys_.size();
        // An opaque cover past the layer hides it: drawing from there is cheaper.
        const bool covered = cover < list.Size() && cover >= end;
        // More items held since it was made: it is made again, larger.
        const bool grown = stable >= end + kMinItems;
        if (first == layerFirst_ && !covered && !grown && CommonPrefix(keys_, layerKeys_) == end) {
            plan.reuse = true;
            plan.end = end;
            ++reuses_;
            return plan;
        }
        Drop();
    }
    // Items below an opaque cover do not count towards the minimum: cover 10 with 12 stable items
    // leaves two, too few for a capture.
    const std::size_t start = cover < list.Size() ? std::max(first, cover) : first;
    if (stable > start && stable - start >= kMinItems) {
        plan.capture = true;
        plan.end = stable;
        // This keeps first rather than start, because the reuse test compares it with a later
        // frame's first.
        pendingFirst_ = first;
        pendingEnd_ = stable;
    }
    return plan;
}

void StillLayer::Show() {
    // Without blending the layer replaces what is on the target, alpha included, instead of mixing
    // with it.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
}

bool StillLayer::BeginCapture(ScreenSize screen) {
    if (!texture_ || !(screen == size_)) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, screen.width,
                                     screen.height);
        size_ = screen;
        if (!texture_) {
            enabled_ = false; // this renderer draws into no texture: frames are drawn whole
            return false;
        }
    }
    if (SDL_SetRenderTarget(renderer_, texture_) != 0) {
        enabled_ = false;
        return false;
    }
    return true;
}

void StillLayer::EndCapture(bool exact) {
    // The target must be reset before Show, which would otherwise copy the texture onto itself.
    SDL_SetRenderTarget(renderer_, nullptr);
    Show();
    ++captures_;
    valid_ = exact;
    if (exact) {
        layerKeys_.assign(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(pendingEnd_));
        layerFirst_ = pendingFirst_;
    }
}

} // namespace eng
