#pragma once
// An SVG picture kept as text and rasterised (nanosvg, through SDL_image) at
// exactly the pixel size it is drawn at, stretched if the aspect differs.
#include <cstdint>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/ImageSource.h"

namespace eng {

class SvgImage final : public ImageSource {
public:
    static constexpr std::size_t kMaxElements = 20'000;
    // Pixels on a side of the picture's own size; the renderer draws at most 4096.
    static constexpr float kMaxSide = 16384;

    // `file` names the picture in messages (the asset path). Throws AssetError
    // naming it when the text is not an SVG with a size (width/height or viewBox).
    SvgImage(std::string file, std::string text);

    const std::string& File() const noexcept { return file_; }
    Vec2 NaturalSize() const override { return size_; }
    SDL_Surface* Rasterize(int width, int height) const override;
    // Turned by wrapping the content in a transformed group, so the outline is
    // rasterised at the angle, as crisp as an upright one.
    bool Turns() const override { return contentBegin_ != std::string::npos; }
    SDL_Surface* RasterizeTurned(int width, int height, float degrees, bool flipX, bool flipY, int canvasWidth,
                                 int canvasHeight) const override;
    std::string Describe() const override { return file_; }
    std::shared_ptr<const ImageSource> Snapshot() const override;

private:
    // The same picture under a new identity.
    SvgImage(const SvgImage& other);

    std::string file_;
    std::uint64_t content_ = 0; // hash of the text, for the picture cache on disk
    // The text around the root element's size attributes, which each
    // rasterisation fills in: head ("…<svg") + width, height, viewBox +
    // the root's other attributes + tail.
    std::string head_, rest_, tail_, viewBox_;
    Vec2 size_;
    RectF box_; // the viewBox, in user units
    // Where the root's content starts and ends in tail_ (npos when it has none).
    std::size_t contentBegin_ = std::string::npos, contentEnd_ = std::string::npos;
};

} // namespace eng
