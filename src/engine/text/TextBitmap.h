#pragma once
// A label's rendered text as an image source: a fixed bitmap at the physical
// pixel size, drawn one to one. Replacing the pixels bumps the revision, so
// the renderer uploads the new picture and drops the old one.
#include <cstdint>
#include <string>

#include "engine/render/ImageSource.h"

namespace eng {

class TextBitmap final : public ImageSource {
public:
    explicit TextBitmap(std::string owner) : owner_(std::move(owner)) {}
    ~TextBitmap() override;

    // Takes ownership of `surface` (ARGB8888); null empties the bitmap.
    void Replace(SDL_Surface* surface) noexcept;
    bool Empty() const noexcept { return surface_ == nullptr; }

    Vec2 NaturalSize() const override;
    bool Scalable() const override { return false; }
    std::uint64_t Revision() const override { return revision_; }
    SDL_Surface* Rasterize(int width, int height) const override;
    std::string Describe() const override { return "the text of " + owner_; }

private:
    std::string owner_;
    SDL_Surface* surface_ = nullptr;
    std::uint64_t revision_ = 0;
};

} // namespace eng
