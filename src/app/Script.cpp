/*
 * Turns script text into checked commands and runs them against a table of named handlers.
 * ParseScript looks up each command and counts its arguments while reading, so a bad line throws
 * before any of the parsed lines can run. RunScript then looks each command up again and calls its
 * handler, which reads its arguments through the Arg helpers. Both must be given the same table,
 * because RunScript relies on the name having been found before.
 */
#include "app/Script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/Portable.h"

namespace dk {

// Both argument limits are inclusive. Adding a name a second time replaces the earlier command.
void ScriptCommands::Add(std::string name, int minArgs, int maxArgs, std::string usage, Handler run) {
    commands_[std::move(name)] = Command{minArgs, maxArgs, std::move(usage), std::move(run)};
}

// The pointer aims into the map, so adding other commands leaves it valid. An unknown name gives
// null.
const ScriptCommands::Command* ScriptCommands::Find(const std::string& name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
}

std::string ScriptCommands::Names() const {
    std::string s;
    for (auto& [name, c] : commands_) s += (s.empty() ? "" : ", ") + name;
    return s;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// A comment starts at a '#' at the start of the line or after white space, so
// that a path step such as "Controls/#0" stays part of its word.
void StripComment(std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '#' && (i == 0 || IsBlank(text[i - 1]))) {
            // "wait 1 # rest" is cut to "wait 1 ", and a line that starts with '#' becomes empty.
            text.erase(i);
            return;
        }
}

} // namespace

std::vector<ScriptLine> ParseScript(std::istream& in, const std::string& source, const ScriptCommands& commands) {
    std::vector<ScriptLine> lines;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        // Blank and comment lines count too, so the number in an error matches the one an editor
        // shows.
        ++number;
        // Editors on some systems start UTF-8 files with a byte-order mark.
        if (number == 1 && text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
        StripComment(text);
        std::istringstream words(text);
        ScriptLine line{source, number, {}, {}};
        if (!(words >> line.command)) continue;
        for (std::string w; words >> w;) line.args.push_back(w);
        const auto* cmd = commands.Find(line.command);
        if (!cmd)
            throw ScriptError(line.Where() + ": unknown command \"" + line.command + "\" (known: " + commands.Names() + ")");
        const int n = static_cast<int>(line.args.size());
        if (n < cmd->minArgs || n > cmd->maxArgs)
            throw ScriptError(line.Where() + ": wrong number of arguments; usage: " + cmd->usage);
        lines.push_back(std::move(line));
    }
    // getline ends the loop both at the end of the input and on a read error; only bad() tells a
    // broken read from a finished one.
    if (in.bad()) throw ScriptError(source + ": cannot be read");
    return lines;
}

void RunScript(const std::vector<ScriptLine>& lines, const ScriptCommands& commands,
               const std::function<bool()>& stopped) {
    for (const auto& line : lines) {
        // Asked before each line, the first included; a step already running is not interrupted.
        if (stopped && stopped()) return;
        try {
            commands.Find(line.command)->run(line);
        } catch (const ScriptError&) {
            // This error already names its line, and the general handler below would add the
            // prefix a second time.
            throw;
        } catch (const RunAbort&) {
            // Must keep its type, or an abort would look like a failed step.
            throw;
        } catch (const std::exception& e) {
            throw ScriptError(line.Where() + ": " + line.command + ": " + e.what());
        }
    }
}

namespace {
// The index counts from 0 but the message from 1, so index 0 is reported as argument 1.
[[noreturn]] void BadArg(const ScriptLine& line, std::size_t index, const char* expected) {
    throw ScriptError(line.Where() + ": argument " + std::to_string(index + 1) + " \"" + line.args.at(index) +
                      "\" is not " + expected);
}
} // namespace

// The whole word must be a number: "5s" stops at the 's' and is refused. NaN needs its own test
// because it passes both range comparisons.
double ArgSeconds(const ScriptLine& line, std::size_t index) {
    const std::string& s = line.args.at(index);
    double v = 0;
    auto [end, ec] = eng::FromChars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(v) || v < 0 || v > 86400)
        BadArg(line, index, "a number of seconds between 0 and 86400");
    return v;
}

// A value too large for an int is refused through the error code, and "12.5" because parsing stops
// at the point.
int ArgInt(const ScriptLine& line, std::size_t index) {
    const std::string& s = line.args.at(index);
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size()) BadArg(line, index, "an integer");
    return v;
}

float ArgFloat(const ScriptLine& line, std::size_t index) {
    const std::string& s = line.args.at(index);
    float v = 0;
    auto [end, ec] = eng::FromChars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(v)) BadArg(line, index, "a number");
    return v;
}

} // namespace dk
