// Synthesiser sources (Audio/*.json): parsed, measured, and rendered when short
// enough that one input stays well inside the fuzzer's time limit.
#include "FuzzSupport.h"
#include "engine/audio/synth/Parser.h"
#include "engine/audio/synth/Render.h"
#include "engine/serial/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dkfuzz::FuzzEngine();
    const std::string file = "Audio/FuzzSound.json";
    dkfuzz::ExpectCleanRejection("sound source", [&] {
        const auto source = eng::synth::ParseSoundSource(eng::ParseJsonText(dkfuzz::AsText(data, size), file), file);
        if (eng::synth::LengthSeconds(source) <= 1.0) eng::synth::Render(source);
    });
    return 0;
}
