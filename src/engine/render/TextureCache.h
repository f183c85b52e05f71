#pragma once
// Textures of image sources for one SDL renderer. A picture is rasterised at
// exactly the pixel size it is drawn at, so it stays crisp at any zoom and the
// software renderer copies it without scaling. While a size is still changing
// (a zoom, a scale tween) a texture made in an earlier frame stands in, scaled,
// unless it is more than a fifth off; a size asked for two frames running is
// rasterised. The first frame that shows a picture makes every size it needs. Mirrored variants are separate textures, so no draw needs a flip.
// Textures not drawn for 300 frames are freed.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class ImageSource;

class TextureCache {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool opaque = false; // every pixel fully opaque: drawn without blending when untinted
    };

    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // A texture of `image` for drawing it whole at width x height pixels,
    // mirrored as asked (bitmaps that do not scale come at their own size).
    // Null when the image cannot be made; that is logged once per image and
    // the image is not tried again.
    const Texture* Get(const ImageSource& image, int width, int height, bool flipX, bool flipY);
    // Call once per drawn frame: frees textures that have not been used for a while.
    void EndFrame();
    void Clear();

    std::size_t Size() const noexcept;
    // Rasterisations so far (tests and benchmarks check that steady frames make none).
    std::uint64_t Rasterizations() const noexcept { return rasterizations_; }

private:
    struct Sized {
        Texture texture;
        std::uint64_t made = 0, lastUsed = 0;
    };
    struct Wanted {
        int width, height;
        std::uint64_t firstFrame, lastFrame; // asked for in every frame between
    };
    struct Variants { // of one image in one mirroring
        std::uint64_t revision = 0;
        std::vector<Sized> sizes;
        std::vector<Wanted> wanted;
    };
    struct Key {
        std::uint64_t image;
        int flips;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const noexcept { return std::hash<std::uint64_t>()(k.image * 4u + static_cast<std::uint64_t>(k.flips)); }
    };

    bool Settled(Variants& v, int width, int height);
    const Texture* Make(const ImageSource& image, int width, int height, bool flipX, bool flipY, Variants& into);
    static void Drop(Variants& v);

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Variants, KeyHash> images_;
    std::unordered_set<std::uint64_t> failed_;
    std::uint64_t frame_ = 0;
    std::uint64_t rasterizations_ = 0;
};

} // namespace eng
