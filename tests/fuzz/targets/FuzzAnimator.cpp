// Animator files (Animators/*.json).
#include "FuzzSupport.h"
#include "engine/anim/AnimatorController.h"
#include "engine/serial/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The returned engine is unused here, but making it first silences the log and registers the
    // component types before the input is parsed.
    dkfuzz::FuzzEngine();
    const std::string file = "Animators/FuzzAnimator.json";
    dkfuzz::ExpectCleanRejection("animator", [&] {
        eng::ParseAnimatorController(eng::ParseJsonText(dkfuzz::AsText(data, size), file), file);
    });
    return 0;
}
