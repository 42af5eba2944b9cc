#include "platform/ui/ButtonPress.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"

#include <gtest/gtest.h>

using namespace KorvEngine;

namespace {

// A 200 × 100 button in the middle of an 810 × 1440 screen (pixels = canvas + (405, 720)).
struct ButtonPressTest : ::testing::Test {
    ButtonPressTest() {
        GameObject& object = scene.CreateObject("ButtonPlay");
        object.AddComponent<RectTransform>().SetSizeDelta({200.0f, 100.0f});
        object.AddComponent<Image>();
        object.AddComponent<Button>();
        press = &object.AddComponent<ButtonPress>();
        button = &object;
        scene.Tick(1.0f / 60.0f);
    }
    Scene scene;
    UiInput& ui = scene.GetService<UiInput>();
    GameObject* button = nullptr;
    ButtonPress* press = nullptr;
};

TEST_F(ButtonPressTest, ShrinksWhileHeldAndSpringsBackWhenLifted) {
    const glm::vec2 centre{405.0f, 720.0f};
    ui.HandleFingerDown({0, centre});
    scene.Tick(1.0f / 60.0f);
    EXPECT_TRUE(press->pressed());
    EXPECT_FLOAT_EQ(button->transform().localScale().x, press->pressedScale);
    ui.HandleFingerUp({0, centre, false});
    scene.Tick(1.0f / 60.0f);
    EXPECT_FALSE(press->pressed());
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
}

TEST_F(ButtonPressTest, AFingerElsewhereLeavesItAlone) {
    ui.HandleFingerDown({0, {10.0f, 10.0f}});
    scene.Tick(1.0f / 60.0f);
    EXPECT_FALSE(press->pressed());
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
}

}  // namespace
