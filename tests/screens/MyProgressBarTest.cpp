/*
 * Puts the progress bar into a real scene, with plain objects as its two parts, and checks what a
 * set value does to them. The value is first limited to the range 0 to 1. The limited value then
 * becomes the fore's x scale and the thumb's x position, so both parts agree with what the bar
 * reports.
 */
#include "screens/MyProgressBar.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using KorvProject::MyProgressBar;

namespace {

struct BarCase {
    float set;
    float stored;
};

TEST(MyProgressBarTest, TheValueIsClampedAndMovesTheForeAndTheThumb) {
    // NaN needs its own case because its ordered comparisons are all false, so a simple clamp may
    // let it through.
    const std::vector<BarCase> cases = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.4f, 0.4f}, {NAN, 0.0f}};
    KorvEngine::Scene scene;
    KorvEngine::GameObject& object = scene.CreateObject("Bar");
    auto& bar = object.AddComponent<MyProgressBar>();
    KorvEngine::GameObject& fore = scene.CreateObject("Fore", &object);
    KorvEngine::GameObject& thumb = scene.CreateObject("Thumb", &object);
    bar.fore = &fore;
    bar.thumb = &thumb;
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.set);
        bar.SetValue(c.set);
        EXPECT_FLOAT_EQ(bar.value(), c.stored);
        EXPECT_EQ(fore.transform().localScale(), glm::vec3(c.stored, 1.0f, 1.0f));
        EXPECT_EQ(thumb.transform().localPosition(), glm::vec3(c.stored, 0.0f, 0.0f));
    }
}

TEST(MyProgressBarTest, ABarWithoutAThumbStillFills) {
    KorvEngine::Scene scene;
    KorvEngine::GameObject& object = scene.CreateObject("Bar");
    auto& bar = object.AddComponent<MyProgressBar>();
    KorvEngine::GameObject& fore = scene.CreateObject("Fore", &object);
    bar.fore = &fore;
    bar.SetValue(0.25f);
    EXPECT_EQ(fore.transform().localScale(), glm::vec3(0.25f, 1.0f, 1.0f));
}

}  // namespace
