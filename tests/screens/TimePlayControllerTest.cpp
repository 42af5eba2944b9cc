/*
 * Checks the clock's two halves: the static split of seconds into text and parts, and a virtual
 * clock that scales real time before writing it to three labels. The second test calls Init and
 * then SetMin directly, so no scene frames are needed.
 */
#include "screens/TimePlayController.h"

#include "platform/render/TextLabel3D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

using namespace KorvProject;

namespace {

struct ClockCase {
    int32_t seconds;
    const char* text;
    const char* h;
    const char* m;
    const char* s;
};

class TimeToStringTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(TimeToStringTest, ShowsHoursOnlyFromAnHour) {
    // New strings for each case, so an hour part from another row cannot leak in.
    std::string h, m, s;
    EXPECT_EQ(TimePlayController::TimeToString(GetParam().seconds, h, m, s), GetParam().text);
    EXPECT_EQ(h, GetParam().h);
    EXPECT_EQ(m, GetParam().m);
    EXPECT_EQ(s, GetParam().s);
}

// 3725 is 1 * 3600 + 2 * 60 + 5, giving 01:02:05. 3599 is the last value without an hour part, so
// h stays empty there.
INSTANTIATE_TEST_SUITE_P(Table, TimeToStringTest,
                         ::testing::Values(ClockCase{3725, "01:02:05", "01", "02", "05"},
                                           ClockCase{125, "02:05", "", "02", "05"},
                                           ClockCase{0, "00:00", "", "00", "00"},
                                           ClockCase{3599, "59:59", "", "59", "59"},
                                           ClockCase{36000, "10:00:00", "10", "00", "00"}));

TEST(TimePlayControllerTest, AVirtualClockScalesTheRealTimeOntoItsUnits) {
    KorvEngine::Scene scene;
    KorvEngine::GameObject& object = scene.CreateObject("Clock");
    auto& clock = object.AddComponent<TimePlayController>();
    clock.lblHour = &scene.CreateObject("Hour", &object).AddComponent<KorvEngine::TextLabel3D>();
    clock.lblMin = &scene.CreateObject("Min", &object).AddComponent<KorvEngine::TextLabel3D>();
    clock.lblSec = &scene.CreateObject("Sec", &object).AddComponent<KorvEngine::TextLabel3D>();
    clock.isVirtual = true;
    // The whole real span of 60 stands for 5400 units, so 30 gives 5400 * 30 / 60 = 2700. That is
    // below 3600, which leaves the hour label empty.
    clock.fixTime = 5400;
    clock.Init(60.0f);
    clock.SetMin(30.0f);  // half of the real minute: 2700 units, 45:00
    EXPECT_FLOAT_EQ(clock.currentTime, 2700.0f);
    EXPECT_EQ(clock.lblHour->text(), "");
    EXPECT_EQ(clock.lblMin->text(), "45");
    EXPECT_EQ(clock.lblSec->text(), "00");
}

}  // namespace
