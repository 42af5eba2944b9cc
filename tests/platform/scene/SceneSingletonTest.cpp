/*
 * Examines two ways to reach a single shared object. The scene kind finds a component in the
 * scene, makes one with an object of its own if none is there, and remembers it until it is
 * destroyed; during teardown it makes nothing. The plain kind is one object that stays the same
 * between calls. The scene tests separate the calls that may create, instance(), from those that
 * only look, IsInstanceValid() and Existing().
 */
#include "platform/scene/SceneSingleton.h"
#include "platform/scene/Singleton.h"

#include <gtest/gtest.h>

using namespace KorvEngine;

namespace {

class Manager : public SceneSingleton<Manager> {
public:
    bool awoken = false;

protected:
    void Awake() override { awoken = true; }
};

// Asks for the manager while the scene is being torn down.
class LateAsker : public Component {
public:
    static inline bool askedDuringTeardown = false;
    // Starts as a made-up pointer that is not null and is only compared, never followed. A null at
    // the end therefore proves that instance() was asked and answered null.
    static inline Manager* answer = reinterpret_cast<Manager*>(1);

protected:
    void OnDestroy() override {
        askedDuringTeardown = scene().IsTearingDown();
        answer = Manager::instance();
    }
};

class Tables : public Singleton<Tables> {
public:
    int loads = 0;

private:
    // The base class makes the one object, so it needs access to the private constructor that
    // keeps others from making a second.
    friend class Singleton<Tables>;
    Tables() = default;
};

}  // namespace

TEST(SceneSingletonTest, ReturnsTheComponentFoundInTheScene) {
    Scene scene;
    auto& placed = scene.CreateObject("GameManager").AddComponent<Manager>();
    // The component is already in the scene, but IsInstanceValid reports only what an earlier
    // instance() call has found; it does not search.
    EXPECT_FALSE(Manager::IsInstanceValid());
    EXPECT_EQ(Manager::instance(), &placed);
    EXPECT_TRUE(Manager::IsInstanceValid());
    EXPECT_EQ(Manager::instance(), &placed);
}

TEST(SceneSingletonTest, FindsAComponentAttachedButNotYetAwoken) {
    Scene scene;
    // While the batch lives, components added to the scene are attached but not yet awoken, the
    // state that this test needs.
    Scene::LoadBatch batch(scene);
    auto& placed = scene.CreateObject("GameManager").AddComponent<Manager>();
    ASSERT_FALSE(placed.awoken);
    EXPECT_EQ(Manager::instance(), &placed);
    // A count of one shows that the waiting component was found and no second manager was made
    // beside it.
    EXPECT_EQ(scene.objects().size(), 1u);
}

TEST(SceneSingletonTest, CreatesAnObjectCarryingANewComponentWhenThereIsNone) {
    Scene scene;
    Manager* created = Manager::instance();
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->awoken);
    // The new object is named after the component's class, unlike the "GameManager" placed by hand
    // in other tests.
    EXPECT_EQ(created->gameObject().name(), "Manager");
    EXPECT_EQ(scene.objects().size(), 1u);
    EXPECT_EQ(Manager::instance(), created);
}

// A component that only uses the manager when the scene has one asks Existing: it finds one that
// is attached (even not yet awoken) and answers null, creating nothing, when there is none.
TEST(SceneSingletonTest, ExistingFindsAnAttachedOneAndNeverCreates) {
    Scene scene;
    EXPECT_EQ(Manager::Existing(scene), nullptr);
    EXPECT_TRUE(scene.objects().empty());
    Scene::LoadBatch batch(scene);
    auto& placed = scene.CreateObject("GameManager").AddComponent<Manager>();
    EXPECT_EQ(Manager::Existing(scene), &placed);
    EXPECT_EQ(Manager::instance(), &placed);
}

TEST(SceneSingletonTest, IsInstanceValidNeverCreatesAndForgetsADestroyedOne) {
    Scene scene;
    EXPECT_FALSE(Manager::IsInstanceValid());
    EXPECT_TRUE(scene.objects().empty());
    Manager* first = Manager::instance();
    scene.Destroy(first->gameObject());
    // The tick carries out the pending destruction; after it the remembered pointer must count as
    // gone.
    scene.Tick(0.1f);
    EXPECT_FALSE(Manager::IsInstanceValid());
    // Once the old one is gone, asking again makes a new manager and does not return the stale
    // pointer.
    EXPECT_NE(Manager::instance(), nullptr);
}

TEST(SceneSingletonTest, NeverCreatesWhileTheSceneIsTornDown) {
    {
        Scene scene;
        scene.CreateObject("Asker").AddComponent<LateAsker>();
    }
    // Checked first, since the null answer means something only if the question was asked during
    // teardown.
    EXPECT_TRUE(LateAsker::askedDuringTeardown);
    EXPECT_EQ(LateAsker::answer, nullptr);
    EXPECT_FALSE(Manager::IsInstanceValid());
}

TEST(SingletonTest, OneObjectForTheWholeRun) {
    Tables& first = Tables::instance();
    first.loads = 3;
    EXPECT_EQ(&Tables::instance(), &first);
    EXPECT_EQ(Tables::instance().loads, 3);
}
