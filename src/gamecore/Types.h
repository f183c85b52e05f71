#pragma once
// The game's own small value types: grid cells (Int2, Int3), item stacks
// (ItemStack) and a plain float triple for stored offsets (Vec3). The engine keeps its own
// vector maths; these stay minimal on purpose.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace detail {
// Two's-complement wrap-around, so cell arithmetic near the 32-bit limits
// (the Int2 sentinel is INT32_MIN on both axes) is defined.
constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) noexcept {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrapSub(std::int32_t a, std::int32_t b) noexcept {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
std::size_t HashWords(std::uint64_t a, std::uint64_t b) noexcept;
} // namespace detail

// World-map cells.
struct Int2 {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend constexpr bool operator==(const Int2&, const Int2&) = default;
    friend constexpr Int2 operator+(Int2 a, Int2 b) noexcept {
        return {detail::WrapAdd(a.x, b.x), detail::WrapAdd(a.y, b.y)};
    }
    friend constexpr Int2 operator-(Int2 a, Int2 b) noexcept {
        return {detail::WrapSub(a.x, b.x), detail::WrapSub(a.y, b.y)};
    }
};

// Battle grid cells; z is 0 on the battle map.
struct Int3 {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    friend constexpr bool operator==(const Int3&, const Int3&) = default;
    friend constexpr Int3 operator+(Int3 a, Int3 b) noexcept {
        return {detail::WrapAdd(a.x, b.x), detail::WrapAdd(a.y, b.y), detail::WrapAdd(a.z, b.z)};
    }
    friend constexpr Int3 operator-(Int3 a, Int3 b) noexcept {
        return {detail::WrapSub(a.x, b.x), detail::WrapSub(a.y, b.y), detail::WrapSub(a.z, b.z)};
    }
};

// No cell: battle map cells all have z == 0. Clears a selection, hides the cell frame.
inline constexpr Int3 kNoCell{0, 0, -1};

// Stored positions and offsets (32-bit floats). No maths here.
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    friend constexpr bool operator==(const Vec3&, const Vec3&) = default;
};

// An entry of the bag, the dish list or a battle's drop tally: an item and
// how many. Stored and dumped as [item, count].
struct ItemStack {
    std::int32_t Item = 0; // item ID; 0 is an emptied stack in the bag
    std::int32_t Count = 0;

    friend constexpr bool operator==(const ItemStack&, const ItemStack&) = default;
};

// "(x, y)" and "(x, y, z)": used in error messages and test output.
std::string ToString(const Int2& v);
std::string ToString(const Int3& v);
std::ostream& operator<<(std::ostream& os, const Int2& v);
std::ostream& operator<<(std::ostream& os, const Int3& v);
// "3 x item 101001", for test output.
std::ostream& operator<<(std::ostream& os, const ItemStack& s);

template <>
struct std::hash<Int2> {
    std::size_t operator()(const Int2& v) const noexcept {
        return detail::HashWords(static_cast<std::uint32_t>(v.x), static_cast<std::uint32_t>(v.y));
    }
};

template <>
struct std::hash<Int3> {
    std::size_t operator()(const Int3& v) const noexcept {
        const std::uint64_t xy = (std::uint64_t{static_cast<std::uint32_t>(v.x)} << 32)
                                 | static_cast<std::uint32_t>(v.y);
        return detail::HashWords(xy, static_cast<std::uint32_t>(v.z));
    }
};
