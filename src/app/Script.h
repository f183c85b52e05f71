#pragma once
// Script files: one command a line; a `#` at the start of a line or after
// white space starts a comment. A script file is checked as a whole before its
// first step runs, so a typo on line 40 fails at once; then it is read again
// line by line as it runs, so its length costs no memory.
#include <functional>
#include <istream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace dk {

struct ScriptLine {
    std::string source; // file name for messages
    int number = 0;
    std::string command;
    std::vector<std::string> args;
    std::string Where() const { return source + ":" + std::to_string(number); }
};

// A failed or malformed step; the message starts with "FILE:LINE: ".
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An error that ends the run as it is, not as a failed step: the start-up
// failing while a step waits on it is still a failed start-up.
struct RunAbort : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ScriptCommands {
public:
    using Handler = std::function<void(const ScriptLine&)>;
    struct Command {
        int minArgs, maxArgs;
        std::string usage;
        Handler run;
    };

    void Add(std::string name, int minArgs, int maxArgs, std::string usage, Handler run);
    const Command* Find(const std::string& name) const;
    std::string Names() const;

private:
    std::map<std::string, Command> commands_;
};

// Longer lines are refused: no command needs them, and reading them whole would not be bounded.
inline constexpr std::size_t kMaxScriptLineBytes = 4096;

// Splits and checks every line against the commands (name and argument count).
std::vector<ScriptLine> ParseScript(std::istream& in, const std::string& source, const ScriptCommands& commands);
// The same checks, keeping nothing.
void CheckScript(std::istream& in, const std::string& source, const ScriptCommands& commands);

// Runs the lines in order; a step that throws becomes a ScriptError naming its line.
// Once `stopped` says so (the game quit), the remaining lines are not run.
void RunScript(const std::vector<ScriptLine>& lines, const ScriptCommands& commands,
               const std::function<bool()>& stopped = {});

// Reads, checks and runs one line at a time (input that cannot be read twice, such as a pipe).
void RunScriptStream(std::istream& in, const std::string& source, const ScriptCommands& commands,
                     const std::function<bool()>& stopped = {});

// Argument helpers that fail with the line and the argument named. Seconds and
// frames stop at a day of game time, so a typo cannot run a script for ever.
inline constexpr int kMaxScriptFrames = 86400 * 60;
double ArgSeconds(const ScriptLine& line, std::size_t index);
int ArgFrames(const ScriptLine& line, std::size_t index);
int ArgInt(const ScriptLine& line, std::size_t index);
float ArgFloat(const ScriptLine& line, std::size_t index);

} // namespace dk
