#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiExpectNear.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace KorvEngine;

namespace {

using KorvTest::ExpectNear;

struct UiRectTransformTest : ::testing::Test {
    Scene scene;

    RectTransform& MakeRect(const std::string& name, GameObject* parent = nullptr) {
        return scene.CreateObject(name, parent).AddComponent<RectTransform>();
    }
    // A rect that fills the whole canvas, as the interface's top panel does.
    RectTransform& MakeFullCanvas(const std::string& name) {
        RectTransform& rect = MakeRect(name);
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        return rect;
    }
};

// A 400 × 200 parent whose centre stands at (100, 50) on the canvas: (-100, -50) to (300, 150).
struct LayoutCase {
    std::string name;
    glm::vec2 anchorMin;
    glm::vec2 anchorMax;
    glm::vec2 pivot;
    glm::vec2 anchoredPosition;
    glm::vec2 sizeDelta;
    std::optional<glm::vec2> offsetMin;  // applied after the rest when given
    std::optional<glm::vec2> offsetMax;
    UiRect expected;
};

const std::vector<LayoutCase> kLayouts = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 20}, {}, {}, {75, 40, 50, 20}},
    {"moved from the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-30, 10}, {50, 20}, {}, {}, {45, 50, 50, 20}},
    {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {}, {}, {-100, -50, 400, 200}},
    {"stretched, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {}, {}, {-90, -45, 380, 190}},
    {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {30, 30}, {}, {}, {-90, -45, 30, 30}},
    {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {30, 30}, {}, {}, {260, 115, 30, 30}},
    {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 40}, {}, {}, {-100, -50, 400, 40}},
    {"pivot at the upper left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {40, 20}, {}, {}, {100, 30, 40, 20}},
    {"right half", {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {}, {}, {100, -50, 200, 200}},
    {"offsets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, glm::vec2(10, 20), glm::vec2(-30, -40),
     {-90, -30, 360, 140}},
    {"offsets, pivot in a corner", {0, 0}, {1, 1}, {1, 0}, {5, 5}, {10, 10}, glm::vec2(0, 100), glm::vec2(0, 0),
     {-100, 50, 400, 100}},
};

}  // namespace

TEST_F(UiRectTransformTest, AnchorsOffsetsAndPivotPlaceTheRectOnItsParent) {
    RectTransform& parent = MakeRect("Parent");
    parent.SetSizeDelta({400, 200});
    parent.SetAnchoredPosition({100, 50});
    ExpectNear(parent.WorldRect(), {-100, -50, 400, 200});

    for (const LayoutCase& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        RectTransform& child = MakeRect(layout.name, &parent.gameObject());
        child.SetAnchors(layout.anchorMin, layout.anchorMax);
        child.SetPivot(layout.pivot);
        child.SetSizeDelta(layout.sizeDelta);
        child.SetAnchoredPosition(layout.anchoredPosition);
        if (layout.offsetMin) child.SetOffsetMin(*layout.offsetMin);
        if (layout.offsetMax) child.SetOffsetMax(*layout.offsetMax);

        ExpectNear(child.WorldRect(), layout.expected);
        ExpectNear(child.size(), layout.expected.size());
        if (layout.offsetMin) ExpectNear(child.offsetMin(), *layout.offsetMin);
        if (layout.offsetMax) ExpectNear(child.offsetMax(), *layout.offsetMax);
        // The Transform carries the pivot's place in the parent's space (the parent's pivot is its origin).
        const glm::vec2 pivotOnCanvas = layout.expected.min() + layout.expected.size() * layout.pivot;
        ExpectNear(glm::vec2(child.transform().position()), pivotOnCanvas);
    }
}

TEST_F(UiRectTransformTest, ARectWithoutParentRectLiesOnTheWholeCanvas) {
    ExpectNear(MakeFullCanvas("Root").WorldRect(), {-405, -720, 810, 1440});
    RectTransform& corner = MakeRect("Corner");
    corner.SetAnchors({1, 0}, {1, 0});
    corner.SetPivot({1, 0});
    corner.SetSizeDelta({80, 60});
    ExpectNear(corner.WorldRect(), {325, -720, 80, 60});
}

// A backdrop fills its panel exactly, or reaches past each edge; a moved rect fills it again.
TEST_F(UiRectTransformTest, FillingTheParentCoversItsRectAndReachesPastItsEdgesWhenAsked) {
    RectTransform& panel = MakeRect("Panel");
    panel.SetSizeDelta({400, 200});
    panel.SetAnchoredPosition({100, 50});
    RectTransform& fill = MakeRect("Fill", &panel.gameObject());
    fill.SetSizeDelta({30, 30});
    fill.SetAnchoredPosition({70, -20});
    fill.FillParent();
    ExpectNear(fill.WorldRect(), {-100, -50, 400, 200});
    RectTransform& beyond = MakeRect("Beyond", &panel.gameObject());
    beyond.FillParent(25.0f);
    ExpectNear(beyond.WorldRect(), {-125, -75, 450, 250});
}

TEST_F(UiRectTransformTest, LiftingTheBottomEdgeOfAPanelCarriesItsBottomAnchoredChildren) {
    RectTransform& root = MakeFullCanvas("RootUiPanel");
    RectTransform& bar = MakeRect("BottomBar", &root.gameObject());
    bar.SetAnchors({0, 0}, {1, 0});
    bar.SetPivot({0.5f, 0});
    bar.SetSizeDelta({0, 80});
    RectTransform& title = MakeRect("Title", &root.gameObject());
    title.SetAnchors({0.5f, 1}, {0.5f, 1});
    title.SetPivot({0.5f, 1});
    title.SetSizeDelta({300, 100});

    root.SetOffsetMin({0, 150});  // the banner's height

    ExpectNear(root.WorldRect(), {-405, -570, 810, 1290});
    ExpectNear(bar.WorldRect(), {-405, -570, 810, 80});
    ExpectNear(bar.anchoredPosition(), {0, 0});
    ExpectNear(title.WorldRect(), {-150, 620, 300, 100});
}

TEST_F(UiRectTransformTest, ScaleActsAroundThePivotAndPassesOnToChildren) {
    RectTransform& panel = MakeRect("Panel");
    panel.SetSizeDelta({200, 100});
    panel.SetPivot({0, 0});
    panel.SetAnchoredPosition({-50, -50});  // pivot at (-50, -50) relative to the canvas centre
    RectTransform& child = MakeRect("Child", &panel.gameObject());
    child.SetAnchors({1, 1}, {1, 1});
    child.SetPivot({1, 1});
    child.SetSizeDelta({20, 10});

    panel.transform().SetLocalScale({2, 0.5f, 1});

    ExpectNear(panel.WorldRect(), {-50, -50, 400, 50});
    ExpectNear(child.WorldRect(), {310, -5, 40, 5});
    ExpectNear(panel.size(), {200, 100});  // its own size is unscaled
}

TEST_F(UiRectTransformTest, ATransformMovedToAWorldPointMovesTheAnchoredPosition) {
    RectTransform& hud = MakeFullCanvas("Hud");
    RectTransform& marker = MakeRect("BallMarker", &hud.gameObject());
    marker.SetSizeDelta({40, 40});

    marker.transform().SetPosition({120, -300, 0});

    ExpectNear(marker.anchoredPosition(), {120, -300});
    ExpectNear(marker.WorldRect(), {100, -320, 40, 40});
    marker.SetAnchoredPosition({0, 10});
    ExpectNear(glm::vec2(marker.transform().position()), {0, 10});
}

TEST_F(UiRectTransformTest, AnInstanceHungUnderAPanelKeepsItsLayoutOnThatPanel) {
    RectTransform& root = MakeRect("RootUiPanel");
    root.SetAnchors({0, 0}, {1, 1});
    root.SetOffsetMin({0, 100});
    root.SetOffsetMax({-10, -20});
    // A screen built at the top of the scene, laid out on the whole canvas, then hung under the
    // panel with its local placement kept.
    RectTransform& screen = MakeFullCanvas("Screen");
    RectTransform& footer = MakeRect("Footer", &screen.gameObject());
    footer.SetAnchors({0, 0}, {1, 0});
    footer.SetPivot({0.5f, 0});
    footer.SetSizeDelta({0, 60});
    ExpectNear(footer.WorldRect(), {-405, -720, 810, 60});

    screen.transform().SetParent(&root.transform(), false);

    ExpectNear(screen.WorldRect(), root.WorldRect());
    ExpectNear(footer.WorldRect(), {-405, -620, 800, 60});
}

TEST_F(UiRectTransformTest, TheCanvasBringsTransformsUpToDateOnceAFrame) {
    RectTransform& root = MakeFullCanvas("Root");
    RectTransform& panel = MakeRect("Panel");
    panel.SetAnchors({0, 1}, {0, 1});
    panel.SetPivot({0, 1});
    panel.SetSizeDelta({100, 100});
    ExpectNear(glm::vec2(panel.transform().position()), {-405, 720});

    root.SetOffsetMax({0, -200});
    panel.transform().SetParent(&root.transform(), false);  // no rect query follows
    scene.Tick(1.0f / 60.0f);

    ExpectNear(glm::vec2(panel.transform().position()), {-405, 520});
}

TEST_F(UiRectTransformTest, ARectWithoutPositiveSizeIsEmptyOnTheCanvas) {
    RectTransform& rect = MakeRect("Collapsed");
    rect.SetSizeDelta({-10, 50});
    const UiRect onCanvas = rect.WorldRect();
    EXPECT_EQ(onCanvas.width, 0.0f);
    EXPECT_FALSE(onCanvas.Contains({0, 0}));
}

namespace {

RectTransform& AddRect(Scene& scene, const std::string& name, RectTransform* parent, glm::vec2 anchorMin,
                       glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 sizeDelta, glm::vec2 anchoredPosition = {}) {
    RectTransform& rect =
        scene.CreateObject(name, parent ? &parent->gameObject() : nullptr).AddComponent<RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(sizeDelta);
    rect.SetAnchoredPosition(anchoredPosition);
    return rect;
}

// A panel on the whole-canvas root, a body stretched inside it (10 units in from each side), a
// bar along the body's bottom, and another rect on the root to hang things under:
//   panel (-200, -100, 400, 200)   body (-190, -90, 380, 180)   bar (-190, -90, 380, 30)
//   other (0, 250, 200, 100)
struct LaidOutTree {
    RectTransform* root;
    RectTransform* panel;
    RectTransform* body;
    RectTransform* bar;
    RectTransform* other;

    explicit LaidOutTree(Scene& scene) {
        const glm::vec2 middle{0.5f, 0.5f};
        root = &AddRect(scene, "Root", nullptr, {0, 0}, {1, 1}, middle, {0, 0});
        panel = &AddRect(scene, "Panel", root, middle, middle, middle, {400, 200});
        body = &AddRect(scene, "Body", panel, {0, 0}, {1, 1}, middle, {-20, -20});
        bar = &AddRect(scene, "Bar", body, {0, 0}, {1, 0}, {0.5f, 0}, {0, 30});
        other = &AddRect(scene, "Other", root, middle, middle, middle, {200, 100}, {100, 300});
        scene.Tick(1.0f / 60.0f);
    }
};

struct DeepChange {
    std::string name;
    std::function<void(LaidOutTree&)> change;
    glm::vec2 bodyPivot;  // where the body's and the bar's pivots stand on the canvas afterwards
    glm::vec2 barPivot;
    UiRect body;
    UiRect bar;
};

const std::vector<DeepChange> kDeepChanges = {
    {"the panel grows", [](LaidOutTree& t) { t.panel->SetSizeDelta({600, 400}); },
     {0, 0}, {0, -190}, {-290, -190, 580, 380}, {-290, -190, 580, 30}},
    {"the panel's pivot moves to its lower left", [](LaidOutTree& t) { t.panel->SetPivot({0, 0}); },
     {200, 100}, {200, 10}, {10, 10, 380, 180}, {10, 10, 380, 30}},
    {"the root's bottom edge is lifted", [](LaidOutTree& t) { t.root->SetOffsetMin({0, 200}); },
     {0, 100}, {0, 10}, {-190, 10, 380, 180}, {-190, 10, 380, 30}},
    {"the body is hung under the other rect, keeping its local placement",
     [](LaidOutTree& t) { t.body->transform().SetParent(&t.other->transform(), false); },
     {100, 300}, {100, 260}, {10, 260, 180, 80}, {10, 260, 180, 30}},
    {"the body is hung under the other rect, keeping its world placement",
     [](LaidOutTree& t) { t.body->transform().SetParent(&t.other->transform(), true); },
     {0, 0}, {0, -40}, {-90, -40, 180, 80}, {-90, -40, 180, 30}},
    {"the body is taken to the top of the scene",
     [](LaidOutTree& t) { t.body->transform().SetParent(nullptr, false); },
     {0, 0}, {0, -710}, {-395, -710, 790, 1420}, {-395, -710, 790, 30}},
};

glm::vec2 PivotOnCanvas(const RectTransform& rect) { return glm::vec2(rect.transform().position()); }

}  // namespace

// The canvas lays out only what changed: a change high in the tree must still reach every rect
// below it by the time the frame is drawn, whether or not anyone asks those rects.
TEST(UiRectTransformLayoutTest, AChangeHighInTheTreeReLaysTheRectsBelowIt) {
    for (const DeepChange& deep : kDeepChanges) {
        SCOPED_TRACE(deep.name);
        Scene scene;
        LaidOutTree tree(scene);
        ExpectNear(PivotOnCanvas(*tree.bar), {0, -90});

        deep.change(tree);
        scene.Tick(1.0f / 60.0f);

        // The Transforms first: that is what the renderer draws by.
        ExpectNear(PivotOnCanvas(*tree.body), deep.bodyPivot);
        ExpectNear(PivotOnCanvas(*tree.bar), deep.barPivot);
        ExpectNear(tree.body->WorldRect(), deep.body);
        ExpectNear(tree.bar->WorldRect(), deep.bar);
    }
}

TEST(UiRectTransformLayoutTest, AStillInterfaceLeavesNothingToLayOutAndAChangeOnlyWhatItMoves) {
    Scene scene;
    Canvas& canvas = scene.GetService<Canvas>();
    LaidOutTree tree(scene);
    EXPECT_EQ(canvas.PendingLayouts(), 0u);

    // A rect's own values lay it and the rects below it out at once.
    tree.panel->SetSizeDelta({600, 400});
    EXPECT_EQ(canvas.PendingLayouts(), 0u);
    ExpectNear(PivotOnCanvas(*tree.bar), {0, -190});

    // A new parent waits for the canvas: the body and the bar below it.
    tree.body->transform().SetParent(&tree.other->transform(), false);
    EXPECT_EQ(canvas.PendingLayouts(), 2u);
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(canvas.PendingLayouts(), 0u);
    ExpectNear(PivotOnCanvas(*tree.bar), {100, 260});
}

TEST(UiRectTransformLayoutTest, ARectAddedToOrTakenFromTheParentObjectReLaysTheRectsBelow) {
    Scene scene;
    GameObject& holder = scene.CreateObject("Holder");  // a plain object at the canvas centre
    RectTransform& body = AddRect(scene, "Body", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20});
    body.transform().SetParent(&holder.transform(), false);
    RectTransform& bar = AddRect(scene, "Bar", &body, {0, 0}, {1, 0}, {0.5f, 0}, {0, 30});
    scene.Tick(1.0f / 60.0f);
    ExpectNear(PivotOnCanvas(bar), {0, -710});  // the body lies on the whole canvas

    RectTransform& holderRect = holder.AddComponent<RectTransform>();  // 100 × 100 at the centre
    scene.Tick(1.0f / 60.0f);
    ExpectNear(PivotOnCanvas(bar), {0, -40});
    ExpectNear(bar.WorldRect(), {-40, -40, 80, 30});

    scene.Destroy(holderRect);
    scene.Tick(1.0f / 60.0f);  // taken off at the end of this frame
    scene.Tick(1.0f / 60.0f);
    ExpectNear(PivotOnCanvas(bar), {0, -710});
    ExpectNear(bar.WorldRect(), {-395, -710, 790, 30});
}

TEST(UiRectTransformLayoutTest, AnOutsideMoveIsTakenInUnderTheLayoutItWasMadeIn) {
    Scene scene;
    LaidOutTree tree(scene);
    // A tween moves the bar up by 50 inside the body, then the panel grows before anyone asks.
    tree.bar->transform().SetLocalPosition(tree.bar->transform().localPosition() + glm::vec3(0, 50, 0));
    tree.panel->SetSizeDelta({600, 400});
    scene.Tick(1.0f / 60.0f);

    ExpectNear(tree.bar->anchoredPosition(), {0, 50});
    ExpectNear(tree.bar->WorldRect(), {-290, -140, 580, 30});
}
