#pragma once
// Plain log lines at four levels. The default sink writes to standard error and
// drops the levels below its threshold (debug and info unless made verbose), so
// standard output carries only what a program prints on purpose. Tests swap the
// sink to capture every line, whatever the threshold.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// From the chattiest to the most severe.
enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    // Replaces the sink and returns the previous one. A null sink restores the default.
    static Sink SetSink(Sink sink);
    // The least severe level the default sink writes (Warning unless changed).
    static void SetThreshold(LogLevel lowestShown);
};

// Captures every line while alive; restores the previous sink when it goes.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    int Count(LogLevel level, std::string_view contains = {}) const;
    bool Contains(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    Log::Sink previous_;
};

} // namespace eng
