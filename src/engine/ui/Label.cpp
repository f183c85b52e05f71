/*
 * Takes a label from its string to a picture in stages, each kept until its inputs change. Parsed
 * applies the tags, Block breaks the result into lines for a pixel size and wrap width, and
 * EnsureBitmap rasterises the lines and composes the outline. Revision counters link the stages: a
 * new parse makes the lines stale, and new lines make the bitmap stale. PreferredSize stops after
 * the lines, while Collect runs through to the bitmap and places it, so drawing can reuse lines
 * that were measured during layout.
 */
#include "engine/ui/Label.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Errors.h"
#include "engine/core/Log.h"
#include "engine/serial/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// One layouter serves every label: its buffers are scratch space between calls.
TextLayouter& SharedLayouter() {
    static TextLayouter layouter;
    return layouter;
}

HorizontalAlign HorizontalOf(Alignment a) noexcept {
    const float f = HorizontalFraction(a);
    return f < 0.25f ? HorizontalAlign::Left : f > 0.75f ? HorizontalAlign::Right : HorizontalAlign::Center;
}

bool SameRgb(Color4 a, Color4 b) noexcept { return a.r == b.r && a.g == b.g && a.b == b.b; }

} // namespace

void Label::RegisterType(ComponentRegistry& registry) {
    registry.Register<Label>(kTypeName)
        .Field("Text", &Label::text_)
        .Field("FontSize", &Label::fontSize_)
        .Field<Color4>("Color", &Label::color_)
        .Field("Alignment", &Label::alignment_)
        .Field("Wrap", &Label::wrap_)
        .Field("LineSpacing", &Label::lineSpacing_)
        .Field("RichText", &Label::richText_)
        .Field<bool>("RaycastTarget", &Label::raycastTarget_);
}

Label::Label() {
    // Text rarely wants the pointer; the control behind it gets the tap.
    raycastTarget_ = false;
}

Label::~Label() = default;

namespace {
// Cuts at a character boundary at most `limit` bytes in.
void CutUtf8(std::string& text, std::size_t limit) {
    std::size_t end = 0;
    while (end < text.size()) {
        // Steps by whole characters, so the cut never splits one. With a limit of 8192 and
        // three-byte characters throughout, it stops at 8190 because the next step would reach
        // 8193.
        std::size_t next = end;
        NextCodePoint(text, next);
        if (next > limit) break;
        end = next;
    }
    text.resize(end);
}
} // namespace

void Label::SetText(std::string text) {
    if (text.size() > kMaxTextBytes) {
        Log::Warning(Describe() + ": a text of " + std::to_string(text.size()) + " bytes is cut to " +
                     std::to_string(kMaxTextBytes));
        CutUtf8(text, kMaxTextBytes);
    }
    // Compared after the cut, so setting the same overlong text again leaves the caches and the
    // canvas alone.
    if (text == text_) return;
    text_ = std::move(text);
    MarkCanvasDirty(*this); // a fitter sizes to it
}

void Label::CheckLoaded() const {
    if (text_.size() > kMaxTextBytes)
        throw EngineError(Describe() + ": Text has " + std::to_string(text_.size()) + " bytes; a label holds at most " +
                          std::to_string(kMaxTextBytes));
    if (!(fontSize_ > 0 && fontSize_ < 1000))
        throw EngineError(Describe() + ": FontSize " + std::to_string(fontSize_) + " must lie between 0 and 1000");
    if (!(lineSpacing_ > 0 && lineSpacing_ < 100)) throw EngineError(Describe() + ": LineSpacing must lie between 0 and 100");
}

void Label::Awake() {
    try {
        CheckLoaded();
    } catch (const EngineError&) {
        // Usable values for a game that plays on past the error.
        if (text_.size() > kMaxTextBytes) CutUtf8(text_, kMaxTextBytes);
        if (!(fontSize_ > 0 && fontSize_ < 1000)) fontSize_ = 16;
        if (!(lineSpacing_ > 0 && lineSpacing_ < 100)) lineSpacing_ = 1;
        throw;
    }
}

const RichText& Label::Parsed() {
    // Revision 0 means nothing has been parsed yet. It is tested on its own because an empty text
    // with markup on already equals the initial keys.
    if (parseRevision_ == 0 || text_ != parsedFrom_ || richText_ != parsedMarkup_) {
        ParseRichText(text_, richText_, parsed_);
        parsedFrom_ = text_;
        parsedMarkup_ = richText_;
        ++parseRevision_;
    }
    return parsed_;
}

int Label::PixelSize(float canvasScale) const noexcept {
    const float px = fontSize_ * canvasScale;
    // Zero tells callers that there is no usable size, and NaN ends up there too. A font size of
    // 16 at scale 1.5 gives 24 pixels.
    return px >= 1 && px < 4096 ? static_cast<int>(std::lround(px)) : 0;
}

int Label::WrapPixels(const UiRect& rect, float canvasScale) const noexcept {
    if (!wrap_) return 0;
    const float px = rect.Width() * canvasScale;
    // An unusable width becomes 1, not 0, because 0 would mean no wrapping.
    return px >= 1 && px < 1e6f ? static_cast<int>(std::lround(px)) : 1;
}

const TextBlock& Label::Block(TextBlock& cache, int& cacheSize, int& cacheWrap, float& cacheSpacing,
                              std::uint64_t& cacheParse, int pixelSize, int wrap) {
    const RichText& text = Parsed();
    // The parse revision stands in for comparing the whole text. Parsed must run first, or a
    // changed text would still match the old revision.
    if (cacheSize == pixelSize && cacheWrap == wrap && cacheSpacing == lineSpacing_ && cacheParse == parseRevision_)
        return cache;
    SharedLayouter().LayOut(Fonts().At(pixelSize), Fonts().Language().lineBreakLanguage, text, static_cast<float>(wrap), lineSpacing_, cache);
    cacheSize = pixelSize;
    cacheWrap = wrap;
    cacheSpacing = lineSpacing_;
    cacheParse = parseRevision_;
    // The bitmap is made from block_ alone, so measuring into the unwrapped cache must not make it
    // stale.
    if (&cache == &block_) ++blockRevision_;
    return cache;
}

const TextBlock& Label::Lines(float canvasScale) {
    const RectTransform* rect = GetNode().GetComponent<RectTransform>();
    const UiRect r = rect ? rect->Rect() : UiRect{};
    // At least one pixel, so that lines can be returned even at a scale too small to draw.
    const int px = std::max(1, PixelSize(canvasScale));
    return Block(block_, blockSize_, blockWrap_, blockSpacing_, blockParse_, px, WrapPixels(r, canvasScale));
}

void Label::SetOutline(Color4 color, std::vector<Vec2> offsets) {
    if (SameRgb(color, outlineColor_) && color.a == outlineColor_.a && offsets == outlineOffsets_) return;
    outlineColor_ = color;
    outlineOffsets_ = std::move(offsets);
    ++outlineRevision_;
}

void Label::EnsureBitmap(int pixelSize, const TextBlock& block, const std::vector<PixelOffset>& outline) {
    if (!bitmap_) bitmap_ = std::make_unique<TextBitmap>(Describe());
    // Compares colour without alpha, which is applied at draw time; fading a label therefore costs
    // no new raster.
    const bool textChanged = !(rasterCount_ > 0 && bitmapBlock_ == blockRevision_ && bitmapAlignment_ == alignment_ &&
                               SameRgb(bitmapColor_, color_));
    if (!textChanged && plainOutline_ == outlineRevision_ && bitmapOutline_ == outline) return;
    SDL_Surface* text = nullptr;
    if (textChanged || !plain_) {
        // Rasterised opaque, so the label's alpha is not applied both here and in the draw tint.
        Color4 base = color_;
        base.a = 1;
        text = SharedLayouter().Rasterize(Fonts().At(pixelSize), Parsed(), block, HorizontalOf(alignment_), base);
        bitmapBlock_ = blockRevision_;
        bitmapAlignment_ = alignment_;
        bitmapColor_ = color_;
        ++rasterCount_;
    } else {
        // Ownership leaves plain_ here and is either given back below for the new outline or
        // passed on with the surface.
        text = plain_.release(); // the same text under a new outline
    }
    bitmapOutline_ = outline;
    plainOutline_ = outlineRevision_;
    bitmapOrigin_ = {0, 0};
    // Without an outline the text surface itself becomes the bitmap and plain_ stays empty, so
    // adding an outline later rasterises the text once more.
    if (outline.empty() || !text) {
        plain_.reset();
        bitmap_->Replace(text);
        return;
    }
    // The text is owned again before composing, so it is kept for the next attempt if composing
    // fails.
    plain_ = {text, SDL_FreeSurface};
    SDL_Surface* composed = ComposeOutlined(*text, outlineColor_, outline, bitmapOrigin_);
    if (!composed) throw EngineError(Describe() + ": no bitmap for the outlined text: " + SDL_GetError());
    bitmap_->Replace(composed);
}

void Label::ReportOnce(const std::exception& e) {
    // Layout can fail again on every pass, so a label logs its first failure and then stays quiet.
    if (reported_) return;
    reported_ = true;
    Log::Error("laying out " + Describe() + " failed: " + e.what());
}

float Label::PreferredSize(Axis axis, const LayoutQuery& query) {
    const float scale = query.metrics.scale;
    const int px = PixelSize(scale);
    if (px == 0) return 0;
    try {
        if (axis == Axis::Horizontal) {
            // The preferred width is measured without wrapping, in a cache of its own, so that
            // asking for width and height in turn does not throw away the wrapped lines. Dividing
            // by the scale turns pixels back into canvas units.
            const TextBlock& b = Block(unwrapped_, unwrappedSize_, unwrappedWrap_, unwrappedSpacing_, unwrappedParse_, px, 0);
            return static_cast<float>(b.width) / scale;
        }
        const TextBlock& b = Block(block_, blockSize_, blockWrap_, blockSpacing_, blockParse_, px, WrapPixels(query.rect, scale));
        return static_cast<float>(b.height) / scale;
    } catch (const std::exception& e) {
        ReportOnce(e);
        return 0;
    }
}

void Label::Collect(DrawList& out, const GraphicContext& ctx) {
    const Color4 tint = RenderTint();
    // Alpha is worked out first so that an invisible label skips layout and rasterising.
    const float alpha = color_.a * tint.a * ctx.alpha;
    if (!(alpha > 0) || text_.empty()) return;
    const float scale = ctx.metrics.scale;
    const int px = PixelSize(scale);
    if (px == 0) return;
    const UiRect& rect = ctx.frame.rect;
    const TextBlock& block = Block(block_, blockSize_, blockWrap_, blockSpacing_, blockParse_, px, WrapPixels(rect, scale));
    if (block.width <= 0 || block.height <= 0) return;

    const Vec2 size{static_cast<float>(block.width) / scale, static_cast<float>(block.height) / scale};
    const float left = rect.xMin + (rect.Width() - size.x) * HorizontalFraction(alignment_);
    const float bottom = rect.yMin + (rect.Height() - size.y) * VerticalFraction(alignment_);
    const UiRect local{left, bottom, left + size.x, bottom + size.y};
    DrawItem item;
    PlaceItem(ctx, local, item);
    // Only an unrotated, unflipped label at node scale 1 can match bitmap texels to output pixels
    // one to one.
    const bool upright = item.angle == 0 && !item.flipX && !item.flipY && std::fabs(ctx.frame.scale.x) == 1 &&
                         std::fabs(ctx.frame.scale.y) == 1;
    outlinePixels_.clear();
    for (const Vec2& o : outlineOffsets_) {
        if (upright) {
            // Where a copy of the label moved by `o` would land, each edge on whole pixels.
            DrawItem copy;
            UiFrame moved = ctx.frame;
            moved.toCanvas.tx += o.x;
            moved.toCanvas.ty += o.y;
            PlaceItem({ctx.metrics, moved, ctx.alpha, ctx.clipped, ctx.clip}, local, copy);
            // Subtracts rounded positions instead of rounding the offset, so the copy lands where
            // a moved label would. An offset of 1.5 pixels from 10.4 goes from 10 to 12, a step of
            // 2, but from 9.6 it goes from 10 to 11, a step of 1.
            outlinePixels_.push_back({static_cast<int>(std::round(copy.dest.x) - std::round(item.dest.x)),
                                      static_cast<int>(std::round(copy.dest.y) - std::round(item.dest.y))});
        } else {
            const float k = scale * std::fabs(ctx.frame.scale.x);
            // Offsets count y upwards and bitmap pixels count it downwards, hence the minus sign.
            outlinePixels_.push_back({static_cast<int>(std::lround(o.x * k)), static_cast<int>(std::lround(-o.y * k))});
        }
    }
    // Comes after Block, which advances the revision that tells this call whether the lines are
    // new.
    EnsureBitmap(px, block, outlinePixels_);
    if (bitmap_->Empty()) return;

    const Vec2 natural = bitmap_->NaturalSize();
    const PixelOffset origin = bitmapOrigin_;
    // The origin is taken off so that the outline's margin grows outwards and the text stays put:
    // text at 100 with an origin of 2 puts the bitmap at 98.
    if (upright) {
        // Whole pixels, one texel each: anything else would blur the glyphs.
        item.dest = {std::round(item.dest.x) - static_cast<float>(origin.x),
                     std::round(item.dest.y) - static_cast<float>(origin.y), natural.x, natural.y};
        item.pivot = {0, 0};
    } else if (origin.x != 0 || origin.y != 0 || natural.x != static_cast<float>(block.width) ||
               natural.y != static_cast<float>(block.height)) {
        // The outline's margins, in the label's local units.
        const float k = scale * std::fabs(ctx.frame.scale.x);
        // What remains of the bitmap's width after the left margin and the text is the right
        // margin: 54 wide with text 50 and origin 2 leaves 2.
        const float grownRight = natural.x - static_cast<float>(block.width + origin.x);
        const float grownBottom = natural.y - static_cast<float>(block.height + origin.y);
        PlaceItem(ctx,
                  {local.xMin - static_cast<float>(origin.x) / k, local.yMin - grownBottom / k, local.xMax + grownRight / k,
                   local.yMax + static_cast<float>(origin.y) / k},
                  item);
    }
    item.image = bitmap_.get();
    item.source = {0, 0, natural.x, natural.y};
    // The label's own colour is already in the bitmap, so only the render tint's colour goes here;
    // DrawColor would multiply the label's colour in twice.
    item.tint = {tint.r, tint.g, tint.b, alpha};
    // Added last, so the early returns above leave no half-filled item in the list.
    out.Add() = item;
}

} // namespace eng
