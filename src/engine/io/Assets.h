#pragma once
// Finds asset files. `--assets DIR` overlays are tried first, newest first, then
// the game's own assets folder; every lookup goes through here.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AssetLocator {
public:
    explicit AssetLocator(std::filesystem::path baseRoot = DefaultRoot());

    // The folder shipped with the game: next to the program, where an install puts it
    // (PREFIX/share/PROGRAM/assets), else the source tree.
    static std::filesystem::path DefaultRoot();

    void AddOverlay(std::filesystem::path dir);
    const std::vector<std::filesystem::path>& Roots() const noexcept { return roots_; }

    // The first existing file for a path relative to the assets folder ("Scenes/Title.json").
    std::optional<std::filesystem::path> Find(const std::string& relative) const;
    bool Exists(const std::string& relative) const { return Find(relative).has_value(); }
    // Every relative path under `folder` in any root, overlays first, without duplicates.
    std::vector<std::string> List(const std::string& folder, const std::string& extension) const;

    // The folder `program`'s players' data would go to (logged only; nothing is saved).
    static std::filesystem::path PersistentDataPath(std::string_view program);
    // The folder for what `program` can make again (XDG_CACHE_HOME or ~/.cache), or empty without a home.
    static std::filesystem::path CachePath(std::string_view program);

private:
    std::vector<std::filesystem::path> roots_; // lookup order
};

// The locator of the running engine.
AssetLocator& Assets();

// Whole text of a file; throws AssetError naming it when it cannot be read.
std::string ReadTextFile(const std::filesystem::path& file);

// Writes `bytes` as the whole file, checking every step up to the close, so a
// full disk or a read-only file is an error, not a half-written file reported
// written. Throws EngineError "cannot write "FILE": REASON".
void WriteWholeFile(const std::filesystem::path& file, std::string_view bytes);

} // namespace eng
