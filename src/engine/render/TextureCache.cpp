#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/ImageSource.h"

namespace eng {
namespace {

constexpr int kStepsPerOctave = 8;
constexpr int kMinBucket = -8 * kStepsPerOctave; // 1/256
constexpr int kMaxBucket = 6 * kStepsPerOctave;  // 64x
constexpr int kMaxTextureSide = 4096;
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

} // namespace

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
    for (auto& [key, e] : entries_)
        if (e.texture.texture) SDL_DestroyTexture(e.texture.texture);
    entries_.clear();
}

int TextureCache::BucketOf(float scale) noexcept {
    if (!(scale > 0)) return kMinBucket;
    const float steps = std::ceil(std::log2(scale) * kStepsPerOctave - 1e-3f);
    if (!(steps > kMinBucket)) return kMinBucket;
    if (!(steps < kMaxBucket)) return kMaxBucket;
    return static_cast<int>(steps);
}

float TextureCache::BucketScale(int bucket) noexcept {
    return std::exp2(static_cast<float>(bucket) / kStepsPerOctave);
}

const TextureCache::Texture* TextureCache::Get(const ImageSource& image, float scale, bool flipX, bool flipY) {
    if (!failed_.empty() && failed_.contains(image.Id())) return nullptr;
    const int bucket = image.Scalable() ? BucketOf(scale) : 0;
    const Key key{image.Id(), bucket, (flipX ? 1 : 0) | (flipY ? 2 : 0)};
    auto it = entries_.find(key);
    if (it != entries_.end() && it->second.revision != image.Revision()) {
        SDL_DestroyTexture(it->second.texture.texture);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        Entry entry;
        if (!Make(image, bucket, flipX, flipY, entry)) return nullptr;
        it = entries_.emplace(key, entry).first;
    }
    it->second.lastUsed = frame_;
    return &it->second.texture;
}

bool TextureCache::Make(const ImageSource& image, int bucket, bool flipX, bool flipY, Entry& out) {
    const Vec2 natural = image.NaturalSize();
    const float scale = image.Scalable() ? BucketScale(bucket) : 1.0f;
    float w = std::max(1.0f, std::round(natural.x * scale)), h = std::max(1.0f, std::round(natural.y * scale));
    if (const float longest = std::max(w, h); longest > kMaxTextureSide) {
        w = std::max(1.0f, std::floor(w * kMaxTextureSide / longest));
        h = std::max(1.0f, std::floor(h * kMaxTextureSide / longest));
    }
    SDL_Surface* raw = nullptr;
    try {
        raw = image.Rasterize(static_cast<int>(w), static_cast<int>(h));
    } catch (const std::exception& e) {
        failed_.insert(image.Id());
        Log::Error(std::string("cannot draw ") + e.what());
        return false;
    }
    ++rasterizations_;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!surface) {
        failed_.insert(image.Id());
        Log::Error("cannot draw " + image.Describe() + ": " + SDL_GetError());
        return false;
    }
    Mirror(*surface, flipX, flipY);
    out.texture.opaque = FullyOpaque(*surface);
    out.texture.width = surface->w;
    out.texture.height = surface->h;
    out.texture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!out.texture.texture) {
        failed_.insert(image.Id());
        Log::Error("cannot make a texture of " + image.Describe() + ": " + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(out.texture.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(out.texture.texture, SDL_ScaleModeLinear);
    out.revision = image.Revision();
    return true;
}

void TextureCache::EndFrame() {
    ++frame_;
    if (frame_ % kSweepEveryFrames != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
            SDL_DestroyTexture(it->second.texture.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace eng
