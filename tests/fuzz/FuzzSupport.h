#pragma once
// What every fuzz target shares: one headless engine with the program's
// component types, a scratch asset folder laid over the shipped assets (the
// input is written there and read back through the normal lookup), and the
// rule that a loader rejects bad input only with an error naming the file.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace eng {
class Engine;
}

namespace dkfuzz {

// The engine, made on the first call and kept for the whole run.
eng::Engine& FuzzEngine();

// Writes `bytes` as `relative` ("Scenes/Fuzz.json") in the scratch folder.
void WriteScratch(const std::string& relative, const std::string& bytes);

std::string AsText(const std::uint8_t* data, std::size_t size);

// Runs `load`; an eng::EngineError (an AssetError, a script error, …) is the
// expected answer to bad input. Any other exception is a loader that let a
// library error through without naming the file: it aborts, so the fuzzer
// keeps the input.
void ExpectCleanRejection(const char* target, const std::function<void()>& load);

} // namespace dkfuzz
