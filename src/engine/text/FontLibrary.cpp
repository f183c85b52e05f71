/*
 * Reads the chosen font file whole into memory, checks that SDL_ttf can open the named face and
 * that the face draws the language's probe, then opens that face on demand at each requested pixel
 * size. The open sizes all read from the one byte buffer, so they must be closed before it is
 * replaced. Asking for the file or a size before any load triggers a load without an override
 * path.
 */
#include "engine/text/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>

#include "engine/Engine.h"

namespace eng {
namespace {

// A window being resized walks through many sizes; older ones are closed.
constexpr std::size_t kMaxOpenSizes = 12;

} // namespace

FontLibrary::~FontLibrary() {
    CloseAll();
    if (ttfStarted_) TTF_Quit();
}

// An open font still reads its glyphs from data_, so this has to run before data_ is replaced and
// before TTF_Quit.
void FontLibrary::CloseAll() noexcept {
    for (auto& s : sizes_) TTF_CloseFont(s.font);
    sizes_.clear();
}

void FontLibrary::Load(const std::optional<std::string>& overridePath) {
    FontFile file = FindFont(language_, overridePath);
    std::ifstream in(file.path, std::ios::binary | std::ios::ate);
    // The stream is opened at its end, so its position is the file size; -1 keeps a failed open
    // apart from an empty file, which has its own message.
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0) throw FontError("cannot read the font file \"" + file.path + "\"");
    if (size == 0) throw FontError("the font file \"" + file.path + "\" is empty");
    std::vector<unsigned char> data(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(data.data()), size)) throw FontError("cannot read the font file \"" + file.path + "\"");
    if (!ttfStarted_) {
        if (TTF_Init() != 0) throw FontError(std::string("SDL_ttf cannot start: ") + TTF_GetError());
        ttfStarted_ = true;
    }
    // fontconfig's coverage is checked against what SDL_ttf actually opens.
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    TTF_Font* probe = TTF_OpenFontIndexRW(rw, 1, 16, file.faceIndex);
    if (!probe)
        throw FontError("cannot open face " + std::to_string(file.faceIndex) + " of \"" + file.path + "\": " + TTF_GetError());
    const bool covers = TTF_GlyphIsProvided32(probe, static_cast<Uint32>(language_.probe)) != 0;
    TTF_CloseFont(probe);
    if (!covers)
        throw FontError("face " + std::to_string(file.faceIndex) + " of \"" + file.path + "\" has no glyph for " + DescribeProbe(language_.probe));
    // Up to here a throw leaves the previous font, its bytes and its open sizes untouched; from
    // here on the old sizes go first, then the bytes they read.
    CloseAll();
    data_ = std::move(data);
    file_ = std::move(file);
}

const FontFile& FontLibrary::File() {
    if (!IsLoaded()) Load(std::nullopt);
    return file_;
}

TTF_Font* FontLibrary::At(int pixelSize) {
    if (!IsLoaded()) Load(std::nullopt);
    pixelSize = std::clamp(pixelSize, 1, 1024);
    ++uses_;
    for (auto& s : sizes_)
        if (s.pixelSize == pixelSize) {
            s.lastUse = uses_;
            return s.font;
        }
    // With 12 sizes open, a thirteenth closes the one with the smallest lastUse, which is why a
    // pointer returned earlier can go stale.
    if (sizes_.size() >= kMaxOpenSizes) {
        auto oldest = std::min_element(sizes_.begin(), sizes_.end(),
                                       [](const Sized& a, const Sized& b) { return a.lastUse < b.lastUse; });
        TTF_CloseFont(oldest->font);
        sizes_.erase(oldest);
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data_.data(), static_cast<int>(data_.size()));
    TTF_Font* font = TTF_OpenFontIndexRW(rw, 1, pixelSize, file_.faceIndex);
    if (!font) throw FontError("cannot open \"" + file_.path + "\" at " + std::to_string(pixelSize) + " px: " + TTF_GetError());
    // Widths are measured glyph by glyph and by prefix; kerning would make them disagree.
    TTF_SetFontKerning(font, 0);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    sizes_.push_back({pixelSize, font, uses_});
    return font;
}

FontLibrary& Fonts() { return Engine::Current().Fonts(); }

} // namespace eng
