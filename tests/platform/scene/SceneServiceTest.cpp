/*
 * Covers the life of a scene's services: made on first request, stepped by the scene each tick,
 * and destroyed after the scene's objects. A small clock service counts its steps, and a component
 * looks for it while being destroyed. Both write to a shared journal, which shows the order in
 * which the scene is taken down.
 */
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KorvEngine;

namespace {

std::vector<std::string> g_journal;

class Clock : public SceneService, public FrameSystem {
public:
    // The scene gets a reference to this object, so the destructor has to take it out of the same
    // phase again.
    explicit Clock(Scene& scene) : _scene(scene) { _scene.AddFrameSystem(FramePhase::Tasks, *this); }
    ~Clock() override {
        g_journal.push_back("Clock gone");
        _scene.RemoveFrameSystem(FramePhase::Tasks, *this);
    }
    void Step(Scene&, float) override { ++steps; }
    int steps = 0;

private:
    Scene& _scene;
};

// Uses the clock while it is destroyed: the service must still be there.
class ClockUser : public Component {
protected:
    void OnDestroy() override {
        g_journal.push_back("user destroyed, clock " +
                            std::string(scene().FindService<Clock>() ? "there" : "missing"));
    }
};

}  // namespace

TEST(SceneServiceTest, MadeOnceOnFirstUseAndSteppedAtItsPhase) {
    Scene scene;
    // FindService only looks and gives null, while GetService makes the service when there is
    // none.
    EXPECT_EQ(scene.FindService<Clock>(), nullptr);
    Clock& clock = scene.GetService<Clock>();
    EXPECT_EQ(&scene.GetService<Clock>(), &clock);
    scene.Tick(0.1f);
    scene.Tick(0.1f);
    EXPECT_EQ(clock.steps, 2);
}

TEST(SceneServiceTest, OutlivesEveryObjectOfTheScene) {
    // The journal is global and other tests also destroy a Clock, so it has to be emptied first.
    g_journal.clear();
    {
        // The inner block ends the scene's life, so the journal is complete before it is compared.
        Scene scene;
        scene.GetService<Clock>();
        scene.CreateObject("User").AddComponent<ClockUser>();
    }
    EXPECT_EQ(g_journal, (std::vector<std::string>{"user destroyed, clock there", "Clock gone"}));
}
