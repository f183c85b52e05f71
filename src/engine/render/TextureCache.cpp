#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ImageSource.h"

namespace eng {
namespace {

constexpr int kMaxTextureSide = 4096;
constexpr float kStandInRatio = 1.2f;           // a stand-in may be this much too large or small
constexpr std::size_t kMaxSizesPerImage = 6;
constexpr std::uint64_t kEvictAfterFrames = 300;
constexpr std::uint64_t kSweepEveryFrames = 60;

void Mirror(SDL_Surface& s, bool flipX, bool flipY) {
    auto* pixels = static_cast<std::uint8_t*>(s.pixels);
    if (flipX)
        for (int y = 0; y < s.h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(pixels + y * s.pitch);
            std::reverse(row, row + s.w);
        }
    if (flipY)
        for (int y = 0; y < s.h / 2; ++y)
            std::swap_ranges(pixels + y * s.pitch, pixels + y * s.pitch + s.w * 4, pixels + (s.h - 1 - y) * s.pitch);
}

bool FullyOpaque(const SDL_Surface& s) {
    const auto* pixels = static_cast<const std::uint8_t*>(s.pixels);
    for (int y = 0; y < s.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + y * s.pitch);
        for (int x = 0; x < s.w; ++x)
            if ((row[x] & s.format->Amask) != s.format->Amask) return false;
    }
    return true;
}

// How far apart two sizes are, as a factor >= 1 on the worse axis.
float Mismatch(int w0, int h0, int w1, int h1) {
    const float fx = static_cast<float>(std::max(w0, w1)) / static_cast<float>(std::min(w0, w1));
    const float fy = static_cast<float>(std::max(h0, h1)) / static_cast<float>(std::min(h0, h1));
    return std::max(fx, fy);
}

} // namespace

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Drop(Variants& v) {
    for (auto& s : v.sizes) SDL_DestroyTexture(s.texture.texture);
    v.sizes.clear();
}

void TextureCache::Clear() {
    for (auto& [key, v] : images_) Drop(v);
    images_.clear();
}

std::size_t TextureCache::Size() const noexcept {
    std::size_t n = 0;
    for (auto& [key, v] : images_) n += v.sizes.size();
    return n;
}

bool TextureCache::Settled(Variants& v, int width, int height) {
    for (auto& w : v.wanted)
        if (w.width == width && w.height == height) {
            if (w.lastFrame + 1 < frame_) w.firstFrame = frame_; // a gap: start counting again
            w.lastFrame = frame_;
            return w.firstFrame < frame_;
        }
    v.wanted.push_back({width, height, frame_, frame_});
    return false;
}

const TextureCache::Texture* TextureCache::Get(const ImageSource& image, int width, int height, bool flipX, bool flipY) {
    if (!failed_.empty() && failed_.contains(image.Id())) return nullptr;
    if (!image.Scalable()) {
        width = std::max(1, static_cast<int>(std::lround(image.NaturalSize().x)));
        height = std::max(1, static_cast<int>(std::lround(image.NaturalSize().y)));
    }
    width = std::clamp(width, 1, kMaxTextureSide);
    height = std::clamp(height, 1, kMaxTextureSide);
    Variants& v = images_[Key{image.Id(), (flipX ? 1 : 0) | (flipY ? 2 : 0)}];
    if (v.revision != image.Revision()) {
        Drop(v);
        v.revision = image.Revision();
    }
    Sized* nearest = nullptr;
    float nearestOff = 0;
    for (auto& s : v.sizes) {
        const float off = Mismatch(s.texture.width, s.texture.height, width, height);
        if (off == 1.0f) {
            s.lastUsed = frame_;
            return &s.texture;
        }
        if (s.made == frame_) continue; // first sight of this picture: make each size exactly
        if (!nearest || off < nearestOff) {
            nearest = &s;
            nearestOff = off;
        }
    }
    const bool settled = Settled(v, width, height);
    if (nearest && nearestOff <= kStandInRatio && !settled) {
        nearest->lastUsed = frame_;
        return &nearest->texture;
    }
    return Make(image, width, height, flipX, flipY, v);
}

const TextureCache::Texture* TextureCache::Make(const ImageSource& image, int width, int height, bool flipX,
                                                bool flipY, Variants& into) {
    SDL_Surface* raw = nullptr;
    try {
        raw = image.Rasterize(width, height);
    } catch (const std::exception& e) {
        failed_.insert(image.Id());
        Log::Error(std::string("cannot draw ") + e.what());
        return nullptr;
    }
    ++rasterizations_;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    Sized made;
    if (surface) {
        Mirror(*surface, flipX, flipY);
        made.texture.opaque = FullyOpaque(*surface);
        made.texture.width = surface->w;
        made.texture.height = surface->h;
        made.texture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
    }
    if (!made.texture.texture) {
        failed_.insert(image.Id());
        Log::Error("cannot make a texture of " + image.Describe() + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(made.texture.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made.texture.texture, SDL_ScaleModeLinear);
    made.made = made.lastUsed = frame_;
    if (into.sizes.size() >= kMaxSizesPerImage) {
        auto oldest = std::min_element(into.sizes.begin(), into.sizes.end(),
                                       [](const Sized& a, const Sized& b) { return a.lastUsed < b.lastUsed; });
        SDL_DestroyTexture(oldest->texture.texture);
        into.sizes.erase(oldest);
    }
    into.sizes.push_back(made);
    return &into.sizes.back().texture;
}

void TextureCache::EndFrame() {
    ++frame_;
    if (frame_ % kSweepEveryFrames != 0) return;
    for (auto it = images_.begin(); it != images_.end();) {
        Variants& v = it->second;
        std::erase_if(v.sizes, [this](const Sized& s) {
            if (frame_ - s.lastUsed <= kEvictAfterFrames) return false;
            SDL_DestroyTexture(s.texture.texture);
            return true;
        });
        std::erase_if(v.wanted, [this](const Wanted& w) { return w.lastFrame + 1 < frame_; });
        it = v.sizes.empty() && v.wanted.empty() ? images_.erase(it) : std::next(it);
    }
}

} // namespace eng
