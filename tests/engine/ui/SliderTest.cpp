// The slider: a press jumps to the pointer, a drag follows it and stays in
// 0..1, the handle and fill follow the value, and a disabled slider ignores
// the pointer.
#include <gmock/gmock.h>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "support/UiFixture.h"

namespace {

using eng::PointerInput;

class SliderTest : public dktest::UiTest {
protected:
    // A 200-unit track centred at the origin: x = -100 is 0, x = 100 is 1.
    void SetUp() override {
        UiTest::SetUp();
        eng::Image& track = Panel("Slider", {0, 0}, {200, 32});
        handle = &Rect("Handle", {0, 0}, {28, 0}, &track.GetNode()).AddComponent<eng::RectTransform>();
        handle->GetNode().AddComponent<eng::Image>().SetRaycastTarget(false);
        fill = &Rect("Fill", {0, 0}, {0, 0}, &track.GetNode()).AddComponent<eng::RectTransform>();
        slider = &track.GetNode().AddComponent<eng::Slider>();
        slider->SetHandleAndFill(handle, fill);
        slider->OnValueChanged().AddListener([this](float v) { heard.push_back(v); });
        E().Step();
    }
    eng::Slider* slider = nullptr;
    eng::RectTransform* handle = nullptr;
    eng::RectTransform* fill = nullptr;
    std::vector<float> heard;
};

TEST_F(SliderTest, APressJumpsToThePointerAndADragFollowsWithinTheTrack) {
    Mouse(PointerInput::Type::Move, {50, 0});
    Mouse(PointerInput::Type::Down, {50, 0});
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    Mouse(PointerInput::Type::Move, {-60, 40}); // off the track's height still drags
    EXPECT_FLOAT_EQ(slider->Value(), 0.2f);
    Mouse(PointerInput::Type::Move, {-400, 0});
    Mouse(PointerInput::Type::Up, {-400, 0});
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    EXPECT_THAT(heard, testing::ElementsAre(0.75f, 0.2f, 0.0f));

    slider->SetValueWithoutNotify(0.5f);
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(handle->AnchorMin(), (eng::Vec2{0.5f, 0}));
    EXPECT_EQ(handle->AnchorMax(), (eng::Vec2{0.5f, 1}));
    EXPECT_EQ(fill->AnchorMin(), (eng::Vec2{0, 0}));
    EXPECT_EQ(fill->AnchorMax(), (eng::Vec2{0.5f, 1}));
}

TEST_F(SliderTest, ADisabledSliderIgnoresThePointer) {
    slider->SetInteractable(false);
    Tap({50, 0});
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    EXPECT_TRUE(heard.empty());
}

} // namespace
