#pragma once
// Benchmarks run the engine the way the game sets it up (language, canvas size).
#include "app/GamePolicy.h"

inline eng::EngineOptions GameOptions() {
    eng::EngineOptions options;
    dk::ApplyGamePolicy(options);
    return options;
}
