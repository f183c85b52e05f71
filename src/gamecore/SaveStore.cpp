/*
 * Keeps the single save file of the running program and turns failures into return values and log
 * warnings. Open picks the file and comes first: without a folder, Load finds nothing, Write
 * returns false and Discard does nothing. Each successful change on disk is followed by a flush of
 * the persistent files.
 */
#include "gamecore/SaveStore.h"

#include "engine/core/Log.h"
#include "engine/io/Assets.h"
#include "engine/io/PersistentFiles.h"
#include "gamecore/SaveFile.h"

namespace fs = std::filesystem;

namespace {

// Empty on success, else what failed.
std::string WriteDurably(const fs::path& file, const std::string& text) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) return file.parent_path().string() + ": cannot be made (" + ec.message() + ")";
    // The temporary file sits beside the save, so renaming it stays within one file system.
    fs::path temp = file;
    temp += ".tmp";
    return eng::ReplaceFileDurably(file, temp, text);
}

} // namespace

SaveStore& SaveStore::Instance() {
    static SaveStore store;
    return store;
}

void SaveStore::Open(std::optional<fs::path> folder) {
    file_.reset();
    if (folder) file_ = *folder / kFileName;
}

bool SaveStore::Exists() const {
    // With an error code the test does not throw; a path that cannot be examined counts as no
    // save.
    std::error_code ec;
    return file_ && fs::exists(*file_, ec);
}

std::shared_ptr<ZDataPersist> SaveStore::Load(const cfg::Tables& config, std::string* problem) {
    // `problem` stays untouched here, so a caller can tell no save from a broken one.
    if (!Exists()) return nullptr;
    std::string why;
    try {
        return std::make_shared<ZDataPersist>(PersistFromSave(eng::ReadTextFile(*file_), config));
    } catch (const SaveError& e) {
        why = e.what();
    } catch (const std::exception& e) {
        why = e.what();
    }
    fs::path aside = *file_;
    aside += ".broken";
    std::error_code ec;
    fs::rename(*file_, aside, ec);
    const std::string where = ec ? " (it could not be moved aside: " + ec.message() + ")" : "; moved to " + aside.string();
    eng::Log::Warning("save: " + file_->string() + ": " + why + where + "; starting a new game");
    if (!ec) eng::FlushPersistentFiles();
    if (problem) *problem = why;
    return nullptr;
}

bool SaveStore::Write(ZDataPersist& persist) {
    if (!file_) return false;
    // The stamp stays on the record even when the write below fails.
    persist.SaveTime = SaveTimeNow();
    const std::string why = WriteDurably(*file_, SaveText(persist, *persist.SaveTime));
    if (why.empty()) {
        eng::FlushPersistentFiles(); // the browser keeps it only once copied to its storage
        return true;
    }
    eng::Log::Warning("save: " + why + "; the run is not saved");
    return false;
}

void SaveStore::Discard() {
    if (!file_) return;
    std::error_code ec;
    // remove returns false when there was no file, and then there is nothing to flush.
    if (fs::remove(*file_, ec)) eng::FlushPersistentFiles();
}
