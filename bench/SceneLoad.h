#pragma once
// A scene loaded to the end before a benchmark times anything; a broken one
// stops the benchmark with its error rather than timing an empty screen.
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/scene/SceneManager.h"

inline void LoadSceneNow(eng::Engine& engine, std::string name) {
    auto op = engine.Scenes().LoadScene(std::move(name));
    while (!op->done) engine.Step();
    if (!op->error.empty()) throw std::runtime_error(op->error);
}
