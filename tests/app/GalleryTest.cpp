// The shipped gallery scene builds, and its special-offer label shows the
// Chinese breaking rule at the three sizes we look at: a cut made character
// by character would start a line with "。", ours never does.
#include <gmock/gmock.h>

#include <SDL_ttf.h>

#include "app/ToolComponents.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Label.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/Utf8.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

// Lines as a plain character-by-character wrap would make them.
std::vector<std::string> NaiveLines(const std::string& text, TTF_Font* font, int width) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t begin = at;
        eng::NextCodePoint(text, at);
        const std::string next = line + text.substr(begin, at - begin);
        int w = 0, h = 0;
        TTF_SizeUTF8(font, next.c_str(), &w, &h);
        if (w > width && !line.empty()) {
            lines.push_back(line);
            line = text.substr(begin, at - begin);
        } else {
            line = next;
        }
    }
    lines.push_back(line);
    return lines;
}

using GalleryTest = dktest::EngineTest;

TEST_F(GalleryTest, TheSpecialOfferWrapsByTheRules) {
    // The gallery brings the game's managers and its own windows.
    dk::RegisterProgramComponents(E());
    auto load = E().Scenes().LoadScene("Gallery");
    E().Step();
    ASSERT_TRUE(load->done && load->error.empty()) << load->error;
    eng::Node* node = E().Scenes().Find("Gallery")->Find("Canvas/PanelText/SpecialBack/Special");
    ASSERT_NE(node, nullptr);
    auto& label = node->RequireComponent<eng::Label>();
    for (eng::ScreenSize screen : {eng::ScreenSize{640, 360}, eng::ScreenSize{1280, 720}, eng::ScreenSize{1920, 1080}}) {
        E().Gfx().SetScreen(screen);
        E().Step();
        const float scale = static_cast<float>(screen.height) / 360;
        const eng::TextBlock& block = label.Lines(scale);
        const std::string& plain = label.Parsed().plain;
        for (const eng::TextLine& line : block.lines)
            EXPECT_NE(plain.compare(line.begin, 3, "。"), 0) << screen.width << ": a line starts with 。";
        const int wrap = static_cast<int>(std::lround(node->RequireComponent<eng::RectTransform>().Rect().Width() * scale));
        const auto naive = NaiveLines(plain, eng::Fonts().At(static_cast<int>(std::lround(label.FontSize() * scale))), wrap);
        EXPECT_EQ(naive.back(), "。") << screen.width << ": the text no longer shows the rule";
    }
}

} // namespace
