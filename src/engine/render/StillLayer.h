#pragma once
// The bottom of a frame that holds still, kept in a texture of the screen's
// size: while the first items of the draw list stay exactly as they were (the
// same fields, the same picture at the same revision), the frame starts with
// one copy of that texture and draws only the items after it. Any change to
// an item it holds drops it, so it can never show stale pixels; it is made
// again once the items have held for a few frames, and only when every item
// in it was drawn from its exact texture (no stand-in that a later frame
// would replace).
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/ScreenSize.h"

namespace eng {

class StillLayer {
public:
    // Frames the items must hold before a layer is made of them.
    static constexpr int kHoldFrames = 3;
    // Fewer items than this are cheaper to draw than the layer is to copy.
    static constexpr std::size_t kMinItems = 3;

    explicit StillLayer(SDL_Renderer* renderer) noexcept : renderer_(renderer) {}
    ~StillLayer();
    StillLayer(const StillLayer&) = delete;
    StillLayer& operator=(const StillLayer&) = delete;

    void SetEnabled(bool on);
    bool Enabled() const noexcept { return enabled_; }

    // Compares a frame's list with the frames before. `first` is its first
    // visible item; `cover`, an item from which an opaque picture paints the
    // whole screen, or the list's size.
    struct Plan {
        bool reuse = false;   // the layer holds items [first, end): copy it and go on from `end`
        bool capture = false; // draw items [first, end) into the layer (BeginCapture / EndCapture)
        std::size_t end = 0;
    };
    Plan Next(const DrawList& list, std::size_t first, std::size_t cover, ScreenSize screen);

    // Draws the layer over the whole target.
    void Show();
    // Points the renderer at the layer; false when it cannot be made.
    bool BeginCapture(ScreenSize screen);
    // Back to the screen, showing the layer; it is kept only if `exact`.
    void EndCapture(bool exact);

    // Frames that started from the layer, and layers made (tests, benchmarks).
    std::uint64_t Reuses() const noexcept { return reuses_; }
    std::uint64_t Captures() const noexcept { return captures_; }

private:
    struct Key {
        DrawItem item;
        std::uint64_t image = 0, revision = 0;
        bool operator==(const Key& o) const noexcept;
    };
    void Drop() noexcept;

    SDL_Renderer* renderer_;
    bool enabled_ = true;
    SDL_Texture* texture_ = nullptr;
    ScreenSize size_{0, 0};
    std::vector<Key> keys_, previous_; // this frame's items and the last frame's
    std::size_t held_[kHoldFrames - 1] = {}; // items held from the frame before, for the last frames
    // The layer: the items it holds and the first visible one when it was made.
    bool valid_ = false;
    std::vector<Key> layerKeys_;
    std::size_t layerFirst_ = 0;
    std::size_t pendingFirst_ = 0, pendingEnd_ = 0;
    std::uint64_t reuses_ = 0, captures_ = 0;
};

} // namespace eng
