#pragma once
// Textures of image sources for one SDL renderer, made so that as many draws
// as possible are plain unscaled copies, the software renderer's cheap path:
//   - a picture is rasterised at exactly the pixel size it is drawn at;
//   - a constant tint is baked into the pixels, a constant angle into the
//     rasterisation (the SVG is turned, not the texture), mirroring likewise;
//   - a 9-slice piece is composed once per drawn size and tint.
// Only what changes pays per frame: while a panel size keeps changing (a
// resize), until a tint has held for a sixth of a second (a cross-fade),
// while a small picture spins (eight new angles in half a second; a sway
// reuses a few cached ones) and until a big one's angle has held for a sixth
// of a second, the plain texture is served and the renderer modulates,
// turns or slices it. An opaque picture's alpha is never
// baked: SDL blends its alpha-less texture at a constant alpha cheaply. While a picture's size is
// changing (a zoom, a pulse), a texture within 3 % is drawn at its own size
// and one within a fifth stands in, scaled; a size asked for two frames
// running is rasterised, one within 3 % only after half a second. The first
// frame that shows a picture makes everything it needs exactly.
// The cache holds at most its budget of texture bytes (4 per pixel), freeing
// the least recently drawn first; textures not drawn for a minute (3600
// frames) go too.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class ImageSource;
class PictureFetcher;

// Clockwise angles are baked in steps of this many degrees.
inline constexpr float kAngleStepDegrees = 0.5f;
// A tint as RGBA bytes (r in the top byte); white is no tint.
inline constexpr std::uint32_t kNoTint = 0xFFFFFFFFu;

// How a 9-slice piece is cut: column and row edges of the source in image
// units (mirroring applied), and of the composed texture in its pixels.
struct SliceLayout {
    float sourceCols[4] = {}, sourceRows[4] = {};
    int cols[4] = {}, rows[4] = {};
    friend bool operator==(const SliceLayout&, const SliceLayout&) = default;
};

struct TextureRequest {
    int width = 0, height = 0; // the whole picture, upright, in pixels
    bool flipX = false, flipY = false;
    int angleSteps = 0;        // clockwise, kAngleStepDegrees each; 0 upright
    std::uint32_t tint = kNoTint;
    bool sliced = false;       // compose `slices` from the picture at width x height
    SliceLayout slices;
    friend bool operator==(const TextureRequest&, const TextureRequest&) = default;
};

class TextureCache {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;   // of the texture
        int pictureWidth = 0, pictureHeight = 0; // the upright picture it shows
        bool opaque = false;         // every pixel fully opaque: drawn without blending
        std::uint32_t tint = kNoTint; // baked in
        int angleSteps = 0;          // baked in: the picture's centre is the texture's centre
        bool sliced = false;         // composed: drawn whole at its own size
        bool flipX = false, flipY = false;
        SliceLayout slices;
        std::size_t Bytes() const noexcept { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4; }
    };
    struct Stats {
        std::uint64_t hits = 0;           // the exact texture was there
        std::uint64_t standIns = 0;       // another texture served (scaled, modulated, turned, sliced)
        std::uint64_t rasterizations = 0; // textures made
        std::uint64_t evictions = 0;      // freed for the budget
        std::uint64_t prefetched = 0;     // made on the worker thread ahead of need
    };

    struct Pending {
        const ImageSource* image;
        TextureRequest request;
    };

    static constexpr std::size_t kDefaultBudgetBytes = std::size_t{24} << 20;

    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture to draw `image` as asked, or the nearest stand-in the rules
    // above pick; compare its fields with the request to see what it bakes.
    // Bitmaps that do not scale come at their own size. Null when the image
    // cannot be made; that is logged once per image and not tried again.
    const Texture* Get(const ImageSource& image, const TextureRequest& request);
    // The exact texture for the request if it is cached; changes nothing.
    const Texture* Cached(const ImageSource& image, const TextureRequest& request) const;
    // Counts the exact texture, if cached, as drawn in this frame: what a
    // still layer shows stays cached for the frame that draws it again.
    void Keep(const ImageSource& image, const TextureRequest& request);
    // True when Get would rasterise this request in the frame whatever else
    // is asked: the picture is seen for the first time.
    bool WillMake(const ImageSource& image, const TextureRequest& request);
    // Makes these textures at once, rasterising them on several threads (so
    // only for sources that rasterise on any thread: SVGs, not text).
    void MakeAll(const std::vector<Pending>& list);
    // Starts rasterising the exact texture on a worker thread unless it is
    // cached (then it counts as drawn) or on its way; a later frame's
    // TakePrefetched makes it a texture.
    // Only for sources with a Snapshot (SVGs).
    void Prefetch(const ImageSource& image, const TextureRequest& request);
    // Uploads what the worker has finished; call at the start of a frame.
    void TakePrefetched();
    // Blocks until the worker has finished what it was given (for tests and benchmarks).
    void WaitForPrefetches();
    // A stand-in this close to the asked size is drawn at its own size (kept
    // on the item's pivot) rather than scaled.
    static bool AtOwnSize(const Texture& texture, const TextureRequest& request);
    // Call once per drawn frame: frees textures that have not been used for a while.
    void EndFrame();
    void Clear();

    // Textures used in an earlier frame may be freed when more are made; the
    // textures of the frame being drawn are kept even past the budget.
    void SetBudgetBytes(std::size_t bytes) noexcept { budget_ = bytes; }
    std::size_t BudgetBytes() const noexcept { return budget_; }
    // SDL's software renderer: textures are surfaces in memory, readable while locked.
    bool OnSoftwareRenderer() const noexcept { return software_; }
    std::size_t Bytes() const noexcept { return bytes_; }
    std::size_t Size() const noexcept;
    const Stats& Counts() const noexcept { return stats_; }
    // Textures made so far (tests and benchmarks check that steady frames make none).
    std::uint64_t Rasterizations() const noexcept { return stats_.rasterizations; }

private:
    struct Entry {
        Texture texture;
        std::uint64_t made = 0, lastUsed = 0;
    };
    struct Wanted {
        TextureRequest request;
        std::uint64_t firstFrame, lastFrame; // asked for in every frame between
    };
    struct Variants { // of one image
        std::uint64_t revision = 0;
        std::vector<Entry> entries;
        std::vector<Wanted> wanted;
        std::uint64_t turnedMade[8] = {}; // frames + 1 of the latest turned rasterisations, a ring
        int turnedNext = 0;
        std::uint64_t spunAt = 0;       // frame + 1 when last drawn upright for spinning, 0 never
        int lastAngleSteps = 0;         // as last asked
        std::uint64_t angleMovedAt = 0; // frame + 1 when that angle was first asked, 0 never
    };

    const Texture* Find(Variants& v, const TextureRequest& r);
    // The entry that shows a normalised request exactly, if cached; counts nothing.
    const Entry* Exact(const ImageSource& image, const TextureRequest& normalised) const;
    Entry* Exact(const ImageSource& image, const TextureRequest& normalised);
    const Texture* Serve(const ImageSource& image, Variants& v, const TextureRequest& r);
    // Frames this request has been asked for in a row, this one included.
    std::uint64_t Streak(Variants& v, const TextureRequest& r);
    // Eight turned pictures made within half a second: a small picture spinning.
    bool Spinning(const Variants& v) const;
    // The angle asked changed a moment ago: a big picture spinning or swinging.
    bool Turning(const Variants& v) const;
    bool FirstSight(const Variants& v) const;
    bool Normalise(const ImageSource& image, TextureRequest& r) const;
    Variants& VariantsOf(const ImageSource& image);
    const Texture* Make(const ImageSource& image, const TextureRequest& r, Variants& into);
    // The texture of a drawn picture, which it frees; no SDL texture when the
    // surface is missing or cannot be uploaded (SDL says why).
    Texture TextureOf(SDL_Surface* surface) const;
    // Keeps a texture made for the request; logs `why` and returns null when it has none.
    const Texture* Insert(const ImageSource& image, const TextureRequest& r, Texture made, const std::string& why,
                          Variants& into);
    // Keeps a texture that has an SDL texture.
    const Texture* Adopt(const TextureRequest& r, Texture made, Variants& into);
    static SDL_Surface* Draw(const ImageSource& image, const TextureRequest& r);
    // A texture of the surface's pixels (ARGB8888); null on failure, SDL says why.
    SDL_Texture* Upload(SDL_Surface& surface, bool opaque) const;
    void MakeRoom(std::size_t bytes);
    void Drop(Variants& v);

    SDL_Renderer* renderer_;
    bool software_ = false; // SDL's software renderer: textures are surfaces in memory
    std::unordered_map<std::uint64_t, Variants> images_;
    std::unordered_set<std::uint64_t> failed_;
    std::uint64_t frame_ = 0;
    std::size_t budget_ = kDefaultBudgetBytes;
    std::size_t bytes_ = 0;
    Stats stats_;
    std::unique_ptr<PictureFetcher> fetcher_; // made with the first prefetch
};

} // namespace eng
