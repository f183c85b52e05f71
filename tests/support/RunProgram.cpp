#include "support/RunProgram.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

namespace dktest {
namespace {
// Single quotes keep every argument literal for the shell.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}
} // namespace

ProgramResult RunProgram(const std::vector<std::string>& args, const std::string& input) {
    std::random_device rd;
    const auto inputFile = std::filesystem::temp_directory_path() / ("dk-input-" + std::to_string(rd()));
    std::ofstream(inputFile) << input;
    std::string cmd = Quote(DK_BINARY_PATH);
    for (auto& a : args) cmd += " " + Quote(a);
    cmd += " < " + Quote(inputFile.string()) + " 2>&1";
    ProgramResult result;
    if (FILE* pipe = popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buffer;
        while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) result.out.append(buffer.data(), n);
        const int status = pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::remove(inputFile);
    return result;
}

} // namespace dktest
