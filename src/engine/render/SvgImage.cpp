#include "engine/render/SvgImage.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Errors.h"
#include "engine/core/Portable.h"
#include "engine/render/PictureCache.h"
#include "engine/render/SvgRaster.h"

namespace eng {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

struct Attribute {
    std::string_view name, value;
    std::size_t begin, end; // span in the tag, name to closing quote
};

// The attributes of a start tag's text (after "<svg", before ">"); false when malformed.
bool ReadAttributes(std::string_view tag, std::vector<Attribute>& out) {
    std::size_t p = 0;
    while (true) {
        while (p < tag.size() && IsSpace(tag[p])) ++p;
        if (p >= tag.size() || tag[p] == '/') return true;
        const std::size_t begin = p;
        while (p < tag.size() && !IsSpace(tag[p]) && tag[p] != '=') ++p;
        const std::string_view name = tag.substr(begin, p - begin);
        while (p < tag.size() && IsSpace(tag[p])) ++p;
        if (p >= tag.size() || tag[p] != '=') return false;
        ++p;
        while (p < tag.size() && IsSpace(tag[p])) ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return false;
        const std::size_t close = tag.find(tag[p], p + 1);
        if (close == std::string_view::npos) return false;
        out.push_back({name, tag.substr(p + 1, close - p - 1), begin, close + 1});
        p = close + 1;
    }
}

// A plain or "px" length; percentages and other units do not give a size.
std::optional<float> Length(std::string_view text) {
    float v = 0;
    auto [end, ec] = FromChars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || !(v > 0)) return std::nullopt;
    const std::string_view unit(end, static_cast<std::size_t>(text.data() + text.size() - end));
    if (!unit.empty() && unit != "px") return std::nullopt;
    return v;
}

std::optional<RectF> ViewBox(std::string_view box) {
    float v[4] = {};
    const char* p = box.data();
    const char* end = box.data() + box.size();
    for (float& out : v) {
        while (p < end && (IsSpace(*p) || *p == ',')) ++p;
        auto [next, ec] = FromChars(p, end, out);
        if (ec != std::errc{}) return std::nullopt;
        p = next;
    }
    if (!(v[2] > 0) || !(v[3] > 0)) return std::nullopt;
    return RectF{v[0], v[1], v[2], v[3]};
}

// Where the root element's start tag begins, past a byte-order mark, the XML
// declaration, processing instructions, comments and the document type, so
// that "<svg" inside any of them is not taken for the root; npos when the text
// has no element.
std::size_t RootElementStart(std::string_view text) {
    std::size_t p = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (true) {
        while (p < text.size() && IsSpace(text[p])) ++p;
        if (p >= text.size() || text[p] != '<') return std::string_view::npos;
        std::size_t end = std::string_view::npos;
        if (text.substr(p).starts_with("<!--")) {
            end = text.find("-->", p + 4);
            if (end != std::string_view::npos) end += 3;
        } else if (text.substr(p).starts_with("<?")) {
            end = text.find("?>", p + 2);
            if (end != std::string_view::npos) end += 2;
        } else if (text.substr(p).starts_with("<!")) {
            int depth = 0; // a document type may hold an internal subset in [ ]
            for (std::size_t q = p + 2; q < text.size(); ++q) {
                if (text[q] == '[') ++depth;
                else if (text[q] == ']') --depth;
                else if (text[q] == '>' && depth <= 0) {
                    end = q + 1;
                    break;
                }
            }
        } else {
            return p;
        }
        if (end == std::string_view::npos) return std::string_view::npos;
        p = end;
    }
}

// The '>' that closes the start tag beginning at `open`, skipping quoted values.
std::size_t TagEnd(std::string_view text, std::size_t open) {
    char quote = 0;
    for (std::size_t q = open; q < text.size(); ++q) {
        if (quote) {
            if (text[q] == quote) quote = 0;
        } else if (text[q] == '"' || text[q] == '\'') {
            quote = text[q];
        } else if (text[q] == '>') {
            return q;
        }
    }
    return std::string_view::npos;
}

std::size_t LineOf(std::string_view text, std::size_t pos) {
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
}

// Where the rasteriser reads an <svg> start tag in `text` (the root's content),
// npos when it reads none. Its tokeniser knows no quotes or comments: a tag
// runs from any '<' to the next '>', so one inside a comment after a '>'
// counts too, and '\v' and '\f' are spaces to it. Each such tag replaces the
// picture's size and box, and a picture left with no size it neither draws
// nor frees.
std::size_t NestedSvgTag(std::string_view text) {
    for (std::size_t open = text.find('<'); open != std::string_view::npos; open = text.find('<', open + 1)) {
        const std::size_t close = text.find('>', open + 1);
        if (close == std::string_view::npos) return std::string_view::npos; // an unclosed tag is not read
        const auto space = [](char c) { return IsSpace(c) || c == '\v' || c == '\f'; };
        std::size_t p = open + 1;
        while (p < close && space(text[p])) ++p;
        std::size_t nameEnd = p;
        while (nameEnd < close && !space(text[nameEnd])) ++nameEnd;
        if (text.substr(p, nameEnd - p) == "svg") return open;
        open = close;
    }
    return std::string_view::npos;
}

std::string Number(float v) {
    char text[32];
    auto [end, ec] = ToChars(text, text + sizeof text, v);
    return ec == std::errc{} ? std::string(text, end) : "0";
}

} // namespace

SvgImage::SvgImage(const SvgImage& other)
    : ImageSource(), file_(other.file_), content_(other.content_), head_(other.head_), rest_(other.rest_),
      tail_(other.tail_), viewBox_(other.viewBox_), size_(other.size_), box_(other.box_),
      contentBegin_(other.contentBegin_), contentEnd_(other.contentEnd_) {}

std::shared_ptr<const ImageSource> SvgImage::Snapshot() const {
    return std::shared_ptr<const SvgImage>(new SvgImage(*this));
}

SvgImage::SvgImage(std::string file, std::string text) : file_(std::move(file)), content_(PictureCache::Hash(text)) {
    // XML has no NUL character; the rasteriser stops reading at one and leaks
    // what it had begun, so such a file never reaches it.
    if (const std::size_t nul = text.find('\0'); nul != std::string::npos) {
        throw AssetError(file_, "line " + std::to_string(LineOf(text, nul)), "a NUL byte, which an SVG file cannot contain");
    }
    // Each element costs time at every rasterisation; our art has a few hundred.
    std::size_t elements = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '<' && std::isalpha(static_cast<unsigned char>(text[i + 1]))) ++elements;
    if (elements > kMaxElements)
        throw AssetError(file_, "", "the picture has " + std::to_string(elements) + " elements; at most " +
                                        std::to_string(kMaxElements) + " are drawn");
    const std::size_t open = RootElementStart(text);
    if (open == std::string::npos) throw AssetError(file_, "", "not an SVG file (no root element)");
    const std::string_view root(text.data() + open, std::min<std::size_t>(text.size() - open, 5));
    if (!root.starts_with("<svg") || (root.size() == 5 && !IsSpace(root[4]) && root[4] != '>' && root[4] != '/')) {
        std::size_t nameEnd = open + 1;
        while (nameEnd < text.size() && !IsSpace(text[nameEnd]) && text[nameEnd] != '>' && text[nameEnd] != '/') ++nameEnd;
        throw AssetError(file_, "", "not an SVG file (the root element is <" + text.substr(open + 1, nameEnd - open - 1) +
                                        ">, not <svg>)");
    }
    const std::size_t close = TagEnd(text, open);
    if (close == std::string::npos) throw AssetError(file_, "", "the <svg> element is not closed");
    const std::size_t attrsBegin = open + 4;
    const std::string_view tag(text.data() + attrsBegin, close - attrsBegin);
    std::vector<Attribute> attrs;
    if (!ReadAttributes(tag, attrs)) throw AssetError(file_, "", "the attributes of the <svg> element are malformed");

    std::optional<float> width, height;
    std::optional<RectF> box;
    std::string rest; // the other attributes, kept as written
    for (const auto& a : attrs) {
        // XML allows no '<' in a value; the rasteriser would read a tag there and lose the size.
        if (a.value.find('<') != std::string_view::npos)
            throw AssetError(file_, "", "the value of the <svg> attribute \"" + std::string(a.name) + "\" contains '<'");
        if (a.name == "width") width = Length(a.value);
        else if (a.name == "height") height = Length(a.value);
        else if (a.name == "viewBox") { box = ViewBox(a.value); viewBox_ = std::string(a.value); }
        else if (a.name != "preserveAspectRatio") rest += " " + std::string(tag.substr(a.begin, a.end - a.begin));
    }
    if (width && height) size_ = {*width, *height};
    else if (box) size_ = {box->w, box->h};
    else throw AssetError(file_, "", "the <svg> element has no usable width and height or viewBox");
    if (!(size_.x <= kMaxSide && size_.y <= kMaxSide))
        throw AssetError(file_, "", "the picture is " + Number(size_.x) + " x " + Number(size_.y) + "; at most " +
                                        Number(kMaxSide) + " on a side");
    if (const std::size_t nested = NestedSvgTag(std::string_view(text).substr(close));
        nested != std::string_view::npos)
        throw AssetError(file_, "line " + std::to_string(LineOf(text, close + nested)),
                         "an <svg> tag inside the picture (a nested picture, or one in a comment after a '>'); the "
                         "rasteriser would take its size for the whole picture's, so pictures cannot be nested");
    if (!box) viewBox_ = "0 0 " + Number(size_.x) + " " + Number(size_.y);
    box_ = box ? *box : RectF{0, 0, size_.x, size_.y};
    head_ = text.substr(0, attrsBegin);
    rest_ = std::move(rest);
    tail_ = text.substr(attrsBegin + tag.size());
    if (tail_.starts_with(">")) {
        const std::size_t end = tail_.rfind("</svg");
        if (end != std::string::npos) {
            contentBegin_ = 1;
            contentEnd_ = end;
        }
    }
}

SDL_Surface* SvgImage::Rasterize(int width, int height) const {
    // The picture's own box stretched to exactly width x height pixels. The
    // size goes first: the rasteriser ends a tag at any '>', even one inside
    // a quoted value of the attributes kept as written, and a picture it reads
    // without a size it neither draws nor frees.
    const PictureKey key{content_, width, height, 0, false, false, width, height};
    if (SDL_Surface* kept = PictureCache::Load(file_, key)) return kept;
    std::string text = head_ + " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
                             "\" viewBox=\"" + viewBox_ + "\" preserveAspectRatio=\"none\"" + rest_ + tail_;
    SDL_Surface* surface = RasterizeSvg(std::move(text), width, height, SvgPixels::Argb);
    if (!surface) throw AssetError(file_, "", std::string("the SVG cannot be rasterised: ") + SDL_GetError());
    PictureCache::Store(file_, key, *surface);
    return surface;
}

SDL_Surface* SvgImage::RasterizeTurned(int width, int height, float degrees, bool flipX, bool flipY, int canvasWidth,
                                       int canvasHeight) const {
    if (contentBegin_ == std::string::npos) return nullptr;
    const PictureKey key{content_, width, height, degrees, flipX, flipY, canvasWidth, canvasHeight};
    if (SDL_Surface* kept = PictureCache::Load(file_, key)) return kept;
    // Right to left: the box's centre to the origin, stretched (and mirrored)
    // to the drawn size, turned, then to the canvas centre.
    const float sx = static_cast<float>(width) / box_.w * (flipX ? -1.0f : 1.0f);
    const float sy = static_cast<float>(height) / box_.h * (flipY ? -1.0f : 1.0f);
    const std::string transform = "translate(" + Number(static_cast<float>(canvasWidth) * 0.5f) + " " +
                                  Number(static_cast<float>(canvasHeight) * 0.5f) + ") rotate(" + Number(degrees) +
                                  ") scale(" + Number(sx) + " " + Number(sy) + ") translate(" +
                                  Number(-(box_.x + box_.w * 0.5f)) + " " + Number(-(box_.y + box_.h * 0.5f)) + ")";
    const std::string cw = std::to_string(canvasWidth), ch = std::to_string(canvasHeight);
    std::string text = head_ + " width=\"" + cw + "\" height=\"" + ch + "\" viewBox=\"0 0 " + cw + " " + ch +
                       "\" preserveAspectRatio=\"none\"" + rest_ + ">";
    text += "<g transform=\"" + transform + "\">";
    text.append(tail_, contentBegin_, contentEnd_ - contentBegin_);
    text += "</g>";
    text.append(tail_, contentEnd_);
    SDL_Surface* surface = RasterizeSvg(std::move(text), canvasWidth, canvasHeight, SvgPixels::Argb);
    if (!surface) throw AssetError(file_, "", std::string("the SVG cannot be rasterised: ") + SDL_GetError());
    PictureCache::Store(file_, key, *surface);
    return surface;
}

} // namespace eng
