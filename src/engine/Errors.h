#pragma once
// Error types shared by the engine and the game. Every error names what it is
// about so that a message alone tells a player or maintainer where to look.
#include <stdexcept>
#include <string>

namespace eng {

// Base of every error the engine raises on purpose.
class EngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file under assets/ (scene, template, sprite, sound, table, level) is
// missing or malformed. `where` is a JSON pointer, "line N" or empty.
class AssetError : public EngineError {
public:
    AssetError(std::string file, std::string where, std::string what)
        : EngineError(Compose(file, where, what)), file_(std::move(file)),
          where_(std::move(where)), what_(std::move(what)) {}

    const std::string& File() const noexcept { return file_; }
    const std::string& Where() const noexcept { return where_; }
    const std::string& Problem() const noexcept { return what_; }

private:
    static std::string Compose(const std::string& file, const std::string& where,
                               const std::string& what) {
        std::string s = file;
        if (!where.empty()) s += ": " + where;
        return s + ": " + what;
    }
    std::string file_, where_, what_;
};

// A weak handle was used after its object was destroyed.
class DeadObjectError : public EngineError {
public:
    using EngineError::EngineError;
};

// A child node looked up by name or path does not exist.
class MissingNodeError : public EngineError {
public:
    using EngineError::EngineError;
};

// A node that exists lacks a component the code needs of it.
class MissingComponentError : public EngineError {
public:
    using EngineError::EngineError;
};

} // namespace eng
