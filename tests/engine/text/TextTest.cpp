// Text: colour markup, Chinese line breaking, the label's cache and outline,
// and the font that draws Chinese.
#include <gmock/gmock.h>

#include <SDL_ttf.h>
#include <filesystem>
#include <linebreak.h>

#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Label.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/Utf8.h"
#include "engine/text/RichText.h"
#include "support/UiFixture.h"

namespace {

using eng::Color4;
using eng::RichRun;
using testing::ElementsAre;

constexpr Color4 kRed{1, 0, 0, 1};
constexpr Color4 kBlue{0, 0, 1, 1};
constexpr Color4 kYellow{1, 1, 0, 1};

// b and e are byte offsets into the plain text, with e just past the run. A Chinese character here
// takes 3 bytes, so 今天的 is the run 0 to 9.
RichRun Plain(std::size_t b, std::size_t e) { return {b, e, false, {}}; }
RichRun Colored(std::size_t b, std::size_t e, Color4 c) { return {b, e, true, c}; }

// plain is the text left once the recognised tags are taken out, and runs cover it from start to
// end without a gap. An empty text has no run at all.
struct MarkupCase {
    const char* name;
    const char* markup;
    const char* plain;
    std::vector<RichRun> runs;
};

class RichTextTest : public testing::TestWithParam<MarkupCase> {};

TEST_P(RichTextTest, ParsesTagsOrKeepsThemLiterally) {
    eng::RichText out;
    eng::ParseRichText(GetParam().markup, true, out);
    EXPECT_EQ(out.plain, GetParam().plain);
    EXPECT_EQ(out.runs, GetParam().runs);
}

// A closing tag pairs with the nearest open one. In UnclosedOuterTag the only close therefore ends
// blue, and the red tag stays in the text: its 11 bytes and the letter a make the plain run 0 to
// 12. With an unknown colour both the opening and the closing tag stay, 16 + 1 + 8 = 25 bytes.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextTest,
    testing::Values(
        MarkupCase{"NoTags", "hello", "hello", {Plain(0, 5)}},
        MarkupCase{"Named", "a<color=red>b</color>c", "abc", {Plain(0, 1), Colored(1, 2, kRed), Plain(2, 3)}},
        MarkupCase{"NameIgnoresCaseAndQuotes", "<color=\"Yellow\">x</color>", "x", {Colored(0, 1, kYellow)}},
        MarkupCase{"Hex", "<color=#0000FF>x</color>", "x", {Colored(0, 1, kBlue)}},
        MarkupCase{"HexWithAlpha", "<color=#FF000080>x</color>", "x", {Colored(0, 1, {1, 0, 0, 128 / 255.0f})}},
        MarkupCase{"Nested", "<color=blue>a<color=red>b</color>c</color>", "abc",
                   {Colored(0, 1, kBlue), Colored(1, 2, kRed), Colored(2, 3, kBlue)}},
        MarkupCase{"Chinese", "今天的<color=yellow>特价菜</color>", "今天的特价菜", {Plain(0, 9), Colored(9, 18, kYellow)}},
        MarkupCase{"UnknownTag", "<b>x</b>", "<b>x</b>", {Plain(0, 8)}},
        MarkupCase{"UnknownColour", "<color=purplish>x</color>", "<color=purplish>x</color>", {Plain(0, 25)}},
        MarkupCase{"Unclosed", "a<color=red>b", "a<color=red>b", {Plain(0, 13)}},
        MarkupCase{"StrayClose", "a</color>b", "a</color>b", {Plain(0, 10)}},
        MarkupCase{"UnclosedOuterTag", "<color=red>a<color=blue>b</color>", "<color=red>ab",
                   {Plain(0, 12), Colored(12, 13, kBlue)}},
        MarkupCase{"OpenBracketOnly", "1 < 2 <color=red", "1 < 2 <color=red", {Plain(0, 16)}},
        MarkupCase{"Empty", "", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextOffTest, MarkupOffKeepsEverything) {
    eng::RichText out;
    eng::ParseRichText("<color=red>x</color>", false, out);
    EXPECT_EQ(out.plain, "<color=red>x</color>");
}

// Every character one unit wide: line content is what counts here.
std::vector<std::string> Break(const std::string& text, float width) {
    std::vector<char> opportunities;
    // The opportunities depend on the text and language but not on the width. BreakLines then
    // chooses among them, asking the callback how wide the bytes from b up to e are.
    eng::FindBreakOpportunities(text, "zh", opportunities);
    std::vector<eng::TextLine> lines;
    eng::BreakLines(text, "zh", opportunities, width, [&](std::size_t b, std::size_t e) {
        float n = 0;
        // NextCodePoint moves at past the character it decodes, so n counts characters and not
        // bytes. It moves on even over a broken sequence, which is what ends this loop for
        // malformed text.
        for (std::size_t at = b; at < e; ++n) eng::NextCodePoint(text, at);
        return n;
    }, lines);
    std::vector<std::string> out;
    // A line's range leaves out the space or line feed it was broken at, so the pieces joined
    // together need not give the text back.
    for (const auto& l : lines) out.push_back(text.substr(l.begin, l.end - l.begin));
    return out;
}

bool StartsWithAny(const std::string& line, std::initializer_list<const char*> marks) {
    // rfind with position 0 can match only at the very start, which makes it a prefix test. The
    // marks are compared as whole UTF-8 strings, since each is several bytes long.
    for (const char* m : marks)
        if (line.rfind(m, 0) == 0) return true;
    return false;
}

TEST(LineBreakTest, NoLineStartsWithClosingPunctuationAtAnyWidth) {
    const std::string text = "今天的特价菜是香辣炎龙咖喱，一份只要九十九金币。客人说：“好吃！”然后走了。";
    // Every width moves the cuts to other characters, so the 19 widths together put many different
    // places of the sentence at a line's end.
    for (int width = 2; width <= 20; ++width)
        for (const std::string& line : Break(text, static_cast<float>(width))) {
            EXPECT_FALSE(StartsWithAny(line, {"。", "，", "！", "”", "："})) << "width " << width << ": \"" << line << "\"";
        }
}

// width is in characters, because Break measures each one as 1. A width of 0 turns wrapping off.
struct BreakCase {
    const char* name;
    const char* text;
    float width;
    std::vector<std::string> lines;
};

class LineBreakCases : public testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakCases, BreaksWhereTheRulesAllow) { EXPECT_EQ(Break(GetParam().text, GetParam().width), GetParam().lines); }

// In WordsStayWhole neither "fresh mushroom" (14) nor "mushroom soup" (13) fits in 10, so each
// word gets its own line. A word with no opportunity inside is cut at the width: 9 letters at 4
// give 4, 4 and 1. An empty text gives no line, while a line feed at the end gives an extra empty
// one.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreakCases,
    testing::Values(
        // A greedy cut would put "。" at the start of the last line; the rules carry "币" along.
        BreakCase{"PeriodTakesTheCharacterBefore", "一份只要金币。", 6, {"一份只要金", "币。"}},
        BreakCase{"WordsStayWhole", "fresh mushroom soup", 10, {"fresh", "mushroom", "soup"}},
        BreakCase{"TooLongWordIsCut", "mushrooms", 4, {"mush", "room", "s"}},
        BreakCase{"LineFeedsAlwaysBreak", "甲\n乙", 10, {"甲", "乙"}},
        BreakCase{"TrailingLineFeedEndsWithAnEmptyLine", "甲\n", 10, {"甲", ""}},
        BreakCase{"NoWrapWidth", "一份只要金币。", 0, {"一份只要金币。"}},
        BreakCase{"Empty", "", 5, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineBreakTest, MalformedUtf8CountsAsReplacementCharacters) {
    const std::string bad = "a\xE4\xB8"; // a cut-off 中
    std::size_t at = 1;
    // Only the lead byte is used up: at goes from 1 to 2, and the byte 0xB8 left behind is decoded
    // on its own next.
    EXPECT_EQ(eng::NextCodePoint(bad, at), U'\uFFFD');
    EXPECT_EQ(at, 2u);
    // These are a continuation byte without a lead, a lead byte followed by plain ASCII, and a
    // byte that UTF-8 never uses. Moving just one byte on keeps the A and B after the broken lead
    // readable.
    for (const std::string stray : {"\x80", "\xE4\x41\x42", "\xFF"}) {
        at = 0;
        EXPECT_EQ(eng::NextCodePoint(stray, at), U'\uFFFD') << stray;
        EXPECT_EQ(at, 1u) << "a broken sequence moves one byte on";
    }
    // The well-formed counterpart: the payload bits 0x4, 0x38 and 0x2D of the three bytes join to
    // 0x4E2D, and at moves over all three.
    at = 0;
    EXPECT_EQ(eng::NextCodePoint("\xE4\xB8\xAD", at), U'\u4E2D');
    EXPECT_EQ(at, 3u);
    // A lead byte before bytes that cannot continue it made the breaker lose its
    // place and abort (found by fuzzing labels).
    for (const std::string& text : {bad, std::string("\xE8\xAF\xA3\xEF\xFF\xFF\xFF\xBC\x8C"), std::string("\xEF\xFF")}) {
        // Joining the lines can be compared with the whole text because these samples hold no
        // spaces or line feeds, which a break would leave out.
        std::string drawn;
        for (const std::string& line : Break(text, 10)) drawn += line;
        EXPECT_EQ(drawn, text) << "no byte is lost";
    }
}

using LabelTest = dktest::UiTest;

TEST_F(LabelTest, TheBitmapIsMadeAgainOnlyWhenWhatItShowsChanges) {
    auto& label = Rect("Text", {0, 0}, {200, 40}).AddComponent<eng::Label>();
    label.SetText("今天的<color=yellow>特价菜</color>");
    eng::DrawList list;
    const eng::OverlayView view{{1280, 720}};
    auto draw = [&] {
        // The list is emptied first, so that Items()[0] below belongs to the latest draw and not
        // to an earlier one.
        list.Clear();
        canvas->CollectOverlay(list, view);
        E().Step();
    };
    draw();
    EXPECT_EQ(label.RasterCount(), 1u);
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_EQ(list.Items()[0].dest.x, std::round(list.Items()[0].dest.x)) << "whole pixels keep text crisp";
    draw();
    label.SetText("今天的<color=yellow>特价菜</color>"); // the same text again
    draw();
    label.SetColor({1, 1, 1, 0.5f}); // alpha is applied when drawn
    draw();
    // Still 1 after four draws: drawing again, setting the same text and changing only the alpha
    // all reuse the bitmap.
    EXPECT_EQ(label.RasterCount(), 1u);
    EXPECT_FLOAT_EQ(list.Items()[0].tint.a, 0.5f);
    label.SetText("明天的特价菜");
    draw();
    EXPECT_EQ(label.RasterCount(), 2u);
    // The alpha stays at 0.5 here, so the new bitmap comes from the red, green and blue values
    // alone. Those are part of the bitmap, unlike the alpha, which goes into the item's tint.
    label.SetColor({1, 0, 0, 0.5f});
    draw();
    EXPECT_EQ(label.RasterCount(), 3u);
    // Nothing has changed for this draw, so the count stays at 3 and the fourth bitmap can only
    // come from the larger screen in the next call.
    draw();
    canvas->CollectOverlay(list, {{1920, 1080}}); // another output scale
    EXPECT_EQ(label.RasterCount(), 4u);
}

// The outline baked into the label's bitmap shows what eight offset copies of
// the text and the text over them showed, drawn one after another: within 3
// levels of rounding per channel, at a whole and at a half pixel of offset.
TEST_F(LabelTest, AnOutlineBakedIntoTheBitmapShowsWhatCopiesUnderTheTextShowed) {
    const struct {
        eng::ScreenSize screen;
        float offset;
    } cases[] = {{{1280, 720}, 2.5f}, {{640, 360}, 1.25f}, {{1280, 720}, 1.25f}};
    const Color4 outlineColor{0.23f, 0.16f, 0.13f, 1};
    // The diagonals are not normalised: at an offset of 2.5, {1, 1} moves a copy by 2.5 on both
    // axes, about 3.54 in all. The baked outline gets the same vectors, so both pictures have the
    // same corners.
    const std::vector<eng::Vec2> directions{{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
    auto& backdrop = Panel("Backdrop", {0, 0}, {640, 360});
    backdrop.SetColor({0.35f, 0.55f, 0.8f, 1});
    backdrop.SetRaycastTarget(false);
    // Both pictures build their labels here, so font size, alignment and wrapping cannot differ
    // between them. What is left to compare is how the outline is drawn.
    const auto text = [&](eng::Node& parent, const std::string& name, eng::Vec2 at) -> eng::Label& {
        auto& label = Rect(name, at, {300, 60}, &parent).AddComponent<eng::Label>();
        label.SetText("暮色<color=yellow>厨房</color>");
        label.SetFontSize(30);
        label.SetAlignment(eng::Alignment::MiddleCenter);
        label.SetWrap(false);
        label.SetColor({1, 0.95f, 0.85f, 1});
        return label;
    };
    // The two versions live under separate nodes, so that draw can switch one on and the other off
    // while the backdrop stays in both pictures.
    eng::Node& baked = root->CreateChild("Baked");
    eng::Node& copies = root->CreateChild("Copies");
    const eng::Vec2 at{3.3f, -20.6f}; // off the pixel grid, so the copies' rounding shows
    eng::Label& outlined = text(baked, "Text", at);
    std::vector<eng::Label*> copyLabels;
    for (std::size_t i = 0; i < directions.size(); ++i) {
        eng::Label& copy = text(copies, "Copy" + std::to_string(i), at);
        // The copies use the same characters without the colour tag, which would otherwise keep 厨房
        // yellow where the outline colour is wanted.
        copy.SetText("暮色厨房");
        copy.SetColor(outlineColor);
        copyLabels.push_back(&copy);
    }
    // Created after the eight copies, so that it is drawn over them as the outlined text is over
    // its outline.
    text(copies, "Text", at);

    for (const auto& c : cases) {
        std::vector<eng::Vec2> offsets;
        for (std::size_t i = 0; i < directions.size(); ++i) {
            offsets.push_back(directions[i] * c.offset);
            // The position is worked out from at each time, not from where the last case left the
            // copy, so offsets do not add up over the cases.
            copyLabels[i]->GetNode().RequireComponent<eng::RectTransform>().SetAnchoredPosition(at + offsets.back());
        }
        outlined.SetOutline(outlineColor, offsets);
        // The engine's screen and the target must have the same size, since the pictures are
        // compared pixel by pixel over c.screen.
        E().Gfx().SetScreen(c.screen);
        eng::HeadlessTarget target(c.screen);
        eng::Renderer renderer(target.Renderer());
        // Switches to one version, steps the engine, draws the frame and reads it back. The caller
        // owns the returned surface, and the deleter frees it with SDL_FreeSurface, so both
        // pictures can be held at once for the comparison.
        const auto draw = [&](bool bakedOne) {
            baked.SetActive(bakedOne);
            copies.SetActive(!bakedOne);
            E().Step();
            renderer.DrawFrame(E().Gfx());
            return std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>(eng::ReadPixels(target.Renderer()), SDL_FreeSurface);
        };
        const auto one = draw(true);
        EXPECT_EQ(renderer.LastFrame().Size(), 2u) << "the backdrop and one picture of the outlined text";
        const auto nine = draw(false);

        int off = 0, outlinePixels = 0;
        for (int y = 0; y < c.screen.height; ++y)
            for (int x = 0; x < c.screen.width; ++x) {
                const Color4 a = eng::PixelAt(*one, x, y), b = eng::PixelAt(*nine, x, y);
                // The largest difference among red, green and blue, scaled from 0..1 to 0..255
                // levels. Alpha is left out.
                const float d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) * 255.0f;
                // Adds 1 for a pixel that is too far off. Levels are whole numbers, so a limit of
                // 3.5 accepts 3 and rejects 4 whatever small error the float arithmetic brings.
                off += d > 3.5f;
                // The outline colour passes both tests: its blue 0.13 is 0.67 away from the
                // backdrop's 0.8, and its red 0.23 is below 0.5. The backdrop fails the first
                // test, and the text, with red at 1, fails the second.
                outlinePixels += std::abs(b.b - 0.8f) > 0.1f && b.r < 0.5f; // dark, unlike text and backdrop
            }
        EXPECT_EQ(off, 0) << c.screen.width << "x" << c.screen.height << " at " << c.offset;
        EXPECT_GT(outlinePixels, 100) << "the copies draw an outline to compare";
    }
}

TEST_F(LabelTest, OverlongTextIsCutAtACharacterBoundary) {
    auto& label = Rect("Text", {0, 0}, {200, 40}).AddComponent<eng::Label>();
    // The one-byte letter shifts the three-byte characters to start at 1, 4, 7 and so on, so a
    // limit that is a multiple of 3 falls inside a character.
    std::string text = "a";
    while (text.size() < 3 * eng::Label::kMaxTextBytes) text += "中";
    label.SetText(text);
    EXPECT_LE(label.Text().size(), eng::Label::kMaxTextBytes);
    // Going back to the start of a three-byte character gives up at most 2 bytes, so a shorter
    // result would mean that more was cut than needed.
    EXPECT_GE(label.Text().size(), eng::Label::kMaxTextBytes - 2);
    EXPECT_TRUE(label.Text().ends_with("中")) << "no character is cut in half";
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, "is cut to"), 1);
}

TEST_F(LabelTest, ACharacterTheFontLacksIsNamedOnce) {
    auto& a = Rect("A", {0, 0}, {200, 40}).AddComponent<eng::Label>();
    auto& b = Rect("B", {0, 50}, {200, 40}).AddComponent<eng::Label>();
    a.SetText("缺\u0378字\u0378");  // an unassigned code point: no font has it
    b.SetText("又\u0378");
    eng::DrawList list;
    canvas->CollectOverlay(list, {{1280, 720}});
    // Both labels were rasterised, so the character came up three times, twice in one label and
    // once in the other. The single warning below therefore holds across labels and not just
    // within one.
    EXPECT_EQ(a.RasterCount() + b.RasterCount(), 2u);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, "no glyph for"), 1);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, "U+0378"), 1);
}

TEST_F(LabelTest, TheFontDrawsChinese) {
    const eng::FontFile& file = eng::Fonts().File();
    TTF_Font* font = eng::Fonts().At(24);
    ASSERT_NE(font, nullptr) << file.path;
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, 0x4E2D)) << file.path << " face " << file.faceIndex;
}

// The probe is the character a face has to be able to draw to count as usable for the language.
// Its code, U+4E2D, is expected in the folder search's error message.
eng::TextLanguage Chinese() {
    eng::TextLanguage language;
    language.fontLanguage = "zh-cn";
    language.probe = U'中';
    return language;
}

TEST(FontDiscoveryTest, AnOverrideThatIsNoFontSaysSo) {
    dktest::TempDir dir;
    dir.Write("notes.txt", "not a font");
    // EXPECT_THROW sees only the type of the exception. The inner try reads the message first and
    // then throws again, because swallowing it there would make the outer check fail.
    EXPECT_THROW(
        {
            try {
                eng::FindFont(Chinese(), (dir.Path() / "notes.txt").string());
            } catch (const eng::FontError& e) {
                EXPECT_THAT(e.what(), testing::HasSubstr("notes.txt"));
                throw;
            }
        },
        eng::FontError);
    EXPECT_THROW(eng::FindFont(Chinese(), std::string("/no/such/font.ttf")), eng::FontError);
}

// Without an override the search picks a font itself, and the path it found then goes back in as
// the override. The face index is looked up anew, since a collection file holds several faces and
// the path does not say which one is meant.
TEST(FontDiscoveryTest, AnOverrideCollectionGivesItsChineseFace) {
    const eng::FontFile found = eng::FindFont(Chinese(), std::nullopt);
    const eng::FontFile again = eng::FindFont(Chinese(), found.path);
    EXPECT_EQ(again.path, found.path);
    EXPECT_GE(again.faceIndex, 0);
}

} // namespace

namespace {

// Gives the message of the FontError for the caller to match. If nothing is thrown, the text "no
// error" comes back and fails the caller's match; an exception of another type passes through.
std::string FolderError(const std::string& folder) {
    try {
        eng::FindFontInFolder(folder, Chinese());
    } catch (const eng::FontError& e) {
        return e.what();
    }
    return "no error";
}

TEST(FontDiscoveryTest, AFolderGivesItsFirstFaceThatDrawsTheLanguage) {
    const eng::FontFile system = eng::FindFont(Chinese(), std::nullopt);
    dktest::TempDir dir;
    // The name sorts ahead of b-cjk, so a search in name order meets the broken file first and has
    // to go on past it.
    dir.Write("a-broken.ttf", "not a font");
    dir.Write("readme.txt", "not a font either");
    // The copy keeps the system file's extension, so the search sees the same kind of file, be it
    // a single font or a collection.
    std::filesystem::copy_file(system.path, dir.Path() / ("b-cjk" + std::filesystem::path(system.path).extension().string()));
    const eng::FontFile found = eng::FindFontInFolder(dir.Path().string(), Chinese());
    EXPECT_THAT(found.path, testing::HasSubstr("b-cjk"));
    // This test has no engine fixture, so it starts SDL_ttf itself before opening the font that
    // was found.
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFontIndex(found.path.c_str(), 16, found.faceIndex);
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, U'中'));
    // The font has to be closed before TTF_Quit, which shuts down the library it depends on.
    TTF_CloseFont(font);
    TTF_Quit();
}

TEST(FontDiscoveryTest, AFolderWithoutAUsableFontSaysWhatItHolds) {
    dktest::TempDir dir;
    dir.Write("broken.otf", "not a font");
    // The message must name the folder, how many font files it holds and the character that none
    // could draw. A file that fails to load still counts, hence 1.
    EXPECT_THAT(FolderError(dir.Path().string()), testing::AllOf(testing::HasSubstr(dir.Path().string()),
                                                                 testing::HasSubstr("1 font files"), testing::HasSubstr("U+4E2D")));
    EXPECT_THAT(FolderError((dir.Path() / "missing").string()), testing::HasSubstr("no font folder"));
}

} // namespace
