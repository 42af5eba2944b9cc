/*
 * Checks the camera's mapping between world points, screen pixels and rays, and the rules for its
 * settings and for finding the main camera. The geometry tests share a list of placements and
 * compare independent routes to one answer: a point to its pixel and back, or the camera's pixel
 * against one worked out from its matrices. Screen points carry their depth along the view
 * direction in z, which is what makes the way back to the world possible. The last test chains the
 * scene's camera with the canvas's camera on screens of several shapes.
 */
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace KorvEngine;

namespace {

// The tolerance is absolute and applies to each component by itself, so callers scale it when
// coordinates are large.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectNear(const glm::vec2& actual, const glm::vec2& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// How far a point lies from the line of a ray.
float DistanceFromRayLine(const Ray& ray, const glm::vec3& point) {
    // Taking away the part of toPoint that runs along the ray leaves the perpendicular offset.
    // This needs a direction of length 1, and it measures to the endless line, so a point behind
    // the origin can also give 0.
    const glm::vec3 toPoint = point - ray.origin;
    return glm::length(toPoint - ray.direction * glm::dot(toPoint, ray.direction));
}

// Where a camera stands and what it shows.
struct Placement {
    std::string label;
    glm::vec3 position;
    glm::vec3 eulerDegrees;
    float fieldOfView;
    Device::Rect pixelRect;
};

// The mix matters: the first three share the shape 9:16, the others are 4:3 and 16:9, and only the
// fourth has a corner away from (0, 0), which shows up a forgotten x or y offset.
const std::vector<Placement> kPlacements = {
    {"behind the runner, whole headless screen", {0, 4, -6}, {15, 0, 0}, 60, {0, 0, 810, 1440}},
    {"turned to the right, wide view", {2.25f, 3, 40}, {10, 90, 0}, 90, {0, 0, 1080, 1920}},
    {"looking back and down, rolled", {-5, 12, 100}, {45, 200, 12}, 40, {0, 0, 405, 720}},
    {"narrow view in a lower-right window", {1, 1, 1}, {-20, -35, 0}, 25, {600, 100, 400, 300}},
    {"straight down on a wide screen", {0, 30, 0}, {90, 0, 0}, 70, {0, 0, 1920, 1080}},
};

// The order of the members matters, as holder is made from scene and camera from holder.
// GoogleTest builds a new fixture for each test, so settings do not leak between them.
struct CameraTest : ::testing::Test {
    Scene scene;
    GameObject& holder = scene.CreateObject("View");
    Camera& camera = holder.AddComponent<Camera>();

    // Leaves the clip planes alone, so a test can set them once before it loops over the
    // placements.
    void Place(const Placement& placement) {
        holder.transform().SetPosition(placement.position);
        holder.transform().SetLocalEulerAngles(placement.eulerDegrees);
        camera.SetFieldOfView(placement.fieldOfView);
        camera.SetPixelRect(placement.pixelRect);
    }
};

}  // namespace

TEST_F(CameraTest, APointsPixelCastsARayBackThroughThePoint) {
    // Points given in the camera's own space (right, up, forward) so that each one is in front.
    const std::vector<glm::vec3> inView = {{0, 0, 5}, {1.5f, -0.7f, 3}, {-20, 11, 60}, {0.2f, 0.1f, 0.5f},
                                           {300, -250, 900}};
    for (const Placement& placement : kPlacements) {
        SCOPED_TRACE(placement.label);
        Place(placement);
        for (const glm::vec3& local : inView) {
            // Turning the local offset by the holder's rotation and adding its position gives a
            // world point whose depth is known beforehand: local.z.
            const glm::vec3 world = holder.transform().position() + holder.transform().rotation() * local;
            const glm::vec3 screen = camera.WorldToScreenPoint(world);
            // Depth is measured along forward, not as a straight distance: {-20, 11, 60} must give
            // 60, though it lies about 64.2 away.
            EXPECT_NEAR(screen.z, local.z, 1e-3f * local.z);

            const Ray ray = camera.ScreenPointToRay(screen);
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
            // The distance check below accepts points on either side of the origin, so this one
            // makes sure the ray points towards the point.
            EXPECT_GT(glm::dot(world - ray.origin, ray.direction), 0.0f);
            // Float rounding grows with the size of the coordinates involved.
            const float tolerance = 1e-5f * (1.0f + glm::length(local) + glm::length(placement.position));
            EXPECT_LT(DistanceFromRayLine(ray, world), tolerance);
            // The z of screen supplies the depth, so this is the full round trip and not just a
            // point somewhere on the ray.
            ExpectNear(camera.ScreenToWorldPoint(screen), world, tolerance);
        }
    }
}

TEST_F(CameraTest, PointsBehindTheCameraHaveANegativeDepth) {
    for (const Placement& placement : kPlacements) {
        SCOPED_TRACE(placement.label);
        Place(placement);
        const Transform& view = holder.transform();
        for (float distance : {0.5f, 4.0f, 250.0f}) {
            // The shift to the right keeps the point off the axis without changing its depth, so a
            // distance of 4 must still give -4.
            const glm::vec3 behind = view.position() - view.forward() * distance + view.right() * 2.0f;
            EXPECT_NEAR(camera.WorldToScreenPoint(behind).z, -distance, 1e-4f * distance);
            const glm::vec3 ahead = view.position() + view.forward() * distance - view.up() * 3.0f;
            EXPECT_NEAR(camera.WorldToScreenPoint(ahead).z, distance, 1e-4f * distance);
        }
    }
}

TEST_F(CameraTest, TheCentrePixelsRayIsTheCamerasForward) {
    // Set to a known value so that the ray's origin can be told apart from the camera's position.
    camera.SetNearClipPlane(0.5f);
    for (const Placement& placement : kPlacements) {
        SCOPED_TRACE(placement.label);
        Place(placement);
        const Device::Rect rect = camera.pixelRect();
        // The corner has to be added: the window at (600, 100) of 400 × 300 has its centre at
        // (800, 250).
        const Ray ray = camera.ScreenPointToRay(glm::vec2(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f));
        ExpectNear(ray.direction, holder.transform().forward(), 1e-5f);
        // The ray starts where the picture starts.
        ExpectNear(ray.origin, holder.transform().position() + holder.transform().forward() * 0.5f, 1e-4f);
    }
}

TEST_F(CameraTest, TheFieldOfViewSetsHowFarPointsSpreadFromTheCentre) {
    // Headless screen 810 × 1440, camera at the origin looking along the run (+z).
    struct SpreadCase {
        float fieldOfView;
        glm::vec3 world;
        glm::vec2 pixel;
    };
    // About 53.13°. A point 5 up and 10 away has the slope 0.5, which is exactly the top edge of
    // this view.
    const float narrowView = glm::degrees(2.0f * std::atan(0.5f));  // tan(fov / 2) = 0.5
    // Pixels come from 720 * (offset / depth) / tan(fov / 2), added to the centre (405, 720). For
    // {0, 5, 10} at 90° that is 720 + 360 = 1080. The sideways offset uses the same 720: 5.625 /
    // 10 * 720 = 405, which reaches the right edge at 810. Rows count upwards from the bottom.
    const std::vector<SpreadCase> cases = {
        {90, {0, 10, 10}, {405, 1440}},               // at the top edge of a 90° view: the top row
        {90, {0, 5, 10}, {405, 1080}},                // half-way up
        {90, {0, -10, 10}, {405, 0}},                 // the bottom row
        {narrowView, {0, 5, 10}, {405, 1440}}, // a narrower view brings the same row to the top
        {narrowView, {0, 2.5f, 10}, {405, 1080}},
        {90, {5.625f, 0, 10}, {810, 720}},            // right edge: 10 × tan 45° × 810 / 1440
        {90, {-2.8125f, 0, 10}, {202.5f, 720}},       // the world's left is the picture's left
        {60, {0, 0, 10}, {405, 720}},                 // straight ahead: the centre
    };
    for (const SpreadCase& spread : cases) {
        SCOPED_TRACE(std::to_string(spread.fieldOfView) + " degrees");
        camera.SetFieldOfView(spread.fieldOfView);
        ExpectNear(glm::vec2(camera.WorldToScreenPoint(spread.world)), spread.pixel, 1e-2f);
    }
}

TEST_F(CameraTest, TheRenderersMatricesShowPointsWhereTheCameraSaysTheyAre) {
    // The planes match the nearest and farthest of the local points below, 0.5 and 200, so those
    // two test the very ends of the depth range.
    camera.SetClipPlanes(0.5f, 200.0f);
    for (const Placement& placement : kPlacements) {
        SCOPED_TRACE(placement.label);
        Place(placement);
        // Matrices apply from right to left: the world goes into the camera's space first and is
        // then projected.
        const glm::mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
        const Device::Rect rect = camera.pixelRect();
        const Transform& view = holder.transform();
        const std::vector<glm::vec3> local = {{0, 0, 0.5f}, {1, -2, 7}, {-30, 20, 150}, {0, 0, 200}};
        for (const glm::vec3& offset : local) {
            const glm::vec3 world = view.position() + view.rotation() * offset;
            const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
            // Dividing by w makes far things smaller and brings what is in view into -1 to 1.
            const glm::vec3 deviceCoordinates = glm::vec3(clip) / clip.w;
            // Moves -1..1 to 0..1 and then onto the rectangle. In the window that starts at x =
            // 600 and is 400 wide, 0 becomes 600 + 0.5 * 400 = 800.
            const glm::vec2 pixel = glm::vec2(rect.x, rect.y) +
                                    (glm::vec2(deviceCoordinates) * 0.5f + 0.5f) * glm::vec2(rect.width, rect.height);
            // A twentieth of a pixel: the float rounding of points near the camera of a far rig.
            ExpectNear(pixel, glm::vec2(camera.WorldToScreenPoint(world)), 0.05f);
            // The slack is needed because points lying exactly on a clip plane may round to just
            // outside the range.
            EXPECT_GE(deviceCoordinates.z, -1.0f - 1e-4f);
            EXPECT_LE(deviceCoordinates.z, 1.0f + 1e-4f);
        }
        // The near plane is the front of the depth range, the far plane its back.
        const glm::vec4 nearClip = viewProjection * glm::vec4(view.position() + view.forward() * 0.5f, 1.0f);
        const glm::vec4 farClip = viewProjection * glm::vec4(view.position() + view.forward() * 200.0f, 1.0f);
        EXPECT_NEAR(nearClip.z / nearClip.w, -1.0f, 1e-4f);
        EXPECT_NEAR(farClip.z / farClip.w, 1.0f, 1e-3f);
    }
}

TEST_F(CameraTest, ThePictureFollowsTheScreenUnlessGivenARectangle) {
    // Before a device is given, the picture has the headless size.
    EXPECT_EQ(camera.pixelRect(), (Device::Rect{0, 0, 810, 1440}));

    Device device;
    device.SetScreenSize(1080, 1920);
    camera.UseDevice(device);
    EXPECT_EQ(camera.pixelRect(), (Device::Rect{0, 0, 1080, 1920}));
    // Resized after UseDevice and without telling the camera, so its rectangle must follow the
    // device's present size.
    device.SetScreenSize(1920, 1080);
    EXPECT_EQ(camera.pixelRect(), (Device::Rect{0, 0, 1920, 1080}));
    EXPECT_NEAR(camera.aspect(), 1920.0f / 1080.0f, 1e-6f);

    camera.SetPixelRect({100, 50, 400, 200});
    EXPECT_EQ(camera.pixelRect(), (Device::Rect{100, 50, 400, 200}));
    EXPECT_NEAR(camera.aspect(), 2.0f, 1e-6f);
    // A point straight ahead lands in the middle of the rectangle: 100 + 400 / 2 = 300 and 50 +
    // 200 / 2 = 150.
    ExpectNear(glm::vec2(camera.WorldToScreenPoint({0, 0, 10})), {300, 150}, 1e-3f);

    camera.UseWholeScreen();
    EXPECT_EQ(camera.pixelRect(), (Device::Rect{0, 0, 1920, 1080}));
}

TEST_F(CameraTest, RefusesSettingsThatShowNothingAndKeepsItsOwn) {
    // These three settings are valid and must survive everything refused below. The capture starts
    // after them, so it counts only what follows.
    camera.SetFieldOfView(50);
    camera.SetClipPlanes(0.5f, 300);
    camera.SetPixelRect({0, 0, 400, 800});
    LogCapture log;
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    for (float degrees : {0.0f, -10.0f, 180.0f, 400.0f, notANumber}) camera.SetFieldOfView(degrees);
    camera.SetNearClipPlane(0);
    camera.SetNearClipPlane(-1);
    // Equal to the far plane, which would leave no depth to show; the near plane has to stay below
    // it.
    camera.SetNearClipPlane(300);
    // Refused because it lies in front of the near plane at 0.5.
    camera.SetFarClipPlane(0.2f);
    camera.SetClipPlanes(5, 5);
    camera.SetClipPlanes(1, std::numeric_limits<float>::infinity());
    camera.SetPixelRect({0, 0, 0, 800});
    camera.SetPixelRect({0, 0, 400, -1});

    // Five angles, three near planes, one far plane, two pairs of planes and two rectangles make
    // 13, one warning each.
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "Camera 'View' refuses"), 13);
    EXPECT_FLOAT_EQ(camera.fieldOfView(), 50);
    EXPECT_FLOAT_EQ(camera.nearClipPlane(), 0.5f);
    EXPECT_FLOAT_EQ(camera.farClipPlane(), 300);
    EXPECT_EQ(camera.pixelRect(), (Device::Rect{0, 0, 400, 800}));

    // The far plane has to move first: a near plane of 800 would be refused while the far one is
    // still at 300.
    camera.SetFarClipPlane(1000);
    camera.SetNearClipPlane(800);
    EXPECT_FLOAT_EQ(camera.nearClipPlane(), 800);
    EXPECT_FLOAT_EQ(camera.farClipPlane(), 1000);
}

TEST_F(CameraTest, APointInTheCamerasOwnPlaneLandsFarOutsideThePicture) {
    // This point has depth 0, where a plain perspective division would give infinity. The result
    // must stay finite, lie far to the right and still report a depth of 0.
    const glm::vec3 screen = camera.WorldToScreenPoint({1, 0, 0});
    EXPECT_TRUE(std::isfinite(screen.x));
    EXPECT_GT(screen.x, 1e5f);
    EXPECT_FLOAT_EQ(screen.z, 0.0f);
}

TEST(CameraMainTest, FindsTheFirstEnabledCameraOnAnActiveTaggedObject) {
    Scene scene;
    // Camera::main() without an argument looks in the current scene, so this has to come before
    // the checks.
    scene.MakeCurrent();
    scene.CreateObject("Untagged view").AddComponent<Camera>();
    GameObject& hidden = scene.CreateObject("Hidden view");
    hidden.SetTag("MainCamera");
    hidden.AddComponent<Camera>();
    hidden.SetActive(false);
    GameObject& switchedOff = scene.CreateObject("Switched-off view");
    switchedOff.SetTag("MainCamera");
    switchedOff.AddComponent<Camera>().SetEnabled(false);
    GameObject& folded = scene.CreateObject("Folded rig");
    // This object and its camera are both switched on; only the inactive parent rules it out.
    GameObject& inFoldedRig = scene.CreateObject("View in folded rig", &folded);
    inFoldedRig.SetTag("MainCamera");
    inFoldedRig.AddComponent<Camera>();
    folded.SetActive(false);
    // Each of the four cameras fails one condition: no tag, an inactive object, a disabled camera,
    // an inactive parent.
    EXPECT_EQ(Camera::main(), nullptr);

    GameObject& match = scene.CreateObject("Match view");
    match.SetTag("MainCamera");
    Camera& matchCamera = match.AddComponent<Camera>();
    GameObject& second = scene.CreateObject("Second view");
    second.SetTag("MainCamera");
    Camera& secondCamera = second.AddComponent<Camera>();
    // Two cameras now qualify, and the one created first wins.
    EXPECT_EQ(Camera::main(), &matchCamera);
    EXPECT_EQ(Camera::main(scene), &matchCamera);

    match.SetActive(false);
    EXPECT_EQ(Camera::main(), &secondCamera);
    folded.SetActive(true);
    // Unfolding the rig brings back a camera older than both others, so it takes over at once; the
    // answer is not held from the call before.
    EXPECT_EQ(Camera::main(), inFoldedRig.GetComponent<Camera>());
    scene.Destroy(inFoldedRig);
    // Carries out the pending destruction, so the next search no longer meets the destroyed
    // object.
    scene.FlushDestroyed();
    EXPECT_EQ(Camera::main(), &secondCamera);
}

TEST(CameraMainTest, LooksOnlyInTheCurrentScene) {
    Scene first;
    Scene other;
    // The tagged camera is put in first while other is current, so finding it here would mean the
    // search had left the current scene.
    other.MakeCurrent();
    GameObject& view = first.CreateObject("Match view");
    view.SetTag("MainCamera");
    Camera& camera = view.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    first.MakeCurrent();
    EXPECT_EQ(Camera::main(), &camera);
}

TEST(CameraAndUiCameraTest, AWorldPointLandsOnTheCanvasWhereTheCameraShowsIt) {
    // A marker over a thing of the 3-D scene: world → screen with the match camera, then
    // screen → canvas units with the interface's camera, on screens of several shapes.
    struct ScreenCase {
        int width;
        int height;
        glm::vec2 topEdgeOnCanvas;  // where a point at the top edge of a 90° view lands
    };
    // At 1080 × 1920 the top edge is 960 pixels above the centre but 720 canvas units, so a unit
    // covers 4/3 pixels. At 810 × 1800 a unit is one pixel and the top edge lies at 900.
    const std::vector<ScreenCase> screens = {
        {810, 1440, {0, 720}},
        {1080, 1920, {0, 720}},
        {1440, 1440, {0, 720}},   // bars left and right: the canvas spans the full height
        {810, 1800, {0, 900}},    // bars above and below: the picture's top is above the canvas
    };
    Device device;
    Scene scene;
    Canvas& canvas = scene.GetService<Canvas>();
    // Canvas and camera share one device, so a single SetScreenSize in the loop changes both.
    canvas.UseDevice(device);
    Camera& camera = scene.CreateObject("Match view").AddComponent<Camera>();
    camera.UseDevice(device);
    camera.SetFieldOfView(90);
    for (const ScreenCase& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        device.SetScreenSize(screen.width, screen.height);
        // At 90° a point as high as it is far away lies exactly on the top edge.
        const glm::vec3 onScreen = camera.WorldToScreenPoint({0, 10, 10});
        const glm::vec3 onCanvas = canvas.camera().ScreenToWorldPoint(onScreen);
        ExpectNear(glm::vec2(onCanvas), screen.topEdgeOnCanvas, 1e-2f);
        // The depth of 25 goes through both conversions unchanged and comes out as the canvas
        // point's z.
        const glm::vec3 centre = canvas.camera().ScreenToWorldPoint(camera.WorldToScreenPoint({0, 0, 25}));
        ExpectNear(centre, {0, 0, 25}, 1e-3f);
    }
}
