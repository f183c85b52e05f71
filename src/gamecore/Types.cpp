/*
 * Hashes cells for use as map keys and prints cells and stacks as text; the stream operators for
 * cells go through ToString, so both forms agree.
 */
#include "gamecore/Types.h"

#include <ostream>

namespace detail {

std::size_t HashWords(std::uint64_t a, std::uint64_t b) noexcept {
    // splitmix64 finaliser over both words: neighbouring cells spread well.
    std::uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull);
    // Multiplying carries bits only upwards, so each shift brings high bits down again. The last
    // one matters where size_t is 32 bits and the upper half is cut off.
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 31;
    return static_cast<std::size_t>(h);
}

} // namespace detail

std::string ToString(const Int2& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
}

std::string ToString(const Int3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

std::ostream& operator<<(std::ostream& os, const Int2& v) { return os << ToString(v); }
std::ostream& operator<<(std::ostream& os, const Int3& v) { return os << ToString(v); }
std::ostream& operator<<(std::ostream& os, const ItemStack& s) { return os << s.Count << " x item " << s.Item; }
