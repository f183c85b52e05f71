#pragma once
// Files that must outlive the program (settings, saves). On the desktop a
// written file is on disk already; in the browser the home folder lives in
// memory and is copied to the page's IndexedDB storage only when asked, so
// every writer of a lasting file calls this once the file is written.
namespace eng {

// Starts copying the written files to lasting storage; returns at once. A
// no-op where files go straight to disk.
void FlushPersistentFiles();

} // namespace eng
