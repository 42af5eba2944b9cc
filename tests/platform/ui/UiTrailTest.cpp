/*
 * These tests drive a trail component with scene ticks and read back its pool of dots. The fixture
 * moves a rect under a panel; a tick then lays a dot wherever the rect has come to a new place and
 * ages the ones already laid. The look has to be set before the first tick, since that tick makes
 * the dots and fixes their number.
 */
#include "platform/ui/UiTrail.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <vector>

using namespace KorvEngine;

namespace {

constexpr float kFrame = 0.05f;

// A trail on a rect under a panel, moved as a finger would move it, one point a frame.
struct UiTrailTest : ::testing::Test {
    Scene scene;
    // The members below depend on their order: the scene must exist before MakePanel uses it, and
    // the panel before the stroke that hangs under it.
    GameObject& panel = MakePanel();
    GameObject& stroke = scene.CreateObject("Stroke", &panel);
    RectTransform& rect = stroke.AddComponent<RectTransform>();
    UiTrail& trail = stroke.AddComponent<UiTrail>();

    GameObject& MakePanel() {
        GameObject& object = scene.CreateObject("Panel");
        object.AddComponent<RectTransform>().SetSizeDelta({810.0f, 1440.0f});
        return object;
    }
    void MoveTo(glm::vec2 point) {
        rect.SetAnchoredPosition(point);
        scene.Tick(kFrame);
    }
    // The shown dots' positions, in the order they were made.
    std::vector<glm::vec2> Shown() const {
        std::vector<glm::vec2> points;
        for (const Ref<Image>& dot : trail.dots()) {
            // Hidden dots stay in the pool, so only the active flag tells which ones count. The
            // result follows pool order, which stops being age order once dots are reused.
            if (dot->gameObject().activeSelf()) points.emplace_back(dot->transform().position());
        }
        return points;
    }
};

}  // namespace

TEST_F(UiTrailTest, EachNewPlaceOfTheObjectLeavesADotThatFadesAway) {
    UiTrail::Look look;
    look.dotCount = 8;
    trail.SetLook(look);
    trail.SetTrailTime(0.18f);
    scene.Tick(kFrame);  // where it stands at first leaves nothing
    EXPECT_EQ(trail.dots().size(), 8u);
    EXPECT_EQ(trail.visibleDots(), 0);

    MoveTo({10, 20});
    MoveTo({30, 60});
    MoveTo({30, 60});  // standing still leaves no new dot
    EXPECT_EQ(Shown(), (std::vector<glm::vec2>{{10, 20}, {30, 60}}));
    // The dots sit beside the stroke, not on it: they stay where they were laid.
    EXPECT_EQ(trail.dots().front()->transform().parent(), &panel.transform());
    // By now the first dot is two frames old (0.10 s) and the second one frame (0.05 s), so with a
    // 0.18 s trail the first must be fainter and smaller.
    const float older = trail.dots()[0]->alpha();
    const float newer = trail.dots()[1]->alpha();
    EXPECT_LT(older, newer);
    EXPECT_LT(newer, 1.0f);
    EXPECT_LT(trail.dots()[0]->transform().localScale().x, trail.dots()[1]->transform().localScale().x);

    // Two more frames bring the first dot to 0.20 s, past the 0.18 s limit, while the second is at
    // 0.15 s. The third frame takes that one to 0.20 s as well.
    scene.Tick(kFrame);
    scene.Tick(kFrame);
    EXPECT_EQ(Shown(), (std::vector<glm::vec2>{{30, 60}}));
    scene.Tick(kFrame);
    EXPECT_EQ(trail.visibleDots(), 0);
}

TEST_F(UiTrailTest, ALongStrokeReusesTheOldestDotsAndAClearHidesThemAll) {
    UiTrail::Look look;
    look.dotCount = 3;
    trail.SetLook(look);
    // Ten seconds is far longer than the test runs, so dots vanish here only through reuse or
    // Clear, not through age.
    trail.SetTrailTime(10.0f);
    scene.Tick(kFrame);
    for (int i = 1; i <= 5; ++i) MoveTo({10.0f * i, 0.0f});
    EXPECT_EQ(trail.dots().size(), 3u);
    // Three slots first take 10, 20 and 30; then 40 overwrites slot 0 and 50 slot 1, which leaves
    // 40, 50, 30 in pool order.
    EXPECT_EQ(Shown(), (std::vector<glm::vec2>{{40, 0}, {50, 0}, {30, 0}}));

    trail.Clear();
    EXPECT_EQ(trail.visibleDots(), 0);
    // The first move after a clear leaves a dot at once, with no settling tick as at the start.
    MoveTo({60, 0});
    EXPECT_EQ(Shown(), (std::vector<glm::vec2>{{60, 0}}));
}

TEST_F(UiTrailTest, ALookOrTimeItCannotUseIsRefused) {
    Log::SetConsoleEnabled(false);
    UiTrail::Look none;
    none.dotCount = 0;
    trail.SetLook(none);
    UiTrail::Look flat;
    flat.dotSize = 0.0f;
    trail.SetLook(flat);
    trail.SetTrailTime(0.0f);
    trail.SetTrailTime(-1.0f);
    // A refused look leaves the previous one whole, which here is still the default.
    EXPECT_EQ(trail.look().dotCount, UiTrail::Look{}.dotCount);
    EXPECT_EQ(trail.look().dotSize, UiTrail::Look{}.dotSize);
    EXPECT_GT(trail.trailTime(), 0.0f);

    scene.Tick(kFrame);  // the dots are made
    UiTrail::Look later;
    later.dotCount = 2;
    // This look would be valid before the first tick; it is refused because the pool already has
    // its size.
    trail.SetLook(later);
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(trail.look().dotCount, UiTrail::Look{}.dotCount);
    EXPECT_EQ(trail.dots().size(), static_cast<size_t>(UiTrail::Look{}.dotCount));
}
