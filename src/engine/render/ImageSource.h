#pragma once
// Something a draw item can show: an SVG sprite rasterised at any scale, or a
// fixed bitmap (text lines, made by the interface). The renderer turns sources
// into textures through its cache, keyed by the source's identity, its
// revision and the size bucket.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace eng {

class ImageSource {
public:
    ImageSource();
    virtual ~ImageSource();
    ImageSource(const ImageSource&) = delete;
    ImageSource& operator=(const ImageSource&) = delete;

    // Unique for the run; never reused, unlike an address.
    std::uint64_t Id() const noexcept { return id_; }

    // Size in image units (SVG pixels, or bitmap pixels).
    virtual Vec2 NaturalSize() const = 0;
    // False for bitmaps: they are uploaded once at their natural size whatever the scale.
    virtual bool Scalable() const { return true; }
    // Changes when the picture changes; cached textures of older revisions are dropped.
    virtual std::uint64_t Revision() const { return 0; }
    // A new RGBA surface of exactly width x height pixels, owned by the caller.
    // Throws AssetError naming the file when the picture cannot be made.
    virtual SDL_Surface* Rasterize(int width, int height) const = 0;
    // The picture stretched to width x height pixels, mirrored as asked, turned
    // clockwise by `degrees` about its centre and centred on a transparent
    // canvas of canvasWidth x canvasHeight: a turned sprite drawn as a plain
    // copy. Only asked of sources that Turns(); for the others (bitmaps) the
    // renderer turns the upright texture.
    virtual bool Turns() const { return false; }
    virtual SDL_Surface* RasterizeTurned(int width, int height, float degrees, bool flipX, bool flipY,
                                         int canvasWidth, int canvasHeight) const;
    // For messages: the file or what the picture is.
    virtual std::string Describe() const = 0;
    // A copy of the picture that another thread may rasterise while this one
    // changes or goes away; null where there is none (bitmaps).
    virtual std::shared_ptr<const ImageSource> Snapshot() const { return nullptr; }

private:
    std::uint64_t id_;
};

} // namespace eng
