#pragma once
// Rasterised SVG pictures kept on disk between runs, so a scene that was
// shown before shows its pictures without rasterising them again (a full-
// screen backdrop takes 60-80 ms to rasterise and a few to read back). One
// file per picture, pixel size, angle, mirroring and canvas, named by a hash
// of those and of the SVG's text, so an edited picture misses rather than
// shows its old pixels. The pixels are deflated at zlib's fastest level.
// Safe to use from the rasterising threads: it holds nothing but its folder.
#include <cstdint>
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace eng {

struct PictureKey {
    std::uint64_t content = 0; // hash of the SVG's text
    int width = 0, height = 0; // the picture's drawn size
    float degrees = 0;
    bool flipX = false, flipY = false;
    int canvasWidth = 0, canvasHeight = 0; // the turned picture's canvas; the drawn size when upright
};

class PictureCache {
public:
    // Past this many bytes of files, opening removes the least recently used.
    static constexpr std::uintmax_t kMaxBytes = 256ull << 20;

    // Uses `folder` (made when missing) from now on; an empty path turns the cache off.
    static void Open(const std::filesystem::path& folder);
    static const std::filesystem::path& Folder() noexcept;

    // The stored pixels, or null on a miss; a file that cannot be read back is removed.
    static SDL_Surface* Load(const std::string& picture, const PictureKey& key);
    // Writes the pixels (a new file appears whole or not at all); failures only cost the next run its hit.
    static void Store(const std::string& picture, const PictureKey& key, const SDL_Surface& pixels);

    // A 64-bit hash of a picture's text.
    static std::uint64_t Hash(const std::string& text) noexcept;
};

} // namespace eng
