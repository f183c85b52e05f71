#include "engine/render/SvgImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <optional>
#include <string_view>

#include "engine/Errors.h"

namespace eng {
namespace {

// The value of attribute `name` inside the tag text, or empty.
std::string_view Attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        const bool startsWord = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' ||
                                           tag[at - 1] == '\r');
        std::size_t p = at + name.size();
        while (p < tag.size() && tag[p] == ' ') ++p;
        if (!startsWord || p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && tag[p] == ' ') ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return {};
        const char quote = tag[p];
        const std::size_t end = tag.find(quote, p + 1);
        if (end == std::string_view::npos) return {};
        return tag.substr(p + 1, end - p - 1);
    }
    return {};
}

// A plain or "px" length; percentages and other units do not give a size.
std::optional<float> Length(std::string_view text) {
    float v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || !(v > 0)) return std::nullopt;
    const std::string_view unit(end, static_cast<std::size_t>(text.data() + text.size() - end));
    if (!unit.empty() && unit != "px") return std::nullopt;
    return v;
}

std::optional<Vec2> ViewBoxSize(std::string_view box) {
    float v[4] = {};
    const char* p = box.data();
    const char* end = box.data() + box.size();
    for (float& out : v) {
        while (p < end && (*p == ' ' || *p == ',')) ++p;
        auto [next, ec] = std::from_chars(p, end, out);
        if (ec != std::errc{}) return std::nullopt;
        p = next;
    }
    if (!(v[2] > 0) || !(v[3] > 0)) return std::nullopt;
    return Vec2{v[2], v[3]};
}

} // namespace

SvgImage::SvgImage(std::string file, std::string text) : file_(std::move(file)), text_(std::move(text)) {
    const std::size_t open = text_.find("<svg");
    if (open == std::string::npos) throw AssetError(file_, "", "not an SVG file (no <svg> element)");
    const std::size_t close = text_.find('>', open);
    if (close == std::string::npos) throw AssetError(file_, "", "the <svg> element is not closed");
    const std::string_view tag(text_.data() + open, close - open);
    const auto w = Length(Attribute(tag, "width")), h = Length(Attribute(tag, "height"));
    if (w && h) {
        size_ = {*w, *h};
        return;
    }
    if (auto box = ViewBoxSize(Attribute(tag, "viewBox"))) {
        size_ = *box;
        return;
    }
    throw AssetError(file_, "", "the <svg> element has no usable width and height or viewBox");
}

SDL_Surface* SvgImage::Rasterize(int width, int height) const {
    SDL_RWops* rw = SDL_RWFromConstMem(text_.data(), static_cast<int>(text_.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surface) throw AssetError(file_, "", std::string("the SVG cannot be rasterised: ") + IMG_GetError());
    return surface;
}

} // namespace eng
