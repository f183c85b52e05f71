/*
 * Plain float vectors and a colour with member-by-member arithmetic, blending between two values,
 * and a rotation about z. Everything is passed and returned by value, and nothing is clamped or
 * normalised.
 */
#pragma once
// Small value types of the world and the interface: positions, sizes, colours.
#include <cmath>
#include <compare>

namespace eng {

struct Vec2 {
    float x = 0, y = 0;
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    // Exact comparison of the members, with no tolerance, so results of rounded arithmetic may
    // differ by a hair.
    friend constexpr bool operator==(Vec2, Vec2) = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr bool operator==(Vec3, Vec3) = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

// Sums and differences may leave 0..1, and alpha is treated like the other channels: two default
// colours add up to 2 in each.
struct Color4 {
    float r = 1, g = 1, b = 1, a = 1;
    friend constexpr Color4 operator+(Color4 p, Color4 q) { return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a}; }
    friend constexpr Color4 operator-(Color4 p, Color4 q) { return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a}; }
    friend constexpr Color4 operator*(Color4 p, float s) { return {p.r * s, p.g * s, p.b * s, p.a * s}; }
    friend constexpr bool operator==(Color4, Color4) = default;
};

// `t` is not limited to 0..1: from 2 to 6, 0.25 gives 3 and 1.5 runs on to 8. The overloads below
// do the same for each member.
inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline constexpr Color4 Lerp(Color4 a, Color4 b, float t) { return a + (b - a) * t; }

inline constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Rotates p by `degrees` counter-clockwise about the z axis.
inline Vec3 RotateZ(Vec3 p, float degrees) {
    // std::cos and std::sin take radians. Turning (1, 0, 5) by 90 degrees gives about (0, 1, 5),
    // as z is left alone.
    const float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

} // namespace eng
