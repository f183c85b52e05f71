#pragma once
// The run's save on disk: save.json in the game's data folder (the folder the
// start-up log line names), or in the folder given by --save-dir; none in
// headless runs without it, which then neither read nor write a save. Writes
// go to a temporary file that is renamed over the old save, so a crash or a
// full disk never leaves half a save. A save that cannot be continued is
// reported once, with the file and the reason, and moved aside to
// save.json.broken, so the next start begins cleanly.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "gamecore/ZDataPersist.h"

namespace cfg {
class Tables;
}

class SaveStore {
public:
    static constexpr const char* kFileName = "save.json";

    // The store of the running program.
    static SaveStore& Instance();

    // Saves go to `folder`/save.json; none: this run keeps no save.
    void Open(std::optional<std::filesystem::path> folder);
    const std::optional<std::filesystem::path>& File() const noexcept { return file_; }
    bool Exists() const;

    // The saved run, checked against the tables; none without a save or when
    // it could not be continued (then moved aside, and `problem` says why).
    std::shared_ptr<ZDataPersist> Load(const cfg::Tables& config, std::string* problem = nullptr);
    // Stamps SaveTime and writes; false (with a warning logged) when the disk refused.
    bool Write(ZDataPersist& persist);
    // Removes the save: the player chose a new game over it.
    void Discard();

private:
    std::optional<std::filesystem::path> file_;
};
