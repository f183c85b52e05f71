#pragma once
// Textures of image sources for one SDL renderer, per size bucket: an SVG is
// rasterised at the physical size it is drawn at, rounded up to a ladder of
// eight steps per octave, so zooming stays crisp (at most 9 % downscaling)
// without rasterising every frame. Mirrored variants are separate textures, so
// no draw needs a flip. Textures not drawn for five seconds are freed.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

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

    // The texture of `image` drawn at `scale` texture pixels per image unit,
    // mirrored as asked. Null when the image cannot be made; that is logged once
    // per image and the image is not tried again.
    const Texture* Get(const ImageSource& image, float scale, bool flipX, bool flipY);
    // Call once per drawn frame: frees textures that have not been used for a while.
    void EndFrame();
    void Clear();

    std::size_t Size() const noexcept { return entries_.size(); }
    // Rasterisations so far (tests and benchmarks check that steady frames make none).
    std::uint64_t Rasterizations() const noexcept { return rasterizations_; }

    // The size bucket of a scale, and the scale it stands for (>= the request).
    static int BucketOf(float scale) noexcept;
    static float BucketScale(int bucket) noexcept;

private:
    struct Key {
        std::uint64_t image;
        int bucket;
        int flips;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const noexcept {
            return std::hash<std::uint64_t>()(k.image * 1000003u + static_cast<std::uint64_t>(k.bucket + 1024) * 4u +
                                              static_cast<std::uint64_t>(k.flips));
        }
    };
    struct Entry {
        Texture texture;
        std::uint64_t revision = 0;
        std::uint64_t lastUsed = 0;
    };

    bool Make(const ImageSource& image, int bucket, bool flipX, bool flipY, Entry& out);

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::unordered_set<std::uint64_t> failed_;
    std::uint64_t frame_ = 0;
    std::uint64_t rasterizations_ = 0;
};

} // namespace eng
