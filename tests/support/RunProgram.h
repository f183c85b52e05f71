#pragma once
// Runs the built `duskkitchen` with arguments and optional standard input.
#include <string>
#include <vector>

namespace dktest {

struct ProgramResult {
    int exitCode = -1;
    std::string out; // standard output and standard error together
};

ProgramResult RunProgram(const std::vector<std::string>& args, const std::string& input = "");

} // namespace dktest
