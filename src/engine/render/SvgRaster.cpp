/*
 * Turns SVG text into a surface of unpremultiplied pixels, sharing the work among threads that
 * each own a run of rows. The text is parsed once; the bands then read that one image, each with a
 * rasteriser of its own, and write to separate rows of one surface. Drawing and unpremultiplying
 * need only a band's own rows, so they form one pass. Colouring the clear pixels looks at the rows
 * above and below, so it waits until that pass is over. One failed band discards the whole
 * picture.
 */
#include "engine/render/SvgRaster.h"

#include <SDL.h>

#include <algorithm>
#include <utility>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/Portable.h"

// nanosvg as SDL_image builds it: the same C runtime calls, so the numbers
// (and the qsort order of equal edges) are those of SDL_image's reader.
#define free SDL_free
// These macros hold to the end of the file, so the memset, qsort and realloc calls below are SDL's
// too, and the scanline buffer comes from the allocator nanosvg frees it with. The standard
// headers must stay above them, or their declarations would be rewritten.
#define malloc SDL_malloc
#undef memcpy
#define memcpy SDL_memcpy
#undef memset
#define memset SDL_memset
#define qsort SDL_qsort
#define realloc SDL_realloc
#define sscanf SDL_sscanf
#undef strchr
#define strchr SDL_strchr
#undef strcmp
#define strcmp SDL_strcmp
#undef strncmp
#define strncmp SDL_strncmp
#undef strncpy
#define strncpy SDL_strlcpy
#define strlen SDL_strlen
#define strstr SDL_strstr
#define strtol SDL_strtol
#define strtoll SDL_strtoll
#define acosf SDL_acosf
#define atan2f SDL_atan2f
#define cosf SDL_cosf
#define ceilf SDL_ceilf
#define fabs SDL_fabs
#define fabsf SDL_fabsf
#define floorf SDL_floorf
#define fmodf SDL_fmodf
#define pow SDL_pow
#define sinf SDL_sinf
#define sqrt SDL_sqrt
#define sqrtf SDL_sqrtf
#define tanf SDL_tanf
#define roundf SDL_roundf

// Internal linkage keeps this copy of nanosvg from clashing with another one linked into the
// program.
#define NSVG_EXPORT static
#define NANOSVG_IMPLEMENTATION
#include <nanosvg.h>
#define NANOSVGRAST_IMPLEMENTATION
#include <nanosvgrast.h>

namespace eng {
namespace {

constexpr int kPixelsPerBand = 128 * 1024;
constexpr int kMaxBands = 8;

// nanosvg's scanline loop for one shape's sorted edges, filling only the
// rows [top, bottom): the edges are stepped, sorted and taken in on every
// scanline above as well, so they reach the band where one pass has them.
void RasterizeSortedEdgesBand(NSVGrasterizer* r, float tx, float ty, float scale, NSVGcachedPaint* cache,
                              char fillRule, int top, int bottom) {
    NSVGactiveEdge* active = nullptr;
    int e = 0;
    // With nanosvg's 5 subsamples this is 51, so a pixel covered on all five sample lines adds up
    // to exactly 255.
    const int maxWeight = 255 / NSVG__SUBSAMPLES;
    for (int y = 0; y < bottom; y++) {
        const bool fill = y >= top;
        int xmin = r->width, xmax = 0;
        if (fill) memset(r->scanline, 0, static_cast<std::size_t>(r->width));
        for (int s = 0; s < NSVG__SUBSAMPLES; ++s) {
            // Edge heights are in subsample units, sampled at the middle: row 2, sample 3 lies at
            // 2 * 5 + 3 + 0.5 = 13.5.
            const float scany = static_cast<float>(y * NSVG__SUBSAMPLES + s) + 0.5f;
            NSVGactiveEdge** step = &active;
            while (*step) {
                NSVGactiveEdge* z = *step;
                if (z->ey <= scany) {
                    *step = z->next;
                    nsvg__freeActive(r, z);
                } else {
                    z->x += z->dx;
                    step = &((*step)->next);
                }
            }
            // Stepping can make edges cross, so the list is bubble-sorted by x again. Only
            // strictly greater neighbours swap: equal ones keep their order, which must be the
            // same in every band.
            for (;;) {
                bool changed = false;
                step = &active;
                while (*step && (*step)->next) {
                    if ((*step)->x > (*step)->next->x) {
                        NSVGactiveEdge* t = *step;
                        NSVGactiveEdge* q = t->next;
                        t->next = q->next;
                        q->next = t;
                        *step = q;
                        changed = true;
                    }
                    step = &(*step)->next;
                }
                if (!changed) break;
            }
            // The edges are sorted by their upper end, so e only moves forward. One that also ends
            // above this sample line is passed over without becoming active.
            while (e < r->nedges && r->edges[e].y0 <= scany) {
                if (r->edges[e].y1 > scany) {
                    NSVGactiveEdge* z = nsvg__addActive(r, &r->edges[e], scany);
                    if (z == nullptr) break;
                    if (active == nullptr) {
                        active = z;
                    } else if (z->x < active->x) {
                        z->next = active;
                        active = z;
                    } else {
                        NSVGactiveEdge* p = active;
                        while (p->next && p->next->x < z->x) p = p->next;
                        z->next = p->next;
                        p->next = z;
                    }
                }
                e++;
            }
            if (fill && active != nullptr) nsvg__fillActiveEdges(r->scanline, r->width, active, maxWeight, &xmin, &xmax, fillRule);
        }
        if (!fill) continue;
        if (xmin < 0) xmin = 0;
        if (xmax > r->width - 1) xmax = r->width - 1;
        // A row nothing covered still has xmin at the width and xmax at 0, so it is skipped here.
        if (xmin <= xmax)
            nsvg__scanlineSolid(&r->bitmap[y * r->stride] + xmin * 4, xmax - xmin + 1, &r->scanline[xmin], xmin, y, tx,
                                ty, scale, cache);
    }
}

// Whether any of the edges is taken in on a scanline of the rows [top, bottom).
bool ReachesBand(const NSVGrasterizer& r, int top, int bottom) {
    const float first = static_cast<float>(top * NSVG__SUBSAMPLES) + 0.5f;
    const float last = static_cast<float>(bottom * NSVG__SUBSAMPLES - 1) + 0.5f;
    // The same two comparisons that take an edge in, made against the band's first and last sample
    // lines: rows 2 and 3 span 10.5 to 19.5, so an edge from 3 to 10 misses them. An edge lying
    // between two sample lines may pass, which costs time but changes no pixel.
    for (int i = 0; i < r.nedges; ++i)
        if (r.edges[i].y1 > first && r.edges[i].y0 <= last) return true;
    return false;
}

// nsvgRasterize for the rows [top, bottom), before the alpha is unpremultiplied.
bool RasterizeBand(NSVGrasterizer* r, NSVGimage* image, float scale, unsigned char* dst, int w, int h, int stride,
                   int top, int bottom) {
    const float tx = 0, ty = 0;
    r->bitmap = dst;
    r->width = w;
    r->height = h;
    r->stride = stride;
    if (w > r->cscanline) {
        r->cscanline = w;
        r->scanline = static_cast<unsigned char*>(realloc(r->scanline, static_cast<std::size_t>(w)));
        if (r->scanline == nullptr) return false;
    }
    // Clears this band's rows only, since other threads are writing theirs at the same moment.
    for (int i = top; i < bottom; i++) memset(&dst[i * stride], 0, static_cast<std::size_t>(w) * 4);
    NSVGcachedPaint cache;
    const auto rasterize = [&](const NSVGpaint& paint, float opacity, char fillRule) {
        for (int i = 0; i < r->nedges; i++) {
            NSVGedge* e = &r->edges[i];
            e->x0 = tx + e->x0;
            // Only y goes to subsample units, x stays in pixels: a y of 2.4 becomes 12.
            e->y0 = (ty + e->y0) * NSVG__SUBSAMPLES;
            e->x1 = tx + e->x1;
            e->y1 = (ty + e->y1) * NSVG__SUBSAMPLES;
        }
        if (!ReachesBand(*r, top, bottom)) return; // fills nothing here
        // Each band flattens a shape into the same array before sorting, so edges that compare
        // equal end up in the same order everywhere.
        if (r->nedges != 0) qsort(r->edges, static_cast<std::size_t>(r->nedges), sizeof(NSVGedge), nsvg__cmpEdge);
        // The image is shared between threads and must not be written; nsvg__initPaint only reads
        // the paint, though its parameter is not const.
        nsvg__initPaint(&cache, const_cast<NSVGpaint*>(&paint), opacity);
        RasterizeSortedEdgesBand(r, tx, ty, scale, &cache, fillRule, top, bottom);
    };
    for (NSVGshape* shape = image->shapes; shape != nullptr; shape = shape->next) {
        if (!(shape->flags & NSVG_FLAGS_VISIBLE)) continue;
        if (shape->fill.type != NSVG_PAINT_NONE) {
            nsvg__resetPool(r);
            // The free list points into the pool just reset, so keeping it would hand out the same
            // memory twice.
            r->freelist = nullptr;
            r->nedges = 0;
            nsvg__flattenShape(r, shape, scale);
            rasterize(shape->fill, shape->opacity, shape->fillRule);
        }
        // Strokes come after the fill so that they cover its edge; those of a hundredth of a pixel
        // or less are left out.
        if (shape->stroke.type != NSVG_PAINT_NONE && (shape->strokeWidth * scale) > 0.01f) {
            nsvg__resetPool(r);
            r->freelist = nullptr;
            r->nedges = 0;
            nsvg__flattenShapeStroke(r, shape, scale);
            rasterize(shape->stroke, shape->opacity, NSVG_FILLRULE_NONZERO);
        }
    }
    r->bitmap = nullptr;
    r->width = r->height = r->stride = 0;
    return true;
}

// nanosvg's unpremultiply of the rows [top, bottom), each pixel on its own,
// red and blue swapped for ARGB8888 (the defringe after it treats the three
// colours alike, so the order does not change what it computes).
void UnpremultiplyRows(unsigned char* image, int w, int stride, int top, int bottom, bool argb) {
    for (int y = top; y < bottom; y++) {
        unsigned char* row = &image[y * stride];
        for (int x = 0; x < w; x++) {
            const int r = row[0], g = row[1], b = row[2], a = row[3];
            // Alpha 0 would divide by zero. Otherwise the result rounds down: 64 at alpha 128
            // gives 127.
            if (a != 0 && a != 255) { // v * 255 / 255 is v
                row[0] = static_cast<unsigned char>(r * 255 / a);
                row[1] = static_cast<unsigned char>(g * 255 / a);
                row[2] = static_cast<unsigned char>(b * 255 / a);
            }
            // On a little-endian machine ARGB8888 lies in memory as B, G, R, A. Alpha stays in the
            // fourth byte, where DefringeRows expects it.
            if (argb) std::swap(row[0], row[2]);
            row += 4;
        }
    }
}

// nanosvg's defringe of the rows [top, bottom), once every row is
// unpremultiplied: a clear pixel takes its opaque neighbours' colour. It
// writes only clear pixels and reads only the others, so bands cannot race.
void DefringeRows(unsigned char* image, int w, int h, int stride, int top, int bottom) {
    for (int y = top; y < bottom; y++) {
        unsigned char* row = &image[y * stride];
        for (int x = 0; x < w; x++) {
            int r = 0, g = 0, b = 0, n = 0;
            // Row[3] is this pixel's alpha; row[-1], row[7] and the stride offsets plus 3 are the
            // neighbours'. Any alpha but 0 counts as a neighbour with colour.
            if (row[3] == 0) {
                // The "> 0" (not ">= 0") of the first column and row is nanosvg's.
                if (x - 1 > 0 && row[-1] != 0) {
                    r += row[-4];
                    g += row[-3];
                    b += row[-2];
                    n++;
                }
                if (x + 1 < w && row[7] != 0) {
                    r += row[4];
                    g += row[5];
                    b += row[6];
                    n++;
                }
                if (y - 1 > 0 && row[-stride + 3] != 0) {
                    r += row[-stride];
                    g += row[-stride + 1];
                    b += row[-stride + 2];
                    n++;
                }
                if (y + 1 < h && row[stride + 3] != 0) {
                    r += row[stride];
                    g += row[stride + 1];
                    b += row[stride + 2];
                    n++;
                }
                if (n > 0) {
                    // The plain average, 200 and 101 giving 150. Alpha stays 0, so the pixel
                    // remains invisible and lends its colour to no other; the colour matters when
                    // linear filtering mixes it with its neighbours.
                    row[0] = static_cast<unsigned char>(r / n);
                    row[1] = static_cast<unsigned char>(g / n);
                    row[2] = static_cast<unsigned char>(b / n);
                }
            }
            row += 4;
        }
    }
}

// f(0..n-1), band 0 on the calling thread; a band whose thread cannot start runs here.
template <class F>
void ForEachBand(int n, const F& f) {
    // Callers free the image or hand out the surface right after this function, so all bands must
    // be done when it returns.
    std::vector<JoiningThread> pool;
    for (int b = 1; b < n; ++b) try {
            pool.emplace_back([&f, b] { f(b); });
        } catch (const std::system_error&) {
            f(b);
        }
    f(0);
}

} // namespace

int SvgBands(int width, int height) {
    const long long pixels = static_cast<long long>(std::max(width, 0)) * std::max(height, 0);
    // A core is left to the main thread, which uploads pictures or plays frames meanwhile.
    const int cores = static_cast<int>(std::max(2u, std::thread::hardware_concurrency())) - 1;
    // The division rounds down: 512 x 512 gives 2 bands, 1024 x 1024 gives 8, or 3 where there are
    // four cores.
    return static_cast<int>(std::clamp<long long>(pixels / kPixelsPerBand, 1, std::min(kMaxBands, cores)));
}

SDL_Surface* RasterizeSvg(std::string text, int width, int height, SvgPixels pixels, int bands) {
    // nsvgParse cuts up the buffer it is given, which is why the text is taken by value.
    NSVGimage* image = nsvgParse(text.data(), "px", 96.0f);
    // Written as "not greater" so that a NaN size is refused too.
    if (!image || !(image->width > 0.0f) || !(image->height > 0.0f)) {
        if (image) nsvgDelete(image);
        SDL_SetError("nanosvg reads no picture with a size");
        return nullptr;
    }
    float scale = 1.0f;
    // The smaller ratio keeps the aspect: a 200 x 100 picture asked at 100 x 100 comes out 100 x
    // 50. A side of 0 is left free, and with both 0 the picture keeps its own size.
    if (width > 0 && height > 0) scale = SDL_min(static_cast<float>(width) / image->width, static_cast<float>(height) / image->height);
    else if (width > 0) scale = static_cast<float>(width) / image->width;
    else if (height > 0) scale = static_cast<float>(height) / image->height;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(SDL_ceilf(image->width * scale)),
                                                          static_cast<int>(SDL_ceilf(image->height * scale)), 32,
                                                          pixels == SvgPixels::Argb ? SDL_PIXELFORMAT_ARGB8888
                                                                                    : SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        nsvgDelete(image);
        return nullptr;
    }
    const int w = surface->w, h = surface->h, stride = surface->pitch;
    auto* dst = static_cast<unsigned char*>(surface->pixels);
    // No more bands than rows, so none is empty. A count given by the caller is not held to
    // kMaxBands.
    const int n = std::clamp(bands > 0 ? bands : SvgBands(w, h), 1, std::max(h, 1));
    // Each band ends where the next begins and the last ends at h: 10 rows in 3 bands start at 0,
    // 3 and 6.
    const auto top = [&](int b) { return static_cast<int>(static_cast<long long>(h) * b / n); };
    // Char rather than bool, because vector<bool> packs its flags into shared words and threads
    // setting neighbouring ones would race.
    std::vector<char> drawn(static_cast<std::size_t>(n), 0);
    ForEachBand(n, [&](int b) {
        NSVGrasterizer* r = nsvgCreateRasterizer();
        if (!r) return;
        drawn[static_cast<std::size_t>(b)] = RasterizeBand(r, image, scale, dst, w, h, stride, top(b), top(b + 1));
        nsvgDeleteRasterizer(r);
        UnpremultiplyRows(dst, w, stride, top(b), top(b + 1), pixels == SvgPixels::Argb);
    });
    // The defringe needs only the pixels, so the image can go before the failure check, on either
    // path.
    nsvgDelete(image);
    if (std::count(drawn.begin(), drawn.end(), 0) > 0) {
        SDL_FreeSurface(surface);
        SDL_OutOfMemory();
        return nullptr;
    }
    ForEachBand(n, [&](int b) { DefringeRows(dst, w, h, stride, top(b), top(b + 1)); });
    return surface;
}

} // namespace eng
