#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "app/GamePolicy.h"
#include "app/ToolComponents.h"
#include "engine/Engine.h"
#include "engine/Errors.h"
#include "engine/core/Log.h"
#include "engine/io/Assets.h"

namespace dkfuzz {
namespace fs = std::filesystem;
namespace {

// Removes the folder at exit.
struct ScratchFolder {
    fs::path path;
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const fs::path& ScratchRoot() {
    static const ScratchFolder folder = [] {
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path dir = base / ("dk-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        return ScratchFolder{dir};
    }();
    return folder.path;
}

} // namespace

eng::Engine& FuzzEngine() {
    // Never destroyed: it outlives every static of the libraries it uses, and
    // the process ends right after the last input anyway.
    static eng::Engine* const engine = [] {
        // Rejections are logged by some loaders; millions of them would drown the fuzzer's output.
        eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
        eng::EngineOptions options;
        options.assetOverlays.push_back(ScratchRoot());
        dk::ApplyGamePolicy(options);
        auto* e = new eng::Engine(options);
        dk::RegisterProgramComponents(*e);
        return e;
    }();
    return *engine;
}

void WriteScratch(const std::string& relative, const std::string& bytes) {
    const fs::path file = ScratchRoot() / relative;
    fs::create_directories(file.parent_path());
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) std::abort();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
    std::fclose(f);
}

std::string AsText(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

void ExpectCleanRejection(const char* target, const std::function<void()>& load) {
    try {
        load();
    } catch (const eng::EngineError&) {
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: an error that names no file escaped the loader: %s\n", target, e.what());
        std::abort();
    }
}

} // namespace dkfuzz
