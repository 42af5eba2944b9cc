/*
 * Tests whether balls, given by centre and radius, touch what a camera sees. The volume is made
 * from a combined projection and view matrix, the camera's place and an optional farthest
 * distance. The first test tries the sides, the near plane and the far plane; the second tries the
 * farthest distance, which cuts off sooner than the far plane.
 */
#include "platform/render/ViewVolume.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

using namespace KorvEngine;

namespace {

// A camera at the origin looking down +z (the game's forward), 60° high, square picture, seeing
// from 0.5 to 100 units, with the matrices the GL renderer makes for the game's cameras.
ViewVolume Looking(float farthest = 0.0f) {
    const glm::mat4 projection = glm::perspectiveRH_NO(glm::radians(60.0f), 1.0f, 0.5f, 100.0f);
    // The right-handed projection looks down -z, so the view flips z to make +z the way forward.
    const glm::mat4 view = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    return ViewVolume(projection * view, glm::vec3(0.0f), farthest);
}

struct Case {
    const char* what;
    glm::vec3 centre;
    float radius;
    bool seen;
};

}  // namespace

TEST(ViewVolumeTest, SeesWhatLiesInOrAcrossTheViewAndNothingWhollyOutside) {
    const ViewVolume volume = Looking();
    // At 10 units ahead the right edge is at 10 * tan 30° = 5.77. A ball at 6.2 with radius 1
    // crosses it, though its centre is outside. The ball at z = -1 with radius 2 reaches z = 1,
    // past the near plane at 0.5.
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, 0.5f, true},
        {"behind the camera", {0, 0, -10}, 0.5f, false},
        {"behind, but big enough to reach into the view", {0, 0, -1}, 2.0f, true},
        {"far off to the right", {30, 0, 10}, 1.0f, false},
        {"just past the right edge, its ball across it", {6.2f, 0, 10}, 1.0f, true},
        {"high above", {0, 40, 10}, 1.0f, false},
        {"past the far plane", {0, 0, 150}, 1.0f, false},
        {"before the near plane, wholly", {0, 0, 0.2f}, 0.1f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(volume.Sees(c.centre, c.radius), c.seen) << c.what;
}

TEST(ViewVolumeTest, AFarthestDistanceLeavesOutWhatLiesWhollyBeyondIt) {
    const ViewVolume volume = Looking(40.0f);
    EXPECT_TRUE(volume.Sees({0, 0, 39}, 0.5f));
    // The nearest point of this ball is at 41 - 2 = 39, inside 40; for the ball at 45 it is at 43,
    // beyond it.
    EXPECT_TRUE(volume.Sees({0, 0, 41}, 2.0f)) << "its ball reaches back inside";
    EXPECT_FALSE(volume.Sees({0, 0, 45}, 2.0f));
    EXPECT_TRUE(Looking(0.0f).Sees({0, 0, 45}, 2.0f)) << "no farthest distance: only the far plane";
}
