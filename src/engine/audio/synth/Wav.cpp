/*
 * Builds a whole WAV file in memory, a 44-byte header and then the samples, and writes it in one
 * go. The sizes in the header are worked out from the sample count before anything is appended.
 */
#include "engine/audio/synth/Wav.h"

#include "engine/Errors.h"

#include <fstream>
#include <string>

namespace eng::synth {

namespace {

// WAV is little-endian whatever the machine.
void PutLe(std::string& out, std::uint32_t value, int bytes) {
    // Lowest byte first: 44100 is 0xAC44, so four bytes give 44 AC 00 00.
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFFu);
}

} // namespace

void WriteWav(const Pcm& pcm, const std::filesystem::path& file) {
    const auto channels = static_cast<std::uint32_t>(pcm.channels);
    const auto rate = static_cast<std::uint32_t>(pcm.sampleRate);
    const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // Counts what follows this field: the 44-byte header less its first 8 bytes, plus the data.
    // 100 samples are 200 data bytes, so 236.
    PutLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);              // fmt chunk size
    PutLe(out, 1, 2);               // integer PCM
    PutLe(out, channels, 2);
    PutLe(out, rate, 4);
    PutLe(out, rate * channels * 2, 4); // bytes per second
    PutLe(out, channels * 2, 2);    // bytes per frame
    PutLe(out, 16, 2);              // bits per sample
    out += "data";
    PutLe(out, dataBytes, 4);
    for (std::int16_t s : pcm.samples) PutLe(out, static_cast<std::uint16_t>(s), 2);

    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(out.data(), static_cast<std::streamsize>(out.size()));
    // A failed open leaves the stream in a failed state, so this check catches that as well.
    if (!stream) throw EngineError("cannot write WAV file " + file.generic_string());
}

} // namespace eng::synth
