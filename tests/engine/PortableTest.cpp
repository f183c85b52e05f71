// The C library's number conversions stand in for std::from_chars/to_chars in
// the browser: they must read and write numbers as the standard ones do.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Portable.h"

namespace {

// Number samples go through both the engine's C-library conversion and the standard one, so most
// expectations come from the standard library instead of a table. Parsing is compared by error
// code, by characters consumed and by value. Writing is judged by parsing the text back with the
// standard reader and by comparing digit counts.
template <class T>
void ExpectSameParse(const std::string& text) {
    // Both start at 7 so that a failed parse is compared too: for "abc" the standard reader leaves
    // its 7 alone, and ours has to do the same.
    T ours = 7, theirs = 7;
    const auto a = eng::detail::CFromChars(text.data(), text.data() + text.size(), ours);
    const auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
    EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
    EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << '"' << text << '"';
    // NaN is unequal to itself, so EXPECT_EQ would fail even when both sides read "nan" correctly.
    if (std::isnan(theirs)) EXPECT_TRUE(std::isnan(ours)) << '"' << text << '"';
    else EXPECT_EQ(ours, theirs) << '"' << text << '"';
}

TEST(Portable, ReadsNumbersAsTheStandardLibraryDoes) {
    for (const std::string text : {"0", "-0", "1.5", "-2.25e3", "12px", "3,4", ".5", "5.", "1e", "inf", "-inf", "nan",
                                   "", "-", "+1", " 1", "\t1", "0x10", "-0x1p3", "abc", "1e999", "0.1 2"}) {
        ExpectSameParse<float>(text);
        ExpectSameParse<double>(text);
    }
}

template <class T>
void ExpectRoundTrip(T value) {
    char text[64];
    const auto r = eng::detail::CToChars(text, text + sizeof text, value);
    ASSERT_EQ(r.ec, std::errc{});
    T back{};
    std::from_chars(text, r.ptr, back);
    EXPECT_EQ(back, value) << std::string(text, r.ptr);
    // No more digits than the standard's shortest text needs.
    const auto digits = [](const char* b, const char* e) {
        // Leading zeros count and the exponent does not: "0.1" gives 2, "1e+21" gives 1.
        int n = 0;
        for (; b != e && *b != 'e'; ++b) n += *b >= '0' && *b <= '9';
        return n;
    };
    char standard[64];
    const auto t = std::to_chars(standard, standard + sizeof standard, value);
    EXPECT_LE(digits(text, r.ptr), std::max(1, digits(standard, t.ptr))) << std::string(text, r.ptr);
}

TEST(Portable, WritesTheShortestTextThatReadsBack) {
    for (const double v : {0.0, 1.0, -2.5, 0.1, 1.0 / 3, 1e21, 123456789.125, 5e-324, std::numeric_limits<double>::max()})
        ExpectRoundTrip(v);
    for (const float v : {0.0f, 0.1f, -7.75f, 1.0f / 3, 3.4e38f, 1e-45f}) ExpectRoundTrip(v);
    char tiny[2];
    // "0.125" takes five characters and the buffer holds two.
    EXPECT_EQ(eng::detail::CToChars(tiny, tiny + sizeof tiny, 0.125).ec, std::errc::value_too_large);
}

TEST(Portable, BitCastKeepsTheBits) {
    EXPECT_EQ(eng::BitCast<std::uint32_t>(1.0f), 0x3f800000u);
    EXPECT_EQ(eng::BitCast<float>(0xbf800000u), -1.0f);
}

} // namespace
