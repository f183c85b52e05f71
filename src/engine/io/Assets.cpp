#include "engine/io/Assets.h"

#include <cstdlib>
#include <new>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <pwd.h>
#include <unistd.h>
#include <set>
#include <sstream>
#include <unistd.h>

#include "engine/Errors.h"

namespace eng {
namespace fs = std::filesystem;

AssetLocator::AssetLocator(fs::path baseRoot) { roots_.push_back(std::move(baseRoot)); }

fs::path AssetLocator::DefaultRoot() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Beside the program (a build folder, an unpacked archive), one folder up, or where
    // an install puts them: PREFIX/bin/NAME finds PREFIX/share/NAME/assets.
    if (!ec)
        for (const fs::path& candidate : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets",
                                          exe.parent_path().parent_path() / "share" / exe.filename() / "assets"})
            if (fs::is_directory(candidate / "Scenes", ec)) return candidate;
    return DK_SOURCE_ASSET_DIR;
}

void AssetLocator::AddOverlay(fs::path dir) { roots_.insert(roots_.begin(), std::move(dir)); }

std::optional<fs::path> AssetLocator::Find(const std::string& relative) const {
    const fs::path rel(relative);
    // Asset names come from files players may write: keep lookups inside the roots.
    if (rel.is_absolute()) return std::nullopt;
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    std::error_code ec;
    for (const auto& root : roots_) {
        fs::path candidate = root / rel;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::vector<std::string> AssetLocator::List(const std::string& folder, const std::string& extension) const {
    std::vector<std::string> out;
    std::set<std::string> seen;
    std::error_code ec;
    for (const auto& root : roots_) {
        const fs::path dir = root / folder;
        if (!fs::is_directory(dir, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (!it->is_regular_file() || it->path().extension() != extension) continue;
            // Lexical, from the folder the walk started in: fs::relative resolves
            // every component on disk, which made listing thousands of files slow.
            std::string rel = (fs::path(folder) / it->path().lexically_relative(dir)).generic_string();
            if (seen.insert(rel).second) out.push_back(std::move(rel));
        }
    }
    return out;
}

fs::path AssetLocator::PersistentDataPath(std::string_view program) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / program;
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share" / program;
    // Without HOME the account database still knows the home folder.
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && *user->pw_dir)
        return fs::path(user->pw_dir) / ".local/share" / program;
    // Last resort, needing nothing: a folder of this user's own under the
    // temporary folder, never one every user shares. A TMPDIR that does not
    // exist must not stop the start-up (temp_directory_path would throw).
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    if (ec || temp.empty()) temp = "/tmp";
    return temp / (std::string(program) + "-" + std::to_string(getuid()));
}

fs::path AssetLocator::CachePath(std::string_view program) {
    // An empty or relative XDG_CACHE_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / program;
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache" / program;
    return {};
}

std::string ReadTextFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(file.string(), "", "cannot be opened");
    try {
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad()) throw AssetError(file.string(), "", "cannot be read");
        return text.str();
    } catch (const std::bad_alloc&) {
        throw AssetError(file.string(), "", "too large to be read into memory");
    }
}

void WriteWholeFile(const fs::path& file, std::string_view bytes) {
    const auto fail = [&](int error) {
        throw EngineError("cannot write \"" + file.string() + "\": " + std::strerror(error));
    };
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) fail(errno);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
    const int error = errno;
    if (std::fclose(out) != 0 && written) fail(errno);
    if (!written) fail(error);
}

} // namespace eng
