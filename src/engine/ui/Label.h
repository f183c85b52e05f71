#pragma once
// A text label: rich text (colour tags, RichText.h) in the interface font,
// wrapped to the rect's width by the Chinese line-breaking rules, aligned
// horizontally and vertically inside the rect (text that does not fit runs
// over its edges). The text is rasterised at font size × canvas scale pixels
// and drawn one to one, so it stays crisp at any window size; the bitmap is
// kept and made again only when the text, size, colour, width, line spacing
// or the output scale change. The label's alpha and the render tint apply
// when it is drawn and never re-render it. An outline is baked into the same
// bitmap (TextOutline.h), so an outlined label is still one picture.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"
#include "engine/text/RichText.h"
#include "engine/text/TextBitmap.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextOutline.h"

namespace eng {

class ComponentRegistry;

class Label final : public Graphic, public LayoutSource {
public:
    static constexpr const char* kTypeName = "Label";
    static void RegisterType(ComponentRegistry& registry);

    // More text than any screen shows; layout time and memory grow with it, so
    // longer text is cut here (with a warning) and refused in scene files.
    static constexpr std::size_t kMaxTextBytes = 8192;

    Label();
    ~Label() override;

    const std::string& Text() const noexcept { return text_; }
    void SetText(std::string text);
    // Canvas units (the height of a line is about 1.3 times this).
    float FontSize() const noexcept { return fontSize_; }
    void SetFontSize(float size) noexcept { SetForLayout(fontSize_, size); }
    Alignment GetAlignment() const noexcept { return alignment_; }
    void SetAlignment(Alignment a) noexcept { alignment_ = a; }
    bool Wrap() const noexcept { return wrap_; }
    void SetWrap(bool on) noexcept { SetForLayout(wrap_, on); }
    float LineSpacing() const noexcept { return lineSpacing_; }
    void SetLineSpacing(float factor) noexcept { SetForLayout(lineSpacing_, factor); }
    bool RichTextEnabled() const noexcept { return richText_; }
    void SetRichText(bool on) noexcept { SetForLayout(richText_, on); }

    // Copies of the text in `color` under it, one per offset in canvas units
    // (y up), in this order; no offsets, no outline. Colour tags do not reach
    // the copies.
    void SetOutline(Color4 color, std::vector<Vec2> offsets);
    bool HasOutline() const noexcept { return !outlineOffsets_.empty(); }
    Color4 OutlineColor() const noexcept { return outlineColor_; }
    const std::vector<Vec2>& OutlineOffsets() const noexcept { return outlineOffsets_; }

    // The text with its tags applied (what is drawn).
    const RichText& Parsed();
    // The lines at a canvas scale, for the label's current rect width.
    const TextBlock& Lines(float canvasScale);
    // How often the text was rasterised so far.
    std::uint64_t RasterCount() const noexcept { return rasterCount_; }

    void Collect(DrawList& out, const GraphicContext& ctx) override;
    float PreferredSize(Axis axis, const LayoutQuery& query) override;

    void CheckLoaded() const override;

protected:
    void Awake() override;

private:
    // A value the label's preferred size depends on: a fitter lays it out again.
    template <class T>
    void SetForLayout(T& field, T value) noexcept {
        if (field == value) return;
        field = value;
        MarkCanvasDirty(*this);
    }
    int PixelSize(float canvasScale) const noexcept;
    int WrapPixels(const UiRect& rect, float canvasScale) const noexcept;
    // The lines at this pixel size and wrap width (0: no wrapping), cached per key.
    const TextBlock& Block(TextBlock& cache, int& cacheSize, int& cacheWrap, float& cacheSpacing,
                           std::uint64_t& cacheParse, int pixelSize, int wrap);
    void EnsureBitmap(int pixelSize, const TextBlock& block, const std::vector<PixelOffset>& outline);
    void ReportOnce(const std::exception& e);

    std::string text_;
    float fontSize_ = 16;
    Alignment alignment_ = Alignment::UpperLeft;
    bool wrap_ = true;
    float lineSpacing_ = 1;
    bool richText_ = true;

    // Caches, each keyed by what it was made from.
    RichText parsed_;
    std::string parsedFrom_;
    bool parsedMarkup_ = true;
    std::uint64_t parseRevision_ = 0;

    TextBlock block_;
    int blockSize_ = -1, blockWrap_ = -1;
    float blockSpacing_ = 0;
    std::uint64_t blockParse_ = 0;
    std::uint64_t blockRevision_ = 0;

    TextBlock unwrapped_; // for the preferred width
    int unwrappedSize_ = -1, unwrappedWrap_ = -1;
    float unwrappedSpacing_ = 0;
    std::uint64_t unwrappedParse_ = 0;

    Color4 outlineColor_;
    std::vector<Vec2> outlineOffsets_;
    std::uint64_t outlineRevision_ = 0;
    std::vector<PixelOffset> outlinePixels_; // this frame's, from the offsets

    std::unique_ptr<TextBitmap> bitmap_;
    std::uint64_t bitmapBlock_ = 0;
    Alignment bitmapAlignment_ = Alignment::UpperLeft;
    Color4 bitmapColor_;
    // The text alone while outlined: the outline is composed again from it
    // when only its pixel offsets change (a label moved by a fraction of a pixel).
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> plain_{nullptr, nullptr};
    std::uint64_t plainOutline_ = 0;
    std::vector<PixelOffset> bitmapOutline_;
    PixelOffset bitmapOrigin_; // where the text's top-left lies in the bitmap
    std::uint64_t rasterCount_ = 0;
    bool reported_ = false;
};

} // namespace eng
