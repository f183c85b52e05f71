#pragma once
// A short line near the bottom of the screen that fades in, stays a moment and
// fades out, with a sound: how the game says why a tap did nothing. Each scene
// with taps to refuse has one (Prefab/UI/Toast) on top of its windows; the
// newest is the live one. A new line replaces the one showing. Its line
// ("CGroupLine", hidden between lines) never catches the pointer.
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace eng {
class CanvasGroup;
class Label;
}

class Toast : public eng::Component {
public:
    static constexpr const char* kTypeName = "Toast";
    eng::Ref<eng::CanvasGroup> CGroupLine;
    eng::Ref<eng::Label> TxtMessage;
    float HoldSeconds = 1.6f; // fully shown, between the fades

    // Says `text` on the live toast and plays `sound` (none: no sound). Without
    // a toast (a scene without one) the line is only logged.
    static void Show(std::string text, const std::string& sound = "cancel");
    // The live toast, or none.
    static Toast* Live();

    void Say(std::string text, const std::string& sound);
    // The line on screen, or empty once it has faded.
    std::string Showing() const;

protected:
    void Awake() override;
    void OnDestroy() override;
};
