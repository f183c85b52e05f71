#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace eng {
namespace {

void DefaultSink(LogLevel level, std::string_view line) {
    std::FILE* out = level == LogLevel::Info ? stdout : stderr;
    const char* prefix = level == LogLevel::Info ? "" : level == LogLevel::Warning ? "warning: " : "error: ";
    std::fprintf(out, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    std::fflush(out);
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = DefaultSink;
    return sink;
}

} // namespace

void Log::Write(LogLevel level, std::string_view line) { CurrentSink()(level, line); }

Log::Sink Log::SetSink(Sink sink) {
    if (!sink) sink = DefaultSink;
    return std::exchange(CurrentSink(), std::move(sink));
}

LogCapture::LogCapture()
    : previous_(Log::SetSink([this](LogLevel level, std::string_view text) {
          lines_.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

int LogCapture::Count(LogLevel level, std::string_view contains) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.level == level && l.text.find(contains) != std::string::npos) ++n;
    return n;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

} // namespace eng
