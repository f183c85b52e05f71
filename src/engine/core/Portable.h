#pragma once
// The few C++20 library parts that the browser's standard library (libc++ 13)
// lacks, under names of our own. Where the library has them these are the
// library's own, so the desktop build is unchanged.
#include <charconv>
#include <cstring>
#include <system_error>
#include <thread>
#include <type_traits>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
#endif

namespace eng {

#if __has_include(<coroutine>)
template <class Promise = void>
using CoroutineHandle = std::coroutine_handle<Promise>;
using SuspendNever = std::suspend_never;
#else
template <class Promise = void>
using CoroutineHandle = std::experimental::coroutine_handle<Promise>;
using SuspendNever = std::experimental::suspend_never;
#endif

template <class To, class From>
    requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>)
[[gnu::always_inline]] inline To BitCast(const From& from) noexcept {
    To to;
    std::memcpy(&to, &from, sizeof to); // compiles to a register move, as std::bit_cast does
    return to;
}

#if defined(__cpp_lib_jthread)
using JoiningThread = std::jthread;
#else
// A thread joined when it goes out of scope, as std::jthread is.
class JoiningThread {
public:
    template <class F>
    explicit JoiningThread(F&& f) : thread_(std::forward<F>(f)) {}
    JoiningThread(JoiningThread&&) noexcept = default;
    JoiningThread& operator=(JoiningThread&&) = delete;
    ~JoiningThread() {
        if (thread_.joinable()) thread_.join();
    }

private:
    std::thread thread_;
};
#endif

// std::from_chars and std::to_chars for float and double: the library's where
// it has them, else the C library's conversions in the "C" locale's format.
std::from_chars_result FromChars(const char* first, const char* last, float& value) noexcept;
std::from_chars_result FromChars(const char* first, const char* last, double& value) noexcept;
// The shortest text that reads back as the same number.
std::to_chars_result ToChars(char* first, char* last, float value) noexcept;
std::to_chars_result ToChars(char* first, char* last, double value) noexcept;

namespace detail {
// The C library's versions, built everywhere so the desktop tests check them.
std::from_chars_result CFromChars(const char* first, const char* last, float& value) noexcept;
std::from_chars_result CFromChars(const char* first, const char* last, double& value) noexcept;
std::to_chars_result CToChars(char* first, char* last, float value) noexcept;
std::to_chars_result CToChars(char* first, char* last, double value) noexcept;
} // namespace detail

} // namespace eng
