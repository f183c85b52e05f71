#include "engine/io/PersistentFiles.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

void FlushPersistentFiles() {
#ifdef __EMSCRIPTEN__
    // The page's script owns the storage and joins overlapping requests.
    EM_ASM({ if (Module.dkFlushFiles) Module.dkFlushFiles(); });
#endif
}

} // namespace eng
