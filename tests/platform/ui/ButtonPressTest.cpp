#include "platform/ui/ButtonPress.h"

#include "platform/device/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"

#include <gtest/gtest.h>

using namespace KorvEngine;


namespace {

// One button in the middle of the canvas with a caption, and a finger to press it with.
struct PressScene {
    PressScene() {
        scene.GetService<Canvas>().UseDevice(device);
        GameObject& object = scene.CreateObject("ButtonPlay");
        object.AddComponent<RectTransform>().SetSizeDelta({300, 100});
        object.AddComponent<Image>().SetColor({0.2f, 0.8f, 0.4f, 1.0f});
        object.AddComponent<Button>();
        press = &object.AddComponent<ButtonPress>();
        GameObject& caption = scene.CreateObject("Caption", &object);
        caption.AddComponent<RectTransform>().SetSizeDelta({300, 100});
        caption.AddComponent<Label>().SetRaycastTarget(true);
        button = &object;
        Tick();
    }
    void Tick() { scene.Tick(1.0f / 60.0f); }
    glm::vec2 Pixel(glm::vec2 canvasPoint) {
        return scene.GetService<Canvas>().camera().CanvasToScreen(canvasPoint);
    }
    Color Face() const { return button->GetComponent<Image>()->color(); }

    Device device;
    Scene scene;
    UiInput& ui = scene.GetService<UiInput>();
    GameObject* button = nullptr;
    ButtonPress* press = nullptr;
};

}  // namespace

// A finger down on the button (on its caption too) sinks it: smaller and darker; lifting the
// finger brings back its size and its own colour.
TEST(ButtonPressTest, AFingerDownSinksTheButtonAndLiftingItBringsItBack) {
    PressScene game;
    const Color own = game.Face();
    game.ui.HandleFingerDown({0, game.Pixel({0, 0})});
    game.Tick();
    EXPECT_TRUE(game.press->pressed());
    EXPECT_FLOAT_EQ(game.button->transform().localScale().x, ButtonPress::kPressedScale);
    EXPECT_NEAR(game.Face().g, own.g * ButtonPress::kPressedShade, 1e-5f);
    game.ui.HandleFingerUp({0, game.Pixel({0, 0}), false});
    game.Tick();
    EXPECT_FALSE(game.press->pressed());
    EXPECT_FLOAT_EQ(game.button->transform().localScale().x, 1.0f);
    EXPECT_EQ(game.Face().g, own.g);
}

// A finger down elsewhere leaves the button as it is.
TEST(ButtonPressTest, AFingerElsewhereLeavesItUp) {
    PressScene game;
    game.ui.HandleFingerDown({0, game.Pixel({0, 500})});
    game.Tick();
    EXPECT_FALSE(game.press->pressed());
    EXPECT_FLOAT_EQ(game.button->transform().localScale().x, 1.0f);
}
