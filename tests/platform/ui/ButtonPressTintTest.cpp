/*
 * Checks that a finger held on a button darkens its image and that letting go brings back the
 * colour it had. Fingers go straight to the UiInput handlers, and a scene tick follows each one
 * before the asserts read the face.
 */
#include "platform/ui/ButtonPressTint.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"

#include <gtest/gtest.h>

using namespace KorvEngine;

namespace {

constexpr Color kFace{0.2f, 0.7f, 0.3f, 1.0f};

// A button face over the middle of an 810 × 1440 screen, with a caption child.
struct ButtonPressTintTest : ::testing::Test {
    ButtonPressTintTest() {
        GameObject& object = scene.CreateObject("ButtonPlay");
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetSizeDelta({300.0f, 120.0f});
        face = &object.AddComponent<Image>();
        face->SetColor(kFace);
        GameObject& caption = scene.CreateObject("Caption", &object);
        caption.AddComponent<RectTransform>().SetSizeDelta({300.0f, 120.0f});
        caption.AddComponent<Label>().SetText("Play");
        tint = &object.AddComponent<ButtonPressTint>();
        object.AddComponent<Button>();
        scene.Tick(1.0f / 60.0f);
    }
    // Half of 810 × 1440, which is canvas point (0, 0), where the caption also lies over the face.
    static constexpr glm::vec2 kMiddle{405.0f, 720.0f};

    Scene scene;
    UiInput& ui = scene.GetService<UiInput>();
    Image* face = nullptr;
    ButtonPressTint* tint = nullptr;
};

}  // namespace

TEST_F(ButtonPressTintTest, TheFaceDarkensWhileAFingerHoldsItAndTakesItsColourBack) {
    ui.HandleFingerDown({0, kMiddle});
    scene.Tick(1.0f / 60.0f);
    EXPECT_TRUE(tint->IsPressed());
    EXPECT_FLOAT_EQ(face->color().g, kFace.g * ButtonPressTint::kPressedShade);
    EXPECT_FLOAT_EQ(face->color().a, kFace.a);
    ui.HandleFingerUp({0, kMiddle, false});
    scene.Tick(1.0f / 60.0f);
    EXPECT_FALSE(tint->IsPressed());
    // Compared exactly: the very colour set before the press has to come back, with no rounding
    // left from the shade.
    EXPECT_EQ(face->color(), kFace);
}

TEST_F(ButtonPressTintTest, AFingerElsewhereLeavesTheButtonAsItIs) {
    // The 300 × 120 face spans pixels 255 to 555 across and 660 to 780 up, so (40, 40) misses it.
    ui.HandleFingerDown({0, {40.0f, 40.0f}});
    scene.Tick(1.0f / 60.0f);
    EXPECT_FALSE(tint->IsPressed());
    EXPECT_EQ(face->color(), kFace);
}
