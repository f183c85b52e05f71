/*
 * Replays a finished draw list with one straight texture copy per item. Draw asks FindVisibleStart
 * where to begin, looks for a later covering picture, then walks the rest in order, fetching each
 * texture from Prepare. Prepare builds a texture the first time an image, size and tint meet and
 * keeps it for the object's life, so the first frames pay for rasterising and a repeated list
 * costs copies alone. The cover search and the drawing loop share that cache and the same rounding
 * in Measure.
 */
#pragma once
// What a frame would cost a plain program: the same pixel area as the game's
// draw list, each item an unscaled copy of a texture prepared at its drawn
// size (the item's picture, tint and alpha baked in), opaque where the
// item's pixels are all opaque and blended where not, after the same clear.
// Like the game, it skips the clear and what lies below when an opaque
// picture covers the whole screen. The game's renderer is measured against
// it (`vs_plain`).
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/render/DrawList.h"
#include "engine/render/ImageSource.h"
#include "engine/render/Renderer.h"

class PlainBaseline {
public:
    explicit PlainBaseline(SDL_Renderer* renderer) : renderer_(renderer) {}
    // Runs while the SDL renderer still exists: destroying a renderer frees its textures too, so
    // this object must go first.
    ~PlainBaseline() {
        for (auto& [key, p] : prepared_) SDL_DestroyTexture(p.texture);
    }
    // A copy would hold the same texture pointers and destroy them twice.
    PlainBaseline(const PlainBaseline&) = delete;
    PlainBaseline& operator=(const PlainBaseline&) = delete;

    void Draw(const eng::DrawList& list, eng::ScreenSize screen) {
        const eng::VisibleStart start = eng::FindVisibleStart(list, screen);
        // The last call may have left a clip set; clearing it matches `clipped` starting false
        // below.
        SDL_RenderSetClipRect(renderer_, nullptr);
        const auto& items = list.Items();
        std::size_t first = OpaqueCover(list, start.first, screen);
        // No cover was found, or the list is empty: clear, then draw from the visible start.
        if (first == items.size()) {
            first = start.first;
            SDL_SetRenderDrawColor(renderer_, Byte(start.clear.r), Byte(start.clear.g), Byte(start.clear.b), 255);
            SDL_RenderClear(renderer_);
        }
        bool clipped = false;
        for (std::size_t i = first; i < items.size(); ++i) {
            const eng::DrawItem& item = items[i];
            int w = 0, h = 0;
            if (!Measure(item, w, h)) continue;
            // An unclipped item after a clipped one also enters here, to lift the old clip.
            if (item.clipped || clipped) {
                const SDL_Rect clip{item.clip.x, item.clip.y, std::max(0, item.clip.w), std::max(0, item.clip.h)};
                SDL_RenderSetClipRect(renderer_, item.clipped ? &clip : nullptr);
                clipped = item.clipped;
            }
            const Prepared& p = Prepare(item, w, h);
            if (!p.texture) continue;
            // Width and height equal the texture's, so the copy never scales.
            const SDL_Rect dst{static_cast<int>(std::lround(item.dest.x)), static_cast<int>(std::lround(item.dest.y)), w, h};
            SDL_RenderCopy(renderer_, p.texture, nullptr, &dst);
        }
    }

    std::size_t TextureCount() const noexcept { return prepared_.size(); }

private:
    struct Key {
        std::uint64_t image;
        int w, h;
        std::uint32_t tint;
        bool flipX, flipY;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const noexcept {
            // The flips are left out: keys differing there share a bucket and are told apart by
            // operator==.
            return std::hash<std::uint64_t>()(k.image * 1000003u ^ static_cast<std::uint64_t>(k.w) * 8191u ^
                                              static_cast<std::uint64_t>(k.h) * 131u ^ k.tint);
        }
    };
    struct Prepared {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
    };

    // Rounds to whole pixels and refuses empty or huge sizes: a width of 0.4 becomes 0 and the
    // item is skipped.
    static bool Measure(const eng::DrawItem& item, int& w, int& h) {
        w = static_cast<int>(std::lround(item.dest.w));
        h = static_cast<int>(std::lround(item.dest.h));
        return w > 0 && h > 0 && w <= 8192 && h <= 8192;
    }

    // The last item from `first` on that paints the whole screen opaque, or the list's size.
    std::size_t OpaqueCover(const eng::DrawList& list, std::size_t first, eng::ScreenSize screen) {
        const auto& items = list.Items();
        // Backwards, so the topmost cover wins and the most items are skipped.
        for (std::size_t i = items.size(); i-- > first;) {
            const eng::DrawItem& item = items[i];
            int w = 0, h = 0;
            if (!item.image || item.clipped || item.angle != 0 || Byte(item.tint.a) != 255 || !Measure(item, w, h))
                continue;
            const long x = std::lround(item.dest.x), y = std::lround(item.dest.y);
            // On a 1280-wide screen, x = -10 needs a width of at least 1290.
            if (x > 0 || y > 0 || x + w < screen.width || y + h < screen.height) continue;
            // Asked last, since a first call rasterises; the drawing loop then finds the texture
            // cached.
            if (Prepare(item, w, h).opaque) return i;
        }
        return items.size();
    }

    // Clamps, then rounds to nearest: 0.5 gives 128.
    static Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

    const Prepared& Prepare(const eng::DrawItem& item, int w, int h) {
        // Packed with red in the top byte and alpha in the lowest, unlike the ARGB pixels below,
        // hence the differing shifts.
        const std::uint32_t tint = (std::uint32_t{Byte(item.tint.r)} << 24) | (std::uint32_t{Byte(item.tint.g)} << 16) |
                                   (std::uint32_t{Byte(item.tint.b)} << 8) | Byte(item.tint.a);
        const Key key{item.image ? item.image->Id() : 0, w, h, tint, item.flipX, item.flipY};
        // The entry goes in before the work, so a picture that fails to rasterise stays cached as
        // a transparent texture and is not retried each frame.
        auto [it, added] = prepared_.try_emplace(key);
        if (!added) return it->second;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!item.image) {
            SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
        } else {
            SDL_Surface* raw = nullptr;
            try {
                // Scalable images are rasterised at the drawn size; others at their natural size
                // and stretched below.
                raw = item.image->Scalable() ? item.image->Rasterize(w, h)
                                             : item.image->Rasterize(static_cast<int>(item.image->NaturalSize().x),
                                                                     static_cast<int>(item.image->NaturalSize().y));
            } catch (const std::exception&) {
            }
            if (raw) {
                SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(raw);
                // Without this the blit would blend into the empty surface instead of copying
                // colour and alpha as they are.
                SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
                if (argb->w == w && argb->h == h) SDL_BlitSurface(argb, nullptr, surface, nullptr);
                else SDL_SoftStretchLinear(argb, nullptr, surface, nullptr);
                SDL_FreeSurface(argb);
            }
        }
        bool opaque = true;
        for (int y = 0; y < h; ++y) {
            // Rows are stepped by pitch, in bytes, which may exceed w * 4.
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < w; ++x) {
                const std::uint32_t p = row[x];
                // Each channel is multiplied by its tint over 255: a solid pixel under tint alpha
                // 128 gets 255 * 128 / 255 = 128, and that one pixel makes the texture blended.
                const std::uint32_t a = ((p >> 24) * (tint & 0xFF)) / 255, r = (((p >> 16) & 0xFF) * (tint >> 24)) / 255,
                                    g = (((p >> 8) & 0xFF) * ((tint >> 16) & 0xFF)) / 255,
                                    b = ((p & 0xFF) * ((tint >> 8) & 0xFF)) / 255;
                row[x] = (a << 24) | (r << 16) | (g << 8) | b;
                opaque = opaque && a == 255;
            }
        }
        it->second.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        it->second.opaque = opaque;
        SDL_FreeSurface(surface);
        // Set explicitly, because a texture made from a surface with alpha blends by default; an
        // opaque one can skip reading the target.
        SDL_SetTextureBlendMode(it->second.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        return it->second;
    }

    SDL_Renderer* renderer_;
    // Nothing is evicted, so a tint or size that changes every frame adds a texture every frame.
    std::unordered_map<Key, Prepared, KeyHash> prepared_;
};
