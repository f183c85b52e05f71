// Every label on a control of the shipped screens reads at 4.5:1 or better
// (relative luminance) against the control's face in the normal, highlighted
// and pressed states, and every control drawn with a tint (buttons, cards,
// slots, map cells, the icon-only arrows and gear) changes its face by a margin
// an eye sees at once when hovered or pressed. A control's face is its
// sprite's face colour times its tint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/io/Assets.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/serial/FieldCodec.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "gameui/common/BtnSpChangeWithOffset.h"
#include "gameui/common/ZUIWinSettings.h"
#include "ShippedScreens.h"

namespace {

constexpr float kMinTextContrast = 4.5f;  // the usual floor for body text
constexpr float kMinStateContrast = 1.25f; // hover and press read as a change

// The colour that fills the middle of each control's sprite, where a label sits;
// for a frame, its line; for an icon, its main fill.
const std::map<std::string, std::string> kFaceColours{
    {"button", "#f8a862"},    {"buttonPressed", "#e6904c"}, {"panel", "#f7e8c8"},  {"frameCell", "#f6d35c"},
    {"arrowRight", "#fff2d8"}, {"cellBonfire", "#7fb34d"},
    {"cellEnemy", "#b3a59c"},  {"cellEnemyElite", "#8a64c0"}, {"cellEnemyBoss", "#d9534a"}, {"cellEnemyEvent", "#f4c04e"},
    {"cellEvent", "#4aa5a0"},
};

float Channel(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(eng::Color4 c) { return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b); }
float Contrast(eng::Color4 a, eng::Color4 b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
eng::Color4 Times(eng::Color4 a, eng::Color4 b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

eng::Color4 Face(const std::string& sprite) {
    eng::Color4 c;
    EXPECT_TRUE(eng::ParseHexColor(kFaceColours.at(sprite), c));
    return c;
}

void Labels(const eng::Node& n, std::vector<const eng::Label*>& out) {
    for (const auto& child : n.Children()) {
        if (child->GetComponent<eng::Selectable>()) continue; // a control of its own
        if (const auto* label = child->GetComponent<eng::Label>()) out.push_back(label);
        Labels(*child, out);
    }
}

class ButtonContrastTest : public dktest::ShippedScreensTest {
protected:
    void SetUp() override { BootGame({1280, 720}); }
    // Checks every tinted control loaded now, shown or not; returns how many it saw.
    int CheckButtons(const std::string& screen) {
        int seen = 0;
        for (eng::Node* n : LoadedNodes()) {
            const auto* control = n->GetComponent<eng::Selectable>();
            const auto* image = n->GetComponent<eng::Image>();
            if (!control || !image || !image->GetSprite() || control->Transition() != eng::SelectionTransition::ColorTint)
                continue;
            const std::string& sprite = image->GetSprite()->Name();
            // A sprite missing from the table is a new kind of control: it needs its face here.
            if (!kFaceColours.count(sprite)) {
                ADD_FAILURE() << screen << ": " << n->Path() << ": no face colour for sprite " << sprite;
                continue;
            }
            const std::string where = screen + ": " + n->Path();
            const auto* swap = n->GetComponent<BtnSpChangeWithOffset>();
            const std::string pressedSprite = swap && swap->Pressed ? swap->Pressed->Name() : sprite;
            const eng::ColorBlock tint = control->Colors();
            const std::pair<const char*, eng::Color4> states[] = {
                {"normal", Times(Face(sprite), tint.normal)},
                {"highlighted", Times(Face(sprite), tint.highlighted)},
                {"pressed", Times(Face(pressedSprite), tint.pressed)}};
            std::vector<const eng::Label*> labels;
            Labels(*n, labels);
            for (const eng::Label* label : labels)
                for (const auto& [state, face] : states)
                    EXPECT_GE(Contrast(label->GetColor(), face), kMinTextContrast)
                        << where << ": label \"" << label->GetNode().Name() << "\" when " << state;
            EXPECT_GE(Contrast(states[0].second, states[1].second), kMinStateContrast) << where << ": hover";
            EXPECT_GE(Contrast(states[0].second, states[2].second), kMinStateContrast) << where << ": press";
            ++seen;
        }
        return seen;
    }
};

TEST_F(ButtonContrastTest, LabelsReadOnEveryControlStateAndStatesStandApart) {
    // The face colours are the art's own: each is a fill or a line of its sprite.
    for (const auto& [sprite, colour] : kFaceColours)
        EXPECT_NE(eng::ReadTextFile(std::string(DK_SOURCE_ASSET_DIR) + "/Sprites/" + sprite + ".svg").find("=\"" + colour + "\""),
                  std::string::npos)
            << sprite << ".svg has no fill or line " << colour;
    E().Scenes().LoadScene("Title");
    Settle();
    EXPECT_GT(CheckButtons("title"), 0);
    ZMgrUI::Ins->WinShow<ZUIWinSettings>();
    Settle();
    EXPECT_GT(CheckButtons("settings"), 0);
    E().Scenes().LoadScene("Cook");
    Settle();
    EXPECT_GT(CheckButtons("kitchen"), 0);
    E().Scenes().LoadScene("BattleBase");
    Settle();
    EXPECT_GT(CheckButtons("map"), 0);
}

} // namespace
