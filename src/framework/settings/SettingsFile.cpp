/*
 * Finds, reads and writes the settings file, and reports trouble as text for the caller to show.
 * Loading first clears leftovers of dead runs, then parses the file and turns parse errors into
 * defaults plus a problem message. Saving writes through a temporary file named after the process,
 * which is how a later load can tell whose leftover it is.
 */
#include "framework/settings/SettingsFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include <signal.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/Errors.h"
#include "engine/io/PersistentFiles.h"
#include "engine/serial/SceneLoader.h"
#include "gamecore/GameFolder.h"

namespace fs = std::filesystem;

std::optional<fs::path> DefaultSettingsPath() {
    // An empty or relative XDG_CONFIG_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / dk::kGameFolder / "settings.json";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".config" / dk::kGameFolder / "settings.json";
    return std::nullopt;
}

namespace {

// "settings.json.tmp<pid>", written by SaveSettingsFile of the run with that process id.
fs::path TempFileFor(const fs::path& file, long pid) {
    // Appending to the file name keeps the temporary file in the same folder, and the process id
    // keeps two running games off each other's file.
    fs::path temp = file;
    temp += ".tmp" + std::to_string(pid);
    return temp;
}

// A save cut off (power loss, a kill) leaves its temporary file; one whose run is
// gone is removed. A run still alive may be saving right now: its file stays.
void RemoveStaleTempFiles(const fs::path& file) {
    std::error_code ec;
    const std::string prefix = file.filename().string() + ".tmp";
    // With the error code, a missing folder gives an empty walk instead of an exception.
    for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        // Nine digits at most, so the number fits a 32-bit pid: "settings.json.tmp4711" gives
        // 4711, while a suffix such as "12a" is left alone.
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const long pid = std::stol(digits);
        // Signal 0 sends nothing and just tests for the process. ESRCH alone means it is gone; a
        // refusal for lack of permission means it exists, so the file stays.
        if (pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            fs::remove(entry.path(), ignored);
        }
    }
}

} // namespace

SettingsLoad LoadSettingsFile(const fs::path& file) {
    SettingsLoad out;
    std::error_code ec;
    // Done before the existence check, as a first save cut short leaves a temporary file and no
    // settings file.
    RemoveStaleTempFiles(file);
    if (!fs::exists(file, ec)) return out;
    // Keeps the open below from blocking on a named pipe.
    if (!fs::is_regular_file(file, ec)) {
        out.Problem = file.string() + ": cannot be read (not a regular file)";
        return out;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        out.Problem = file.string() + ": cannot be read (" + std::strerror(errno) + ")";
        return out;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        out.Problem = file.string() + ": cannot be read";
        return out;
    }
    try {
        std::vector<std::string> problems;
        out.Settings = UserSettingsFromJson(eng::ParseJsonText(text, file.string()), problems);
        // Two bad fields read as "path: first; second", with the path given once.
        for (const std::string& p : problems) out.Problem += (out.Problem.empty() ? file.string() + ": " : "; ") + p;
        out.FieldsOnly = !problems.empty();
    } catch (const eng::AssetError& e) {
        out.Settings = {};
        out.Problem = e.what(); // names the file and the line
    } catch (const std::exception& e) {
        out.Settings = {};
        out.Problem = file.string() + ": " + e.what();
    }
    return out;
}

std::string SaveSettingsFile(const fs::path& file, const UserSettings& settings) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // An existing folder is no error, so the error code decides and not the return value.
    if (ec) return file.parent_path().string() + ": cannot be made (" + ec.message() + ")";
    return eng::ReplaceFileDurably(file, TempFileFor(file, ::getpid()), UserSettingsToJson(settings).dump(2) + "\n");
}

std::string CheckSettingsFolder(const fs::path& file) {
    std::error_code ec;
    const fs::path dir = file.parent_path();
    fs::create_directories(dir, ec);
    if (ec) return dir.string() + ": cannot be made (" + ec.message() + ")";
    // Making a file in a folder takes both write and search permission; this asks for them without
    // creating anything.
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return dir.string() + ": " + std::strerror(errno);
    return {};
}
