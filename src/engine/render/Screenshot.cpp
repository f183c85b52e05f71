#include "engine/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Errors.h"
#include "engine/io/Assets.h"

namespace eng {

namespace {

SDL_Surface* Read(SDL_Renderer* renderer, Uint32 format, int depth) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0)
        throw EngineError(std::string("cannot read the frame: ") + SDL_GetError());
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, depth, format);
    if (!shot) throw EngineError(std::string("cannot read the frame: ") + SDL_GetError());
    if (SDL_RenderReadPixels(renderer, nullptr, format, shot->pixels, shot->pitch) != 0) {
        SDL_FreeSurface(shot);
        throw EngineError(std::string("cannot read the frame: ") + SDL_GetError());
    }
    return shot;
}

// An SDL stream that appends what is written to `out`.
SDL_RWops* MemorySink(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->hidden.unknown.data2 = nullptr; // the position, as an offset
    rw->size = [](SDL_RWops* c) -> Sint64 { return static_cast<Sint64>(static_cast<std::string*>(c->hidden.unknown.data1)->size()); };
    rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
        auto& s = *static_cast<std::string*>(c->hidden.unknown.data1);
        const Sint64 here = static_cast<Sint64>(reinterpret_cast<std::uintptr_t>(c->hidden.unknown.data2));
        const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? here : static_cast<Sint64>(s.size());
        const Sint64 to = base + offset;
        if (to < 0) return SDL_SetError("seek before the start");
        c->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<std::uintptr_t>(to));
        return to;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* data, size_t size, size_t count) -> size_t {
        auto& s = *static_cast<std::string*>(c->hidden.unknown.data1);
        const std::size_t at = reinterpret_cast<std::uintptr_t>(c->hidden.unknown.data2);
        const std::size_t n = size * count;
        if (s.size() < at + n) s.resize(at + n);
        s.replace(at, n, static_cast<const char*>(data), n);
        c->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<std::uintptr_t>(at + n));
        return count;
    };
    rw->close = [](SDL_RWops* c) -> int {
        SDL_FreeRW(c);
        return 0;
    };
    return rw;
}

} // namespace

SDL_Surface* ReadPixels(SDL_Renderer* renderer) { return Read(renderer, SDL_PIXELFORMAT_ARGB8888, 32); }

void SaveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file) {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> shot(Read(renderer, SDL_PIXELFORMAT_RGB24, 24), SDL_FreeSurface);
    // Encoded in memory and written in one checked step: SDL_image does not
    // report a write that fails when its file is closed.
    std::string png;
    SDL_RWops* sink = MemorySink(png);
    if (!sink) throw EngineError(std::string("cannot encode the screenshot: ") + SDL_GetError());
    const int saved = IMG_SavePNG_RW(shot.get(), sink, 1);
    if (saved != 0) throw EngineError("cannot encode the screenshot \"" + file.string() + "\": " + IMG_GetError());
    WriteWholeFile(file, png);
}

Color4 PixelAt(const SDL_Surface& surface, int x, int y) {
    if (x < 0 || y < 0 || x >= surface.w || y >= surface.h)
        throw EngineError("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the frame");
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
    Uint8 r, g, b, a;
    SDL_GetRGBA(reinterpret_cast<const std::uint32_t*>(row)[x], surface.format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

} // namespace eng
