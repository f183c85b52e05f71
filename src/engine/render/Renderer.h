#pragma once
// Executes draw lists on an SDL renderer: the window's (hardware where there is
// one) or the headless software renderer. Owns the textures it makes, so it
// must go before the SDL renderer it draws with.
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/ScreenSize.h"
#include "engine/render/SoftwareTurn.h"
#include "engine/render/StillLayer.h"
#include "engine/render/TextureCache.h"

struct SDL_Renderer;

namespace eng {

class Graphics;

// Where a draw list starts to show: the last unclipped opaque fill over the
// whole screen is the clear itself and hides everything before it.
struct VisibleStart {
    std::size_t first = 0; // the first item drawn
    Color4 clear{0, 0, 0, 1};
};
VisibleStart FindVisibleStart(const DrawList& list, ScreenSize screen) noexcept;

class Renderer {
public:
    explicit Renderer(SDL_Renderer* renderer);

    SDL_Renderer* Handle() const noexcept { return renderer_; }
    ScreenSize OutputSize() const noexcept;

    // Builds the frame from the running scenes and draws it; presenting is the caller's.
    void DrawFrame(Graphics& graphics);
    // Clears (to black, or to the colour of an opaque fill that covers the
    // screen), then draws the items that show, in order.
    void Draw(const DrawList& list);

    const DrawList& LastFrame() const noexcept { return frame_; }
    TextureCache& Textures() noexcept { return textures_; }
    // The bottom of the frame that holds still, drawn once and copied after.
    StillLayer& Layer() noexcept { return layer_; }

private:
    // What drawing an image item takes: its texture and where it goes.
    struct ItemPlan {
        TextureRequest request;
        RectF dest, source;
        float angle = 0;
        bool sliced = false;
        Edges border, destBorder;
    };
    static bool Plan(const DrawItem& item, ItemPlan& plan) noexcept;
    // Pictures shown for the first time are rasterised together, on several
    // threads; those under an opaque picture (before `hiddenUntil`) and the
    // upright pictures of turned ones are prefetched on the worker instead.
    void MakeNewPictures(const DrawList& list, std::size_t first, std::size_t hiddenUntil);
    // The last item from `first` on that paints every pixel opaque with a
    // texture already made, or kNone.
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t OpaqueCover(const DrawList& list, std::size_t first) const;
    void DrawItems(const DrawList& list, std::size_t from, std::size_t to);
    void KeepTextures(const DrawList& list, std::size_t from, std::size_t to);
    void DrawOne(const DrawItem& item);
    void Fill(const DrawItem& item, RectF dest);
    void Copy(const TextureCache::Texture& texture, RectF source, RectF dest, float angle, Vec2 pivot);
    void Slices(const TextureCache::Texture& texture, const DrawItem& item, RectF source, RectF dest, Edges b, Edges d,
                float angle);
    void ApplyClip(const DrawItem& item);

    SDL_Renderer* renderer_;
    SoftwareTurn turn_; // on SDL's software renderer
    TextureCache textures_;
    StillLayer layer_;
    FrameBuilder builder_;
    DrawList frame_;
    std::vector<TextureCache::Pending> pending_;
    ScreenSize output_{0, 0}; // of the last frame drawn
    bool clipped_ = false;
    RectI clip_;
};

} // namespace eng
