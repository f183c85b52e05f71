/*
 * Keeps rasterised pictures on disk, one deflated file per picture and key, so that a later Load
 * can stand in for rasterising. Open chooses and prunes the folder; while none is set, Load
 * returns null and Store does nothing. Both find the file through FileFor, and the header repeats
 * the key for Load to compare. Store writes under a temporary name and renames at the end, while
 * Load deletes a file that fails its checks.
 */
#include "engine/render/PictureCache.h"

#include <SDL.h>
#include <zlib.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

// Bumped whenever the rasteriser or the file layout changes what a file holds.
constexpr std::uint32_t kVersion = 1;
constexpr char kMagic[4] = {'D', 'K', 'P', 'C'};

// An empty path means the cache is off.
fs::path& FolderSlot() {
    static fs::path folder; // set on the main thread before any rasterising
    return folder;
}

// The result can seed the next call, which is how FileFor chains several fields into one hash.
std::uint64_t Mix(std::uint64_t h, const void* data, std::size_t size) noexcept {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull; // FNV-1a
    return h;
}

// Written as raw memory, so its layout, PictureKey included, is the file format.
struct Header {
    char magic[4];
    std::uint32_t version, format;
    std::int32_t width, height;
    std::uint32_t packed; // deflated bytes that follow
    PictureKey key;       // compared in full: a hash collision must not show another picture
};

bool SameKey(const PictureKey& a, const PictureKey& b) noexcept {
    return a.content == b.content && a.width == b.width && a.height == b.height && a.degrees == b.degrees &&
           a.flipX == b.flipX && a.flipY == b.flipY && a.canvasWidth == b.canvasWidth && a.canvasHeight == b.canvasHeight;
}

fs::path FileFor(const std::string& picture, const PictureKey& key) {
    std::uint64_t h = Mix(0xcbf29ce484222325ull, &kVersion, sizeof kVersion);
    h = Mix(h, &key.content, sizeof key.content);
    // The angle enters in whole thousandths: 12.3456 becomes 12345. Closer angles can share a file
    // name, and SameKey then tells them apart.
    const std::int64_t fields[] = {key.width, key.height, key.canvasWidth, key.canvasHeight,
                                   static_cast<std::int64_t>(key.degrees * 1000), key.flipX, key.flipY};
    h = Mix(h, fields, sizeof fields);
    std::string stem = fs::path(picture).stem().string();
    // "ui/main menu.svg" gives "mainmenu".
    stem.erase(std::remove_if(stem.begin(), stem.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }),
               stem.end());
    // The longest name fits: 40 for the stem, 22 for two numbers, 16 hash digits, 3 separators, 3
    // for the extension and the final null make 85.
    char name[96];
    std::snprintf(name, sizeof name, "%.40s-%dx%d-%016llx.px", stem.c_str(), key.canvasWidth, key.canvasHeight,
                  static_cast<unsigned long long>(h));
    return FolderSlot() / name;
}

// Above kMaxBytes, deletes files from the oldest write time on until three quarters of the limit
// is left. Load renews that time, so the order is by last use.
void Prune(const fs::path& folder) {
    std::error_code ec;
    struct Entry {
        fs::path path;
        fs::file_time_type time;
        std::uintmax_t size;
    };
    std::vector<Entry> files;
    std::uintmax_t total = 0;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        if (it->path().extension() != ".px") {
            // A write that a killed run left half done.
            if (it->path().string().find(".px.tmp") != std::string::npos) fs::remove(it->path(), ec);
            continue;
        }
        const std::uintmax_t size = it->file_size(ec);
        files.push_back({it->path(), it->last_write_time(ec), size});
        total += size;
    }
    if (total <= PictureCache::kMaxBytes) return;
    std::sort(files.begin(), files.end(), [](const Entry& a, const Entry& b) { return a.time < b.time; });
    for (const Entry& f : files) {
        if (total <= PictureCache::kMaxBytes * 3 / 4) break;
        // A file that cannot be removed still counts, so the loop goes on to the next one.
        if (fs::remove(f.path, ec)) total -= f.size;
    }
}

} // namespace

void PictureCache::Open(const fs::path& folder) {
    // Cleared first, so an empty or unusable folder turns the cache off instead of leaving the
    // previous one in use.
    FolderSlot().clear();
    if (folder.empty()) return;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        Log::Warning("pictures: the cache folder " + folder.string() + " cannot be made; pictures are rasterised anew");
        return;
    }
    Prune(folder);
    FolderSlot() = folder;
}

const fs::path& PictureCache::Folder() noexcept { return FolderSlot(); }

std::uint64_t PictureCache::Hash(const std::string& text) noexcept {
    return Mix(0xcbf29ce484222325ull, text.data(), text.size());
}

// Null covers a closed cache, a missing file and a rejected one alike; a returned surface belongs
// to the caller.
SDL_Surface* PictureCache::Load(const std::string& picture, const PictureKey& key) {
    if (FolderSlot().empty()) return nullptr;
    const fs::path file = FileFor(picture, key);
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    Header h{};
    std::vector<unsigned char> packed;
    // The sizes are checked before anything is allocated from them. At the limit, 16384 x 16384 x
    // 4 bytes is 1 GiB, which still fits a 32-bit length.
    bool ok = static_cast<bool>(in.read(reinterpret_cast<char*>(&h), sizeof h)) &&
              std::memcmp(h.magic, kMagic, 4) == 0 && h.version == kVersion && SameKey(h.key, key) && h.width > 0 &&
              h.height > 0 && h.width <= 16384 && h.height <= 16384 && h.packed > 0 && h.packed <= (1u << 30);
    if (ok) {
        packed.resize(h.packed);
        ok = static_cast<bool>(in.read(reinterpret_cast<char*>(packed.data()), h.packed));
    }
    SDL_Surface* surface = ok ? SDL_CreateRGBSurfaceWithFormat(0, h.width, h.height, 32, h.format) : nullptr;
    // The stored rows have no padding, so they can be inflated straight into the surface only if
    // its rows have none either.
    if (surface && surface->pitch == h.width * 4) {
        uLongf size = static_cast<uLongf>(h.width) * static_cast<uLongf>(h.height) * 4;
        const uLongf expected = size;
        // uncompress sets size to the bytes it produced, so a stream that ends early is rejected
        // too.
        ok = uncompress(static_cast<Bytef*>(surface->pixels), &size, packed.data(), h.packed) == Z_OK && size == expected;
    } else {
        ok = false;
    }
    if (ok) {
        std::error_code ec;
        fs::last_write_time(file, fs::file_time_type::clock::now(), ec); // recently used: pruned last
        return surface;
    }
    if (surface) SDL_FreeSurface(surface);
    in.close();
    std::error_code ec;
    fs::remove(file, ec); // broken or stale: the next store writes it anew
    return nullptr;
}

void PictureCache::Store(const std::string& picture, const PictureKey& key, const SDL_Surface& pixels) {
    // The pixels are deflated as one block of w * h * 4 bytes, which padded rows or another pixel
    // size would break.
    if (FolderSlot().empty() || pixels.format->BytesPerPixel != 4 || pixels.pitch != pixels.w * 4) return;
    const fs::path file = FileFor(picture, key);
    static std::atomic<unsigned> serial{0};
    fs::path temp = file;
    // Process id and serial keep workers and other processes from writing to the same temporary
    // file. The name contains ".px.tmp", which Prune looks for.
    temp += ".tmp" + std::to_string(getpid()) + "-" + std::to_string(serial++);
    Header h{};
    std::memcpy(h.magic, kMagic, 4);
    h.version = kVersion;
    h.format = pixels.format->format;
    h.width = pixels.w;
    h.height = pixels.h;
    h.key = key;
    bool ok = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h); // again once the size is known
        // Deflated through a small buffer: several pictures are stored at once, on the workers.
        z_stream z{};
        if (out && deflateInit(&z, 1) == Z_OK) {
            z.next_in = static_cast<Bytef*>(pixels.pixels);
            z.avail_in = static_cast<uInt>(pixels.w) * static_cast<uInt>(pixels.h) * 4;
            unsigned char chunk[1 << 16];
            int status = Z_OK;
            // All input is given at once, so Z_OK means the chunk filled up and more output waits.
            // A write that fails midway leaves status at Z_OK, and ok stays false.
            while (status == Z_OK && out) {
                z.next_out = chunk;
                z.avail_out = sizeof chunk;
                status = deflate(&z, Z_FINISH);
                out.write(reinterpret_cast<const char*>(chunk), static_cast<std::streamsize>(sizeof chunk - z.avail_out));
            }
            h.packed = static_cast<std::uint32_t>(z.total_out);
            deflateEnd(&z);
            ok = status == Z_STREAM_END;
        }
        if (ok) {
            // The header has a fixed size, so rewriting it with the packed length leaves the pixel
            // data in place.
            out.seekp(0);
            out.write(reinterpret_cast<const char*>(&h), sizeof h);
        }
        ok = ok && out.good();
    }
    std::error_code ec;
    // The block's end has closed the stream before the file takes its final name; a file already
    // there is replaced.
    if (ok) fs::rename(temp, file, ec);
    if (!ok || ec) fs::remove(temp, ec);
}

} // namespace eng
