/*
 * Numbers sources from one counter starting at 1, and makes no turned picture unless a subclass
 * overrides that.
 */
#include "engine/render/ImageSource.h"

namespace eng {
namespace {
std::uint64_t nextImageId = 1; // main thread only
}

ImageSource::ImageSource() : id_(nextImageId++) {}
ImageSource::~ImageSource() = default;

SDL_Surface* ImageSource::RasterizeTurned(int, int, float, bool, bool, int, int) const { return nullptr; }

} // namespace eng
