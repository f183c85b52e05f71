#pragma once
// Errors of the game's ordered containers. The message names the key.
#include <stdexcept>

// A lookup asked for a key the container does not hold.
class KeyNotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// An insertion named a key the container already holds.
class DuplicateKeyError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};
