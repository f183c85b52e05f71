#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/core/FrameProfile.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageSource.h"
#include "engine/render/SoftwareTurn.h"

namespace eng {
namespace {

// How often the textures of a still layer's items count as drawn: often
// enough that the cache's one-minute sweep never frees them.
constexpr std::uint64_t kKeepEveryFrames = 60;
constexpr std::size_t kScreensInBudget = 12;
// Beyond this an item is not drawn: SDL turns coordinates into ints.
constexpr float kFarAway = 1e6f;
// Beyond this an unrotated item is cut to the screen before SDL sees it.
constexpr float kHuge = 16384;

Uint8 ToByte(float v) noexcept {
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return static_cast<Uint8>(v * 255.0f + 0.5f);
}

bool Sane(const RectF& r) noexcept {
    return std::fabs(r.x) < kFarAway && std::fabs(r.y) < kFarAway && r.w > 0 && r.h > 0 && r.w < kFarAway &&
           r.h < kFarAway;
}

// Cuts an unrotated rectangle to the screen (with a pixel to spare), moving the
// matching part of `source` along; false when nothing is left.
bool CropToScreen(RectF& dest, RectF* source, ScreenSize screen) noexcept {
    const float left = -1, top = -1, right = static_cast<float>(screen.width) + 1,
                bottom = static_cast<float>(screen.height) + 1;
    const float x0 = std::max(dest.x, left), y0 = std::max(dest.y, top);
    const float x1 = std::min(dest.x + dest.w, right), y1 = std::min(dest.y + dest.h, bottom);
    if (!(x1 > x0 && y1 > y0)) return false;
    if (source) {
        const float sx = source->w / dest.w, sy = source->h / dest.h;
        *source = {source->x + (x0 - dest.x) * sx, source->y + (y0 - dest.y) * sy, (x1 - x0) * sx, (y1 - y0) * sy};
    }
    dest = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// Whole pixels: the software renderer then copies without scaling.
RectF Snapped(RectF r) noexcept {
    const float x0 = std::round(r.x), y0 = std::round(r.y);
    return {x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
}

// An unclipped, opaque, upright fill over the whole screen: nothing before it shows.
bool CoversScreen(const DrawItem& item, ScreenSize screen) noexcept {
    return !item.image && (item.blend == DrawBlend::Replace || ToByte(item.tint.a) == 255) && !item.clipped &&
           item.angle == 0 && item.dest.x <= 0 && item.dest.y <= 0 &&
           item.dest.x + item.dest.w >= static_cast<float>(screen.width) &&
           item.dest.y + item.dest.h >= static_cast<float>(screen.height);
}

std::uint32_t TintBytes(const Color4& c) noexcept {
    return (std::uint32_t{ToByte(c.r)} << 24) | (std::uint32_t{ToByte(c.g)} << 16) | (std::uint32_t{ToByte(c.b)} << 8) |
           ToByte(c.a);
}

// The angle in whole steps of the cache, in [-360, 360) steps (a half turn is -360).
int AngleSteps(float degrees) noexcept {
    const float turns = std::remainder(degrees, 360.0f);
    const int steps = static_cast<int>(std::lround(turns / kAngleStepDegrees));
    // A half turn either way is one picture.
    constexpr int kHalfTurn = static_cast<int>(180.0f / kAngleStepDegrees);
    return steps == kHalfTurn ? -kHalfTurn : steps;
}

// Output pixels per image unit of a 9-slice border (its widest edge).
float BorderScale(const Edges& border, const Edges& dest) noexcept {
    float scale = 0;
    const float pairs[4][2] = {{border.left, dest.left}, {border.bottom, dest.bottom}, {border.right, dest.right}, {border.top, dest.top}};
    for (auto& p : pairs)
        if (p[0] > 0) scale = std::max(scale, p[1] / p[0]);
    return scale > 0 ? scale : 1;
}

// Mirrors the margins with the picture and shrinks them alike on a piece
// smaller than its borders.
void FitBorders(const DrawItem& item, RectF dest, Edges& b, Edges& d) noexcept {
    if (item.flipX) { std::swap(b.left, b.right); std::swap(d.left, d.right); }
    if (item.flipY) { std::swap(b.top, b.bottom); std::swap(d.top, d.bottom); }
    if (const float sum = d.left + d.right; sum > dest.w) { d.left *= dest.w / sum; d.right *= dest.w / sum; }
    if (const float sum = d.top + d.bottom; sum > dest.h) { d.top *= dest.h / sum; d.bottom *= dest.h / sum; }
}

// The cut of an upright piece on whole pixels, as drawing it piece by piece rounds it.
SliceLayout Layout(RectF source, RectF dest, const Edges& b, const Edges& d) noexcept {
    SliceLayout l;
    const float sCol[4] = {source.x, source.x + b.left, source.x + source.w - b.right, source.x + source.w};
    const float sRow[4] = {source.y, source.y + b.top, source.y + source.h - b.bottom, source.y + source.h};
    const float dCol[4] = {0, d.left, dest.w - d.right, dest.w};
    const float dRow[4] = {0, d.top, dest.h - d.bottom, dest.h};
    for (int i = 0; i < 4; ++i) {
        l.sourceCols[i] = sCol[i];
        l.sourceRows[i] = sRow[i];
        l.cols[i] = static_cast<int>(std::round(dest.x + dCol[i]) - dest.x);
        l.rows[i] = static_cast<int>(std::round(dest.y + dRow[i]) - dest.y);
    }
    return l;
}

} // namespace

VisibleStart FindVisibleStart(const DrawList& list, ScreenSize screen) noexcept {
    const auto& items = list.Items();
    for (std::size_t i = items.size(); i-- > 0;)
        if (CoversScreen(items[i], screen)) return {i + 1, items[i].tint};
    return {};
}

Renderer::Renderer(SDL_Renderer* renderer)
    : renderer_(renderer), turn_(renderer), textures_(renderer), layer_(renderer) {}

ScreenSize Renderer::OutputSize() const noexcept {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

void Renderer::DrawFrame(Graphics& graphics) {
    {
        const FrameProfile::Scope build(ProfilePhase::Build);
        builder_.Build(graphics, OutputSize(), frame_);
    }
    const FrameProfile::Scope draw(ProfilePhase::Draw);
    Draw(frame_);
}

void Renderer::Draw(const DrawList& list) {
    if (const ScreenSize now = OutputSize(); now != output_) {
        output_ = now;
        // A scene change shows two scenes and the loading overlay's full-screen
        // layers at once: room for a dozen screens keeps them from pushing
        // each other out (and being rasterised again) while it plays.
        const std::size_t screen = static_cast<std::size_t>(std::max(0, now.width)) * static_cast<std::size_t>(std::max(0, now.height)) * 4;
        textures_.SetBudgetBytes(std::max(TextureCache::kDefaultBudgetBytes, kScreensInBudget * screen));
    }
    textures_.TakePrefetched();
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipped_ = false;
    // A camera background or a window's backdrop replaces the clear.
    const auto& items = list.Items();
    auto [first, clear] = FindVisibleStart(list, output_);
    std::size_t cover = OpaqueCover(list, first);
    const StillLayer::Plan layer = layer_.Next(list, first, cover == kNone ? items.size() : cover, output_);
    if (layer.reuse) {
        layer_.Show();
        if (layer_.Reuses() % kKeepEveryFrames == 0) KeepTextures(list, first, layer.end);
        first = layer.end;
    }
    MakeNewPictures(list, first, cover == kNone ? 0 : cover);
    if (layer.reuse) {
        DrawItems(list, first, items.size());
        textures_.EndFrame();
        return;
    }
    const bool capture = layer.capture && layer_.BeginCapture(output_);
    // An opaque picture over the whole screen leaves nothing to clear (it may be made only now).
    if (cover == kNone) cover = OpaqueCover(list, first);
    if (cover != kNone) {
        first = cover;
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
        SDL_RenderClear(renderer_);
    }
    if (capture) {
        const TextureCache::Stats before = textures_.Counts();
        DrawItems(list, first, layer.end);
        const TextureCache::Stats& after = textures_.Counts();
        // A stand-in would stay in the layer after the cache made the exact texture.
        layer_.EndCapture(after.standIns == before.standIns && after.rasterizations == before.rasterizations);
        first = layer.end;
    }
    DrawItems(list, first, items.size());
    textures_.EndFrame();
}

void Renderer::KeepTextures(const DrawList& list, std::size_t from, std::size_t to) {
    ItemPlan plan;
    const auto& items = list.Items();
    for (std::size_t i = from; i < to; ++i)
        if (Plan(items[i], plan)) textures_.Keep(*items[i].image, plan.request);
}

void Renderer::DrawItems(const DrawList& list, std::size_t from, std::size_t to) {
    // A change of target resets the clip.
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipped_ = false;
    const auto& items = list.Items();
    for (std::size_t i = from; i < to; ++i) DrawOne(items[i]);
}

void Renderer::ApplyClip(const DrawItem& item) {
    if (item.clipped == clipped_ && (!clipped_ || item.clip == clip_)) return;
    clipped_ = item.clipped;
    clip_ = item.clip;
    if (!clipped_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r{clip_.x, clip_.y, std::max(0, clip_.w), std::max(0, clip_.h)};
    SDL_RenderSetClipRect(renderer_, &r);
}

bool Renderer::Plan(const DrawItem& item, ItemPlan& plan) noexcept {
    if (!item.image || !Sane(item.dest) || !std::isfinite(item.angle)) return false;
    if (item.blend == DrawBlend::Alpha && ToByte(item.tint.a) == 0) return false;
    const Vec2 natural = item.image->NaturalSize();
    if (!(natural.x > 0 && natural.y > 0 && item.source.w > 0 && item.source.h > 0)) return false;
    const bool whole = item.source == RectF{0, 0, natural.x, natural.y};
    plan.sliced = !item.border.IsZero();
    // A whole picture's angle is baked into its texture, in steps; what is
    // left of it is too small to see.
    const int steps = item.angle != 0 && whole && !plan.sliced ? AngleSteps(item.angle) : 0;
    plan.angle = steps == 0 && whole && !plan.sliced ? 0.0f : item.angle;
    plan.dest = plan.angle == 0 ? Snapped(item.dest) : item.dest;
    if (plan.dest.w <= 0 || plan.dest.h <= 0) return false;

    // The physical size of the whole picture as drawn; a sliced one keeps its border's scale.
    float scaleX = plan.dest.w / item.source.w, scaleY = plan.dest.h / item.source.h;
    if (plan.sliced) scaleX = scaleY = BorderScale(item.border, item.destBorder);
    TextureRequest& request = plan.request;
    request = {};
    request.width = static_cast<int>(std::min(std::lround(natural.x * scaleX), 1L << 20));
    request.height = static_cast<int>(std::min(std::lround(natural.y * scaleY), 1L << 20));
    request.flipX = item.flipX;
    request.flipY = item.flipY;
    request.angleSteps = steps;
    request.tint = TintBytes(item.tint);
    plan.border = item.border;
    plan.destBorder = item.destBorder;
    // Image units to texture pixels; the texture is already mirrored, so is the source.
    plan.source = item.source;
    if (item.flipX) plan.source.x = natural.x - (plan.source.x + plan.source.w);
    if (item.flipY) plan.source.y = natural.y - (plan.source.y + plan.source.h);
    if (plan.sliced) {
        FitBorders(item, plan.dest, plan.border, plan.destBorder);
        if (plan.angle == 0) {
            request.sliced = true;
            request.slices = Layout(plan.source, plan.dest, plan.border, plan.destBorder);
        }
    }
    return true;
}

void Renderer::MakeNewPictures(const DrawList& list, std::size_t first, std::size_t hiddenUntil) {
    pending_.clear();
    ItemPlan plan;
    const auto& items = list.Items();
    for (std::size_t i = first; i < items.size(); ++i) {
        if (!items[i].image || !items[i].image->Scalable() || !Plan(items[i], plan)) continue;
        const ImageSource& image = *items[i].image;
        if (i < hiddenUntil) {
            // Under an opaque picture: ready by the time it shows. Untinted,
            // since a hidden screen is often fading (each frame another tint),
            // and a changing tint is drawn from the untinted texture anyway.
            TextureRequest plain = plan.request;
            plain.tint = kNoTint;
            textures_.Prefetch(image, plain);
            continue;
        }
        if (textures_.WillMake(image, plan.request)) pending_.push_back({&image, plan.request});
        if (plan.request.angleSteps != 0) { // should it start to turn; untinted, as a fade would draw it
            TextureRequest upright = plan.request;
            upright.angleSteps = 0;
            upright.tint = kNoTint;
            textures_.Prefetch(image, upright);
        }
    }
    if (pending_.size() > 1) textures_.MakeAll(pending_);
}

std::size_t Renderer::OpaqueCover(const DrawList& list, std::size_t first) const {
    const auto& items = list.Items();
    const float w = static_cast<float>(output_.width), h = static_cast<float>(output_.height);
    ItemPlan plan;
    for (std::size_t i = items.size(); i-- > first;) {
        const DrawItem& item = items[i];
        if (!item.image || item.clipped || item.dest.x > 1 || item.dest.y > 1 || item.dest.x + item.dest.w < w - 1 ||
            item.dest.y + item.dest.h < h - 1 || ToByte(item.tint.a) != 255 || !Plan(item, plan) || plan.angle != 0 ||
            plan.dest.x > 0 || plan.dest.y > 0 || plan.dest.x + plan.dest.w < w || plan.dest.y + plan.dest.h < h)
            continue;
        const TextureCache::Texture* texture = textures_.Cached(*item.image, plan.request);
        if (texture && texture->opaque) return i;
    }
    return kNone;
}

void Renderer::DrawOne(const DrawItem& item) {
    if (!Sane(item.dest)) return;
    ApplyClip(item);
    if (!item.image) {
        Fill(item, item.angle == 0 ? Snapped(item.dest) : item.dest);
        return;
    }
    ItemPlan plan;
    if (!Plan(item, plan)) return;
    const TextureRequest& request = plan.request;
    const RectF dest = plan.dest, source = plan.source;
    const float angle = plan.angle;
    const bool sliced = plan.sliced;
    const Vec2 natural = item.image->NaturalSize();
    const TextureCache::Texture* texture = textures_.Get(*item.image, request);
    if (!texture) return;
    SDL_Texture* t = texture->texture;
    const bool tintBaked = texture->tint == request.tint;
    const Uint8 alpha = tintBaked ? 255 : ToByte(item.tint.a);
    if (tintBaked) SDL_SetTextureColorMod(t, 255, 255, 255);
    else SDL_SetTextureColorMod(t, ToByte(item.tint.r), ToByte(item.tint.g), ToByte(item.tint.b));
    SDL_SetTextureAlphaMod(t, alpha);
    const bool replace = item.blend == DrawBlend::Replace || (texture->opaque && alpha == 255);
    SDL_SetTextureBlendMode(t, replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);

    const float full[2] = {static_cast<float>(texture->width), static_cast<float>(texture->height)};
    if (texture->sliced) {
        Copy(*texture, {0, 0, full[0], full[1]}, dest, 0, {});
        return;
    }
    if (texture->angleSteps != 0) {
        // Turned about the pivot: find where the picture's centre goes, and
        // copy the texture (the picture turned about its centre) around it.
        const float rad = static_cast<float>(texture->angleSteps) * kAngleStepDegrees * kDegToRad;
        const float cs = std::cos(rad), sn = std::sin(rad);
        const float ox = dest.w * 0.5f - item.pivot.x, oy = dest.h * 0.5f - item.pivot.y;
        const float cx = dest.x + item.pivot.x + ox * cs - oy * sn, cy = dest.y + item.pivot.y + ox * sn + oy * cs;
        const float kx = static_cast<float>(request.width) / static_cast<float>(texture->pictureWidth);
        const float ky = static_cast<float>(request.height) / static_cast<float>(texture->pictureHeight);
        const float w = full[0] * kx, h = full[1] * ky;
        const float x0 = std::round(cx - w * 0.5f), y0 = std::round(cy - h * 0.5f);
        Copy(*texture, {0, 0, full[0], full[1]}, {x0, y0, std::round(w), std::round(h)}, 0, {});
        return;
    }
    const float kx = static_cast<float>(texture->width) / natural.x, ky = static_cast<float>(texture->height) / natural.y;
    if (sliced) {
        Slices(*texture, item, source, dest, plan.border, plan.destBorder, angle);
        return;
    }
    const RectF pixels{source.x * kx, source.y * ky, source.w * kx, source.h * ky};
    RectF at = dest;
    if (angle == 0 && TextureCache::AtOwnSize(*texture, request)) {
        // A near size drawn at its own: kept on the pivot, still a plain copy.
        const float w = std::round(pixels.w), h = std::round(pixels.h);
        at = {std::round(dest.x + item.pivot.x * (1 - w / dest.w)), std::round(dest.y + item.pivot.y * (1 - h / dest.h)), w, h};
    }
    Copy(*texture, pixels, at, angle, item.pivot);
}

void Renderer::Slices(const TextureCache::Texture& texture, const DrawItem& item, RectF source, RectF dest, Edges b,
                      Edges d, float angle) {
    const Vec2 natural = item.image->NaturalSize();
    const float kx = static_cast<float>(texture.width) / natural.x, ky = static_cast<float>(texture.height) / natural.y;
    const float sCol[4] = {source.x, source.x + b.left, source.x + source.w - b.right, source.x + source.w};
    const float sRow[4] = {source.y, source.y + b.top, source.y + source.h - b.bottom, source.y + source.h};
    const float dCol[4] = {0, d.left, dest.w - d.right, dest.w};
    const float dRow[4] = {0, d.top, dest.h - d.bottom, dest.h};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const RectF src{sCol[i] * kx, sRow[j] * ky, (sCol[i + 1] - sCol[i]) * kx, (sRow[j + 1] - sRow[j]) * ky};
            RectF dst{dest.x + dCol[i], dest.y + dRow[j], dCol[i + 1] - dCol[i], dRow[j + 1] - dRow[j]};
            if (angle == 0) { // whole pixels, sharing edges with the neighbouring pieces
                const float x0 = std::round(dst.x), y0 = std::round(dst.y);
                dst = {x0, y0, std::round(dst.x + dst.w) - x0, std::round(dst.y + dst.h) - y0};
            }
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            Copy(texture, src, dst, angle, {item.pivot.x - dCol[i], item.pivot.y - dRow[j]});
        }
}

void Renderer::Copy(const TextureCache::Texture& texture, RectF source, RectF dest, float angle, Vec2 pivot) {
    // Huge items (a deep zoom) are cut to the screen first; SDL works in ints.
    if (angle == 0 && (dest.w > kHuge || dest.h > kHuge || std::fabs(dest.x) > kHuge || std::fabs(dest.y) > kHuge) &&
        !CropToScreen(dest, &source, output_))
        return;
    if (!Sane(dest)) return;
    const int x0 = std::clamp(static_cast<int>(std::lround(source.x)), 0, texture.width);
    const int y0 = std::clamp(static_cast<int>(std::lround(source.y)), 0, texture.height);
    const int x1 = std::clamp(static_cast<int>(std::lround(source.x + source.w)), x0, texture.width);
    const int y1 = std::clamp(static_cast<int>(std::lround(source.y + source.h)), y0, texture.height);
    if (x1 == x0 || y1 == y0) return;
    const SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
    const SDL_FRect dst{dest.x, dest.y, dest.w, dest.h};
    if (angle == 0) {
        SDL_RenderCopyF(renderer_, texture.texture, &src, &dst);
        return;
    }
    const SDL_FPoint centre{pivot.x, pivot.y};
    if (textures_.OnSoftwareRenderer()) {
        const RectI clip = clipped_ ? RectI{clip_.x, clip_.y, std::max(0, clip_.w), std::max(0, clip_.h)}
                                    : RectI{0, 0, output_.width, output_.height};
        if (turn_.Copy(texture.texture, {src.x, src.y, src.w, src.h}, dest, angle, pivot, clip)) return;
    }
    SDL_RenderCopyExF(renderer_, texture.texture, &src, &dst, angle, &centre, SDL_FLIP_NONE);
}

void Renderer::Fill(const DrawItem& item, RectF dest) {
    const SDL_Color c{ToByte(item.tint.r), ToByte(item.tint.g), ToByte(item.tint.b), ToByte(item.tint.a)};
    // An opaque fill overwrites: blending it would give the same pixels at many times the cost.
    const bool replace = item.blend == DrawBlend::Replace || c.a == 255;
    SDL_SetRenderDrawBlendMode(renderer_, replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (item.angle == 0) {
        if (dest.w <= 0 || dest.h <= 0) return;
        if (!CropToScreen(dest, nullptr, output_)) return;
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        const SDL_FRect r{dest.x, dest.y, dest.w, dest.h};
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    const float rad = item.angle * kDegToRad, cs = std::cos(rad), sn = std::sin(rad);
    const float ox = item.dest.x + item.pivot.x, oy = item.dest.y + item.pivot.y;
    const float corners[4][2] = {{0, 0}, {item.dest.w, 0}, {item.dest.w, item.dest.h}, {0, item.dest.h}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const float x = corners[i][0] - item.pivot.x, y = corners[i][1] - item.pivot.y;
        v[i].position = {ox + x * cs - y * sn, oy + x * sn + y * cs};
        v[i].color = c;
        v[i].tex_coord = {0, 0};
    }
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, kQuad, 6);
}

} // namespace eng
