/*
 * Checks that DisableAll switches off the markers in the controller's list, copes with one already
 * inactive or destroyed, and leaves the list itself unchanged.
 */
#include "opponents/WarningController.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

using namespace KorvProject;

TEST(WarningControllerTest, DisableAllHidesEveryMarkerHandedOutAndSkipsDestroyedOnes) {
    KorvEngine::Scene scene;
    auto& warnings = scene.CreateObject("Warnings").AddComponent<WarningController>();
    KorvEngine::GameObject& shown = scene.CreateObject("Marker1");
    KorvEngine::GameObject& hidden = scene.CreateObject("Marker2");
    KorvEngine::GameObject& gone = scene.CreateObject("Marker3");
    hidden.SetActive(false);
    warnings.warningObjectSpawned = {&shown, &hidden, &gone};
    // The flush completes the destruction, so the third entry refers to a marker that no longer
    // exists when DisableAll runs.
    scene.Destroy(gone);
    scene.FlushDestroyed();

    warnings.DisableAll();
    EXPECT_FALSE(shown.activeSelf());
    EXPECT_FALSE(hidden.activeSelf());
    EXPECT_EQ(warnings.warningObjectSpawned.size(), 3u);  // markers stay with their defenders
}
