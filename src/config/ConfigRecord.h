#pragma once
// What the seven row types share: an empty common base, the type identifier
// and the checked access to [id, amount] pairs that short data cannot break.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace cfg {

class Tables;

struct ConfigRecord {};

// 31-multiplier hash of a type name, wrapping in 32 bits; the rows' TypeID.
constexpr std::int32_t TypeNameHash(std::string_view name) noexcept {
    std::uint32_t value = 0;
    for (const char c : name) value = value * 31u + static_cast<unsigned char>(c);
    return static_cast<std::int32_t>(value);
}

// The first two numbers of entry `index` of a list of [id, amount] lists.
// Raises ConfigFormatError naming file, row ID and field when the entry does
// not exist or holds fewer than two numbers.
struct IdAmount {
    std::int32_t ID;
    std::int32_t Amount;
};
IdAmount CheckedPair(const std::vector<std::vector<std::int32_t>>& list, std::size_t index,
                     std::string_view tableKey, std::int32_t rowID, std::string_view field);

} // namespace cfg
