#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/core/Portable.h"
#include "engine/render/ImageSource.h"
#include "engine/render/PictureFetcher.h"
#include "engine/render/PinnedFormats.h"

namespace eng {
namespace {

constexpr int kMaxTextureSide = 4096;
constexpr float kStandInRatio = 1.2f;   // a scaled stand-in may be this much too large or small
constexpr float kOwnSizeRatio = 1.03f;  // this close, a texture is drawn at its own size
constexpr std::uint64_t kSettleFrames = 2;     // a size or panel asked this often running is made
// A tint held this long is baked: a slow fade repeats its alpha byte for a
// frame or two, and each bake rasterises the picture again.
constexpr std::uint64_t kTintSettleFrames = 10;
constexpr std::uint64_t kOwnSizeFrames = 30;   // ...and one drawn at a near size after this many
constexpr std::uint64_t kTurnSettleFrames = 10; // a big picture's angle held this long after a turn is baked
constexpr std::uint64_t kSpinWindowFrames = 30;  // this many turned rasterisations in a window: spinning
// From this size a turn costs more to rasterise than to draw turned every
// frame: such a picture is baked only once its angle holds. A smaller one is
// baked at each angle it is asked at, so a sway draws from a few cached angles.
constexpr int kBigTurnPixels = 512 * 512;
constexpr std::size_t kMaxEntriesPerImage = 48;
constexpr std::uint64_t kEvictAfterFrames = 3600; // a minute: walkers rest between walks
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

// The same arithmetic as SDL's colour and alpha modulation, so a baked tint
// draws what a modulated one did.
void BakeTint(SDL_Surface& s, std::uint32_t tint) {
    const std::uint32_t tr = tint >> 24, tg = (tint >> 16) & 0xFF, tb = (tint >> 8) & 0xFF, ta = tint & 0xFF;
    auto* pixels = static_cast<std::uint8_t*>(s.pixels);
    for (int y = 0; y < s.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + y * s.pitch);
        for (int x = 0; x < s.w; ++x) { // ARGB8888
            const std::uint32_t p = row[x];
            const std::uint32_t a = ((p >> 24) * ta) / 255, r = (((p >> 16) & 0xFF) * tr) / 255,
                                g = (((p >> 8) & 0xFF) * tg) / 255, b = ((p & 0xFF) * tb) / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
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

bool Shows(const TextureCache::Texture& t, const TextureRequest& r) {
    return t.pictureWidth == r.width && t.pictureHeight == r.height && t.flipX == r.flipX && t.flipY == r.flipY &&
           t.angleSteps == r.angleSteps && t.tint == r.tint && t.sliced == r.sliced && (!r.sliced || t.slices == r.slices);
}

// Copies the nine pieces of `picture` into a new surface of the composed size;
// the stretched ones with the renderer's own linear stretch.
SDL_Surface* Compose(SDL_Surface& picture, const SliceLayout& l, Vec2 natural) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, l.cols[3], l.rows[3], 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_SetSurfaceBlendMode(&picture, SDL_BLENDMODE_NONE);
    const float kx = static_cast<float>(picture.w) / natural.x, ky = static_cast<float>(picture.h) / natural.y;
    auto edge = [](float v, float k, int limit) { return std::clamp(static_cast<int>(std::lround(v * k)), 0, limit); };
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const int x0 = edge(l.sourceCols[i], kx, picture.w), x1 = std::max(x0, edge(l.sourceCols[i + 1], kx, picture.w));
            const int y0 = edge(l.sourceRows[j], ky, picture.h), y1 = std::max(y0, edge(l.sourceRows[j + 1], ky, picture.h));
            SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
            SDL_Rect dst{l.cols[i], l.rows[j], l.cols[i + 1] - l.cols[i], l.rows[j + 1] - l.rows[j]};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            if (src.w == dst.w && src.h == dst.h) SDL_BlitSurface(&picture, &src, out, &dst);
            else SDL_SoftStretchLinear(&picture, &src, out, &dst);
        }
    return out;
}

} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

TextureCache::~TextureCache() {
    fetcher_.reset(); // its results are surfaces, not textures: nothing of the renderer's
    Clear();
}

void TextureCache::Prefetch(const ImageSource& image, const TextureRequest& request) {
    TextureRequest r = request;
    if (!Normalise(image, r)) return;
    if (Entry* e = Exact(image, r)) {
        // Kept like a drawn one: a hidden picture made ahead is not the first to be freed.
        e->lastUsed = frame_;
        return;
    }
    if (fetcher_ && fetcher_->Pending(image.Id(), r)) return;
    // One core (the browser build has no threads): no worker, the frame that shows it makes it.
    static const bool kWorkerRuns = std::thread::hardware_concurrency() > 1;
    if (!kWorkerRuns) return;
    std::shared_ptr<const ImageSource> copy = image.Snapshot();
    if (!copy) return;
    if (!fetcher_) fetcher_ = std::make_unique<PictureFetcher>(&TextureCache::Draw);
    fetcher_->Add(std::move(copy), image.Id(), image.Revision(), r);
}

void TextureCache::TakePrefetched() {
    if (!fetcher_) return;
    for (PictureFetcher::Done& done : fetcher_->Take()) {
        Variants& v = images_[done.image];
        if (v.entries.empty()) v.revision = done.revision;
        // A failure is left for the frame that asks for the picture to report.
        const bool wanted = done.surface && !failed_.contains(done.image) && v.revision == done.revision &&
                            std::none_of(v.entries.begin(), v.entries.end(),
                                         [&](const Entry& e) { return Shows(e.texture, done.request); });
        if (!wanted) {
            SDL_FreeSurface(done.surface);
            continue;
        }
        const Texture made = TextureOf(done.surface);
        if (made.texture && Adopt(done.request, made, v)) ++stats_.prefetched;
    }
}

void TextureCache::WaitForPrefetches() {
    if (fetcher_) fetcher_->WaitIdle();
}

void TextureCache::Drop(Variants& v) {
    for (auto& e : v.entries) {
        SDL_DestroyTexture(e.texture.texture);
        bytes_ -= e.texture.Bytes();
    }
    v.entries.clear();
}

void TextureCache::Clear() {
    for (auto& [id, v] : images_) Drop(v);
    images_.clear();
}

std::size_t TextureCache::Size() const noexcept {
    std::size_t n = 0;
    for (auto& [id, v] : images_) n += v.entries.size();
    return n;
}

std::uint64_t TextureCache::Streak(Variants& v, const TextureRequest& r) {
    for (auto& w : v.wanted)
        if (w.request == r) {
            if (w.lastFrame + 1 < frame_) w.firstFrame = frame_; // a gap: start counting again
            w.lastFrame = frame_;
            return frame_ - w.firstFrame + 1;
        }
    v.wanted.push_back({r, frame_, frame_});
    return 1;
}

bool TextureCache::FirstSight(const Variants& v) const {
    return std::all_of(v.entries.begin(), v.entries.end(), [this](const Entry& e) { return e.made == frame_; });
}

bool TextureCache::Spinning(const Variants& v) const {
    // A spin drawn upright makes no turned pictures: it stays a spin while it is asked turned.
    const std::uint64_t oldest = v.turnedMade[v.turnedNext]; // frame + 1, 0 when unused
    return (oldest != 0 && frame_ + 1 - oldest < kSpinWindowFrames) ||
           (v.spunAt != 0 && frame_ + 1 - v.spunAt < kSpinWindowFrames);
}

bool TextureCache::Turning(const Variants& v) const {
    if (v.angleMovedAt == 0) return false;
    const std::uint64_t held = frame_ + 2 - v.angleMovedAt; // frames at this angle, this one included
    return held < kTurnSettleFrames;
}

const TextureCache::Texture* TextureCache::Find(Variants& v, const TextureRequest& r) {
    for (auto& e : v.entries)
        if (Shows(e.texture, r)) {
            e.lastUsed = frame_;
            return &e.texture;
        }
    return nullptr;
}

bool TextureCache::Normalise(const ImageSource& image, TextureRequest& r) const {
    if (!failed_.empty() && failed_.contains(image.Id())) return false;
    if (!image.Scalable()) {
        r.width = std::max(1, static_cast<int>(std::lround(image.NaturalSize().x)));
        r.height = std::max(1, static_cast<int>(std::lround(image.NaturalSize().y)));
    }
    r.width = std::clamp(r.width, 1, kMaxTextureSide);
    r.height = std::clamp(r.height, 1, kMaxTextureSide);
    if (r.sliced && (r.slices.cols[3] < 1 || r.slices.rows[3] < 1 || r.slices.cols[3] > kMaxTextureSide ||
                     r.slices.rows[3] > kMaxTextureSide))
        r.sliced = false;
    if (r.angleSteps != 0 && !image.Turns()) r.angleSteps = 0;
    return true;
}

TextureCache::Variants& TextureCache::VariantsOf(const ImageSource& image) {
    Variants& v = images_[image.Id()];
    if (v.revision != image.Revision()) {
        Drop(v);
        v.revision = image.Revision();
    }
    return v;
}

const TextureCache::Entry* TextureCache::Exact(const ImageSource& image, const TextureRequest& normalised) const {
    const auto it = images_.find(image.Id());
    if (it == images_.end() || it->second.revision != image.Revision()) return nullptr;
    for (const Entry& e : it->second.entries)
        if (Shows(e.texture, normalised)) return &e;
    return nullptr;
}

TextureCache::Entry* TextureCache::Exact(const ImageSource& image, const TextureRequest& normalised) {
    return const_cast<Entry*>(std::as_const(*this).Exact(image, normalised));
}

const TextureCache::Texture* TextureCache::Cached(const ImageSource& image, const TextureRequest& request) const {
    TextureRequest r = request;
    if (!Normalise(image, r)) return nullptr;
    const Entry* e = Exact(image, r);
    return e ? &e->texture : nullptr;
}

void TextureCache::Keep(const ImageSource& image, const TextureRequest& request) {
    TextureRequest r = request;
    if (!Normalise(image, r)) return;
    if (Entry* e = Exact(image, r)) e->lastUsed = frame_;
}

bool TextureCache::WillMake(const ImageSource& image, const TextureRequest& request) {
    TextureRequest r = request;
    if (!Normalise(image, r)) return false;
    const auto it = images_.find(image.Id());
    if (it == images_.end()) return true;
    Variants& v = it->second;
    if (v.revision != image.Revision()) return true;
    return FirstSight(v) && std::none_of(v.entries.begin(), v.entries.end(),
                                         [&](const Entry& e) { return Shows(e.texture, r); });
}

void TextureCache::MakeAll(const std::vector<Pending>& list) {
    std::vector<Pending> todo;
    for (const Pending& p : list) {
        Pending n = p;
        if (!Normalise(*n.image, n.request)) continue;
        const bool twice = std::any_of(todo.begin(), todo.end(), [&](const Pending& q) {
            return q.image->Id() == n.image->Id() && q.request == n.request;
        });
        if (!twice) todo.push_back(n);
    }
    struct Result {
        SDL_Surface* surface = nullptr;
        std::string error; // why it was not drawn
        Texture made;
        std::string uploadError; // why it has no texture
    };
    std::vector<Result> results(todo.size());
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::condition_variable drawn;
    std::vector<std::size_t> ready; // drawn, not yet uploaded
    auto work = [&] {
        for (std::size_t i = next++; i < todo.size(); i = next++) {
            try {
                results[i].surface = Draw(*todo[i].image, todo[i].request);
            } catch (const std::exception& e) {
                results[i].error = e.what();
            }
            {
                const std::lock_guard lock(mutex);
                ready.push_back(i);
            }
            drawn.notify_one();
        }
    };
    const std::size_t threads = std::min<std::size_t>(todo.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    {
        const FrameProfile::Scope raster(ProfilePhase::Rasterise);
        // SDL shares one refcounted record per pixel format among all surfaces. Held
        // here, the formats the workers' surfaces use are never made or freed by them.
        const PinnedFormats pinned;
        std::vector<JoiningThread> pool;
        if (threads > 1) {
            for (std::size_t i = 0; i < threads; ++i) pool.emplace_back(work);
        } else {
            work();
        }
        // Only this thread may use the renderer: it uploads each picture as it
        // comes, while the workers still draw the others.
        for (std::size_t uploaded = 0; uploaded < todo.size(); ++uploaded) {
            std::size_t i = 0;
            {
                std::unique_lock lock(mutex);
                drawn.wait(lock, [&] { return !ready.empty(); });
                i = ready.back();
                ready.pop_back();
            }
            if (!results[i].error.empty()) continue;
            results[i].made = TextureOf(results[i].surface);
            if (!results[i].made.texture) results[i].uploadError = SDL_GetError();
        }
    }
    // Kept in the list's order, whatever order they came in.
    for (std::size_t i = 0; i < todo.size(); ++i) {
        const ImageSource& image = *todo[i].image;
        if (!results[i].error.empty()) {
            failed_.insert(image.Id());
            Log::Error("cannot draw " + results[i].error);
            continue;
        }
        if (failed_.contains(image.Id())) {
            if (results[i].made.texture) SDL_DestroyTexture(results[i].made.texture);
            continue;
        }
        ++stats_.rasterizations;
        Insert(image, todo[i].request, results[i].made, results[i].uploadError, VariantsOf(image));
    }
}

const TextureCache::Texture* TextureCache::Get(const ImageSource& image, const TextureRequest& request) {
    TextureRequest r = request;
    if (!Normalise(image, r)) return nullptr;
    Variants& v = VariantsOf(image);
    if (r.angleSteps != v.lastAngleSteps) {
        v.lastAngleSteps = r.angleSteps;
        v.angleMovedAt = frame_ + 1;
    }
    if (const Texture* hit = Find(v, r)) {
        ++stats_.hits;
        return hit;
    }
    const std::uint64_t made = stats_.rasterizations;
    const Texture* t = Serve(image, v, r);
    if (t && stats_.rasterizations == made) ++stats_.standIns;
    return t;
}

const TextureCache::Texture* TextureCache::Serve(const ImageSource& image, Variants& v, const TextureRequest& r) {
    if (const Texture* hit = Find(v, r)) return hit;
    if (FirstSight(v)) return Make(image, r, v);
    const std::uint64_t streak = Streak(v, r);
    if (!r.sliced) {
        Entry* nearest = nullptr;
        float nearestOff = 0;
        for (auto& e : v.entries) {
            const Texture& t = e.texture;
            if (e.made == frame_ || t.sliced || t.flipX != r.flipX || t.flipY != r.flipY ||
                t.angleSteps != r.angleSteps || t.tint != r.tint)
                continue;
            const float off = Mismatch(t.pictureWidth, t.pictureHeight, r.width, r.height);
            if (!nearest || off < nearestOff) {
                nearest = &e;
                nearestOff = off;
            }
        }
        if (nearest && ((nearestOff <= kOwnSizeRatio && streak < kOwnSizeFrames) ||
                        (nearestOff <= kStandInRatio && streak < kSettleFrames))) {
            nearest->lastUsed = frame_;
            return &nearest->texture;
        }
    }
    // What keeps changing is drawn from the plain texture.
    TextureRequest plain = r;
    if ((r.tint & 0xFFFFFF00u) == (kNoTint & 0xFFFFFF00u) && !r.sliced) {
        // An opaque picture faded: SDL blends its alpha-less texture at a
        // constant alpha faster than it copies one with the alpha baked in.
        plain.tint = kNoTint;
        if (const Texture* upright = Find(v, plain); upright && upright->opaque) return upright;
        plain.tint = r.tint;
    }
    if (r.tint != kNoTint && streak < kTintSettleFrames) {
        plain.tint = kNoTint;
        return Serve(image, v, plain);
    }
    if (r.sliced && streak < kSettleFrames) {
        plain.sliced = false;
        return Serve(image, v, plain);
    }
    const bool big = static_cast<long long>(r.width) * r.height >= kBigTurnPixels;
    if (r.angleSteps != 0 && (big ? Turning(v) : Spinning(v))) {
        if (!big) v.spunAt = frame_ + 1;
        plain.angleSteps = 0;
        return Serve(image, v, plain);
    }
    return Make(image, r, v);
}

bool TextureCache::AtOwnSize(const Texture& t, const TextureRequest& r) {
    return !t.sliced && (t.pictureWidth != r.width || t.pictureHeight != r.height) &&
           Mismatch(t.pictureWidth, t.pictureHeight, std::max(1, r.width), std::max(1, r.height)) <= kOwnSizeRatio;
}

SDL_Surface* TextureCache::Draw(const ImageSource& image, const TextureRequest& r) {
    SDL_Surface* raw = nullptr;
    if (r.angleSteps != 0) {
        const float degrees = static_cast<float>(r.angleSteps) * kAngleStepDegrees;
        const float rad = degrees * kDegToRad, c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
        const float w = static_cast<float>(r.width), h = static_cast<float>(r.height);
        // A pixel to spare on each side for the antialiased edge, and the
        // picture's parity, so that at a half turn it still lies on whole pixels.
        int cw = static_cast<int>(std::ceil(w * c + h * s)) + 2, ch = static_cast<int>(std::ceil(w * s + h * c)) + 2;
        cw = std::min(kMaxTextureSide, cw + (cw - r.width) % 2);
        ch = std::min(kMaxTextureSide, ch + (ch - r.height) % 2);
        raw = image.RasterizeTurned(r.width, r.height, degrees, r.flipX, r.flipY, cw, ch);
    } else {
        raw = image.Rasterize(r.width, r.height);
    }
    if (!raw) return nullptr;
    SDL_Surface* surface = raw;
    if (raw->format->format != SDL_PIXELFORMAT_ARGB8888) { // SVG pictures come in the textures' layout
        surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        if (!surface) return nullptr;
    }
    if (r.angleSteps == 0) Mirror(*surface, r.flipX, r.flipY);
    if (r.sliced) {
        SDL_Surface* composed = Compose(*surface, r.slices, image.NaturalSize());
        SDL_FreeSurface(surface);
        surface = composed;
        if (!surface) return nullptr;
    }
    if (r.tint != kNoTint) BakeTint(*surface, r.tint);
    return surface;
}

const TextureCache::Texture* TextureCache::Make(const ImageSource& image, const TextureRequest& r, Variants& into) {
    SDL_Surface* surface = nullptr;
    try {
        const FrameProfile::Scope raster(ProfilePhase::Rasterise);
        surface = Draw(image, r);
    } catch (const std::exception& e) {
        failed_.insert(image.Id());
        Log::Error(std::string("cannot draw ") + e.what());
        return nullptr;
    }
    ++stats_.rasterizations;
    const Texture made = TextureOf(surface);
    return Insert(image, r, made, made.texture ? "" : SDL_GetError(), into);
}

TextureCache::Texture TextureCache::TextureOf(SDL_Surface* surface) const {
    Texture t;
    if (!surface) return t;
    t.opaque = FullyOpaque(*surface);
    t.width = surface->w;
    t.height = surface->h;
    const FrameProfile::Scope upload(ProfilePhase::Upload);
    t.texture = Upload(*surface, t.opaque);
    SDL_FreeSurface(surface);
    return t;
}

const TextureCache::Texture* TextureCache::Insert(const ImageSource& image, const TextureRequest& r, Texture texture,
                                                  const std::string& why, Variants& into) {
    if (!texture.texture) {
        failed_.insert(image.Id());
        Log::Error("cannot make a texture of " + image.Describe() + ": " + why);
        return nullptr;
    }
    return Adopt(r, texture, into);
}

const TextureCache::Texture* TextureCache::Adopt(const TextureRequest& r, Texture texture, Variants& into) {
    Entry made;
    made.texture = texture;
    Texture& t = made.texture;
    t.pictureWidth = r.width;
    t.pictureHeight = r.height;
    t.flipX = r.flipX;
    t.flipY = r.flipY;
    t.angleSteps = r.angleSteps;
    t.tint = r.tint;
    t.sliced = r.sliced;
    t.slices = r.slices;
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    made.made = made.lastUsed = frame_;
    if (r.angleSteps != 0) {
        into.turnedMade[into.turnedNext] = frame_ + 1;
        into.turnedNext = (into.turnedNext + 1) % static_cast<int>(std::size(into.turnedMade));
    }
    MakeRoom(t.Bytes());
    if (into.entries.size() >= kMaxEntriesPerImage) {
        auto oldest = std::min_element(into.entries.begin(), into.entries.end(),
                                       [](const Entry& a, const Entry& b) { return a.lastUsed < b.lastUsed; });
        SDL_DestroyTexture(oldest->texture.texture);
        bytes_ -= oldest->texture.Bytes();
        into.entries.erase(oldest);
        ++stats_.evictions;
    }
    bytes_ += t.Bytes();
    into.entries.push_back(made);
    return &into.entries.back().texture;
}

SDL_Texture* TextureCache::Upload(SDL_Surface& surface, bool opaque) const {
    // A GPU renderer picks its own layout (and WebGL loses the page over an
    // alpha-less one made by hand).
    if (!software_) return SDL_CreateTextureFromSurface(renderer_, &surface);
    // On the software renderer an opaque picture's texture has no alpha
    // channel (the same bytes: the alpha byte is ignored), so SDL blends it at
    // a constant alpha on its fast path, a fading backdrop at a tenth of the
    // cost; and textures are streaming, so that their pixels can be read back
    // (a streaming texture there is the same surface, drawn the same way).
    const Uint32 format = opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, surface.w, surface.h);
    if (texture && SDL_UpdateTexture(texture, nullptr, surface.pixels, surface.pitch) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

void TextureCache::MakeRoom(std::size_t bytes) {
    while (bytes_ + bytes > budget_) {
        Variants* owner = nullptr;
        std::vector<Entry>::iterator victim;
        for (auto& [id, v] : images_)
            for (auto it = v.entries.begin(); it != v.entries.end(); ++it)
                if (it->lastUsed < frame_ && (!owner || it->lastUsed < victim->lastUsed)) {
                    owner = &v;
                    victim = it;
                }
        if (!owner) return; // everything is on screen: over budget for this frame
        SDL_DestroyTexture(victim->texture.texture);
        bytes_ -= victim->texture.Bytes();
        owner->entries.erase(victim);
        ++stats_.evictions;
    }
}

void TextureCache::EndFrame() {
    ++frame_;
    if (frame_ % kSweepEveryFrames != 0) return;
    for (auto it = images_.begin(); it != images_.end();) {
        Variants& v = it->second;
        std::erase_if(v.entries, [this](const Entry& e) {
            if (frame_ - e.lastUsed <= kEvictAfterFrames) return false;
            SDL_DestroyTexture(e.texture.texture);
            bytes_ -= e.texture.Bytes();
            return true;
        });
        std::erase_if(v.wanted, [this](const Wanted& w) { return w.lastFrame + 1 < frame_; });
        it = v.entries.empty() && v.wanted.empty() ? images_.erase(it) : std::next(it);
    }
}

} // namespace eng
