#pragma once
// A message-box request, made by the window manager.
#include <functional>
#include <string>

struct ZDataMsg {
    std::string Content;
    std::function<void()> CBConfirm; // may be empty
    bool NoCancel = true;            // no cancel button
};
