/*
 * Sends each log line to one replaceable sink, by default a writer to standard error. The
 * threshold is applied inside that default sink, so a LogCapture, which swaps in its own, gets the
 * lines below it too.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace eng {
namespace {

// A static inside a function is set up on first use, so logging works even while other globals are
// being initialised.
LogLevel& Threshold() {
    static LogLevel lowest = LogLevel::Warning;
    return lowest;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
    case LogLevel::Info: return ""; // the line as written, word for word
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    }
    return "";
}

void DefaultSink(LogLevel level, std::string_view line) {
    if (level < Threshold()) return;
    // The length is passed along because a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
    std::fflush(stderr);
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

void Log::SetThreshold(LogLevel lowestShown) { Threshold() = lowestShown; }

// The sink holds `this`. Captures that overlap must end in reverse order, or a restored sink could
// point to a dead one.
LogCapture::LogCapture()
    : previous_(Log::SetSink([this](LogLevel level, std::string_view text) {
          lines_.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

// With `contains` left empty, every line of the level counts.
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
