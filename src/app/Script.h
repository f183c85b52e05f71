#pragma once
// Script files: one command a line, a word starting with `#` starts a comment. The whole script is
// checked before the first step runs, so a typo on line 40 fails at once.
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

// Splits and checks every line against the commands (name and argument count).
std::vector<ScriptLine> ParseScript(std::istream& in, const std::string& source, const ScriptCommands& commands);

// Runs the lines in order; a step that throws becomes a ScriptError naming its line.
void RunScript(const std::vector<ScriptLine>& lines, const ScriptCommands& commands);

// Argument helpers that fail with the line and the argument named.
double ArgSeconds(const ScriptLine& line, std::size_t index);
int ArgInt(const ScriptLine& line, std::size_t index);
float ArgFloat(const ScriptLine& line, std::size_t index);

} // namespace dk
