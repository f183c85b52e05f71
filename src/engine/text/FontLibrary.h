#pragma once
// The interface font, opened once per pixel size from one copy of the file in
// memory. Labels ask for the size they rasterise at (font size × canvas scale).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/FontDiscovery.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

class FontLibrary {
public:
    explicit FontLibrary(TextLanguage language = {}) : language_(std::move(language)) {}
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Finds and opens the font (see FindFont); the start-up calls it so
    // that a missing font stops the game at once. Throws FontError.
    void Load(const std::optional<std::string>& overridePath);
    bool IsLoaded() const noexcept { return !data_.empty(); }
    // The font in use; loads fontconfig's choice on first use.
    const FontFile& File();
    const TextLanguage& Language() const noexcept { return language_; }

    // The font at `pixelSize` (clamped to 1..1024). Valid until the next call
    // with another size may close it; do not keep it.
    TTF_Font* At(int pixelSize);

private:
    struct Sized {
        int pixelSize;
        TTF_Font* font;
        std::uint64_t lastUse;
    };
    void CloseAll() noexcept;

    TextLanguage language_;
    FontFile file_;
    std::vector<unsigned char> data_;
    std::vector<Sized> sizes_;
    std::uint64_t uses_ = 0;
    bool ttfStarted_ = false;
};

// The font library of the running engine.
FontLibrary& Fonts();

} // namespace eng
