/*
 * Builds a complete PNG in memory from RGB rows: the signature, then an IHDR, a single IDAT and an
 * IEND chunk. The rows are filtered into one buffer and deflated in one call, so the filtered copy
 * and the packed output exist side by side for a while.
 */
#include "engine/render/PngEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Errors.h"

namespace eng {
namespace {

// Level 1 with the "up" filter: about as small as the default level on drawn
// frames, which repeat row to row, at a fraction of its time.
constexpr int kDeflateLevel = 1;
constexpr std::uint8_t kFilterUp = 2;

// PNG stores its integers with the highest byte first; shifting gives that order on any machine,
// so 640 becomes 00 00 02 80.
void Put32(std::string& out, std::uint32_t v) {
    const char bytes[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    out.append(bytes, 4);
}

void Chunk(std::string& out, const char type[4], const std::string& data) {
    // The length counts the data alone, while the checksum below covers type and data; an empty
    // IEND therefore has length 0 but still a checksum over its four letters.
    Put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t at = out.size();
    out.append(type, 4);
    out += data;
    const auto* p = reinterpret_cast<const Bytef*>(out.data() + at);
    Put32(out, static_cast<std::uint32_t>(crc32(0, p, static_cast<uInt>(out.size() - at))));
}

std::string Deflate(const std::uint8_t* rows, int width, int height, int pitch) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    // Each row gets one extra byte in front for its filter type: a row 2 pixels wide takes 7
    // bytes.
    std::vector<std::uint8_t> filtered((rowBytes + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rows + static_cast<std::ptrdiff_t>(y) * pitch;
        std::uint8_t* out = filtered.data() + (rowBytes + 1) * static_cast<std::size_t>(y);
        if (y == 0) { // no row above: unfiltered
            out[0] = 0;
            std::copy(row, row + rowBytes, out + 1);
            continue;
        }
        const std::uint8_t* above = row - pitch;
        out[0] = kFilterUp;
        // Differences wrap modulo 256: 5 below 10 is stored as 251, and a reader adding 10 gets
        // 261, which wraps back to 5.
        for (std::size_t i = 0; i < rowBytes; ++i) out[i + 1] = static_cast<std::uint8_t>(row[i] - above[i]);
    }
    // Passed in as the room available; compress2 replaces it with the bytes written, to which the
    // string is then cut.
    uLongf size = compressBound(static_cast<uLong>(filtered.size()));
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, filtered.data(), static_cast<uLong>(filtered.size()),
                  kDeflateLevel) != Z_OK)
        throw EngineError("cannot compress the PNG's pixels");
    packed.resize(size);
    return packed;
}

} // namespace

std::string EncodePngRgb(const std::uint8_t* rows, int width, int height, int pitch) {
    if (width <= 0 || height <= 0) throw EngineError("cannot encode an empty picture as PNG");
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    Put32(header, static_cast<std::uint32_t>(width));
    Put32(header, static_cast<std::uint32_t>(height));
    // The explicit length keeps the zero bytes, at which a plain literal would end.
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter set, no interlace
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", Deflate(rows, width, height, pitch));
    Chunk(png, "IEND", {});
    return png;
}

} // namespace eng
