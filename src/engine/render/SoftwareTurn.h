#pragma once
// Turned copies on SDL's software renderer. SDL turns the whole picture into a
// new surface on every call, its full bounding box however little of it
// shows (a 1440-pixel wheel half off screen: 30-45 ms a frame); this samples
// only the pixels that land inside the clip, bilinearly as SDL does, into one
// scratch texture kept between frames, and copies that.
#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class SoftwareTurn {
public:
    explicit SoftwareTurn(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SoftwareTurn();
    SoftwareTurn(const SoftwareTurn&) = delete;
    SoftwareTurn& operator=(const SoftwareTurn&) = delete;

    // Draws `source` of `texture` into `dest` turned `degrees` clockwise about
    // `pivot` (from dest's top-left), with the texture's tint and blend mode,
    // only where it meets `clip`. False when the texture's pixels cannot be
    // read (only streaming ones can): the caller turns it with SDL instead.
    bool Copy(SDL_Texture* texture, RectI source, RectF dest, float degrees, Vec2 pivot, RectI clip);

private:
    bool Reserve(int width, int height);

    SDL_Renderer* renderer_;
    SDL_Texture* scratch_ = nullptr;
    int scratchWidth_ = 0, scratchHeight_ = 0;
};

} // namespace eng
