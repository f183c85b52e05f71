// Runs a fuzz target's entry point over files and folders of inputs, without
// libFuzzer: the corpus becomes a regression test in the ordinary build.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// The path goes to stderr before the input runs, so when the target aborts the process, the last
// path printed names the input that did it.
void RunOne(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::fprintf(stderr, "%s\n", file.c_str());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

} // namespace

int main(int argc, char** argv) {
    int inputs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg = argv[i];
        if (!std::filesystem::is_directory(arg)) {
            RunOne(arg);
            ++inputs;
            continue;
        }
        std::vector<std::filesystem::path> files;
        // The walk is not recursive: files in subfolders are left out.
        for (auto& entry : std::filesystem::directory_iterator(arg))
            if (entry.is_regular_file()) files.push_back(entry.path());
        // directory_iterator gives no fixed order, so sorting makes each replay run the files in
        // the same sequence.
        std::sort(files.begin(), files.end());
        for (auto& f : files) RunOne(f);
        inputs += static_cast<int>(files.size());
    }
    // No arguments or only empty folders end in exit code 1, so a run that tested nothing does not
    // pass.
    if (inputs == 0) {
        std::fprintf(stderr, "no inputs found\n");
        return 1;
    }
    std::fprintf(stderr, "%d inputs replayed\n", inputs);
    return 0;
}
