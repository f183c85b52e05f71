/*
 * Replaces a file by way of a synced temporary one, and separately asks the browser page to store
 * what was written; the replacing does not start that request itself.
 */
#include "engine/io/PersistentFiles.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

std::string ReplaceFileDurably(const std::filesystem::path& file, const std::filesystem::path& temp,
                               std::string_view text) {
    namespace fs = std::filesystem;
    // O_TRUNC drops what an interrupted earlier run may have left in temp.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return temp.string() + ": cannot be written (" + std::strerror(errno) + ")";
    std::size_t done = 0;
    // write may take part of the text or be interrupted by a signal, so the loop resumes at done.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const int writeError = errno;
    // The sync must precede the rename, or a power loss could leave the new name on missing data.
    const bool written = done == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    std::error_code ec;
    if (!written) {
        fs::remove(temp, ec);
        return temp.string() + ": cannot be written (" + std::strerror(writeError) + ")";
    }
    // rename cannot cross file systems, so temp must be on the same one as file.
    fs::rename(temp, file, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return file.string() + ": cannot be replaced (" + ec.message() + ")";
    }
    return {};
}

void FlushPersistentFiles() {
#ifdef __EMSCRIPTEN__
    // The page's script owns the storage and joins overlapping requests.
    EM_ASM({ if (Module.dkFlushFiles) Module.dkFlushFiles(); });
#endif
}

} // namespace eng
