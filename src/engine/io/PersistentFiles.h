#pragma once
// Files that must outlive the program (settings, saves). On the desktop a
// written file is on disk already; in the browser the home folder lives in
// memory and is copied to the page's IndexedDB storage only when asked, so
// every writer of a lasting file calls this once the file is written.
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// Writes `text` to `temp`, syncs it and renames it over `file`, so a kill or a
// power loss leaves the old file or the new one, never half of one. Empty on
// success, else what failed, naming the file; `temp` does not outlive a failure.
std::string ReplaceFileDurably(const std::filesystem::path& file, const std::filesystem::path& temp,
                               std::string_view text);

// Starts copying the written files to lasting storage; returns at once. A
// no-op where files go straight to disk.
void FlushPersistentFiles();

} // namespace eng
