#pragma once
// Runs the built `duskkitchen` with arguments and optional standard input.
#include <string>
#include <vector>

namespace dktest {

struct ProgramResult {
    int exitCode = -1;
    std::string out; // standard output and standard error together
};

ProgramResult RunProgram(const std::vector<std::string>& args, const std::string& input = "",
                         const std::string& program = DK_BINARY_PATH);

struct SplitResult {
    int exitCode = -1;
    std::string out; // standard output alone
    std::string err; // standard error alone
};

// The same with the two streams kept apart, for what a pipe would see.
SplitResult RunProgramSplit(const std::vector<std::string>& args, const std::string& input = "");

} // namespace dktest
