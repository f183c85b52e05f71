/*
 * Runs a program through the shell, feeding its input from a temporary file and collecting its
 * output through a pipe. RunProgram merges standard error into that output, while RunProgramSplit
 * sends it to a second file and reads it after the program ends.
 */
#include "support/RunProgram.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace dktest {
namespace {
// Single quotes keep every argument literal for the shell.
std::string Quote(const std::string& s) {
    std::string q = "'";
    // A quote inside the text closes the string, adds an escaped quote and opens it again: it's
    // becomes 'it'\''s'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::filesystem::path TempFile(const char* stem) {
    std::random_device rd;
    return std::filesystem::temp_directory_path() / (stem + std::to_string(rd()));
}

// Runs the program with its standard error sent as `stderrTo` says; returns the exit code.
int Run(const std::string& program, const std::vector<std::string>& args, const std::string& input,
        const std::string& stderrTo, std::string& out) {
    const auto inputFile = TempFile("dk-input-");
    // The unnamed stream closes here, so the input is complete before the command starts.
    std::ofstream(inputFile) << input;
    std::string cmd = Quote(program);
    for (auto& a : args) cmd += " " + Quote(a);
    // The target of standard error goes in unquoted so that "&1" works as a redirection; a caller
    // passing a path must quote it.
    cmd += " < " + Quote(inputFile.string()) + " 2>" + stderrTo;
    int exitCode = -1;
    if (FILE* pipe = popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buffer;
        while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
        // pclose waits for the command and returns a wait status, from which the exit code has to
        // be extracted. The result is -1 if the pipe never opened or the shell did not exit
        // normally.
        const int status = pclose(pipe);
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::remove(inputFile);
    return exitCode;
}

} // namespace

ProgramResult RunProgram(const std::vector<std::string>& args, const std::string& input, const std::string& program) {
    ProgramResult result;
    result.exitCode = Run(program, args, input, "&1", result.out);
    return result;
}

SplitResult RunProgramSplit(const std::vector<std::string>& args, const std::string& input) {
    SplitResult result;
    const auto errFile = TempFile("dk-stderr-");
    result.exitCode = Run(DK_BINARY_PATH, args, input, Quote(errFile.string()), result.out);
    // Run has already waited for the command, so the error file can be read here and then removed.
    std::ifstream in(errFile);
    result.err.assign(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove(errFile);
    return result;
}

} // namespace dktest
