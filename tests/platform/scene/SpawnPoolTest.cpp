/*
 * Checks that pooled objects are placed before they wake, go inactive when handed back and are
 * used again only for their own template. A template builds a fresh object tree on demand, and the
 * pool, itself a component in the scene, hands out waiting instances before building more. A
 * marker component on each instance counts how often it was enabled and where, which reveals the
 * order of placing and waking. The last test builds from a template by resource path, without a
 * pool.
 */
#include "platform/scene/Scene.h"
#include "platform/scene/SpawnPool.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

using namespace KorvEngine;

namespace {

// Counts how often its object was enabled and where it stood at that moment.
class Marker : public Component {
public:
    int enables = 0;
    glm::vec3 positionWhenEnabled{0.0f};

protected:
    void OnEnable() override {
        ++enables;
        // Read at the moment of enabling: an instance woken first and moved afterwards would leave
        // the old position here.
        positionWhenEnabled = transform().position();
    }
};

// Nothing is built yet; each run of the stored function makes a new root with a Marker and a
// "Shadow" child. The name is captured by value because the function runs long after this call has
// returned.
Template MakeTemplate(const std::string& name) {
    return Template(name, [name](Scene& scene) -> GameObject& {
        GameObject& root = scene.CreateObject(name);
        root.AddComponent<Marker>();
        scene.CreateObject("Shadow", &root);
        return root;
    });
}

// The members are initialised in the order written, which matters: the pool needs the scene, and
// the two templates need the pool. Each test therefore begins with two known templates and no
// instances.
struct SpawnPoolFixture : ::testing::Test {
    Scene scene;
    SpawnPool& pool = scene.CreateObject("Pool").AddComponent<SpawnPool>();
    int defender = pool.AddTemplate(MakeTemplate("Defender"));
    int referee = pool.AddTemplate(MakeTemplate("Referee"));
    glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
};

}  // namespace

TEST_F(SpawnPoolFixture, SpawnPlacesAnActiveInstanceBeforeItWakes) {
    GameObject* spawned = pool.Spawn(defender, {2.25f, 0, 30}, turned);
    ASSERT_NE(spawned, nullptr);
    EXPECT_TRUE(spawned->activeInHierarchy());
    EXPECT_EQ(spawned->name(), "Defender");
    EXPECT_EQ(spawned->transform().position(), glm::vec3(2.25f, 0, 30));
    auto* marker = spawned->GetComponent<Marker>();
    // Exactly one enable: the instance is not switched on at the origin and then again at its
    // place.
    EXPECT_EQ(marker->enables, 1);
    EXPECT_EQ(marker->positionWhenEnabled, glm::vec3(2.25f, 0, 30));
    EXPECT_TRUE(pool.IsSpawned(*spawned));
}

TEST_F(SpawnPoolFixture, DespawnDeactivatesAndTheNextSpawnReusesAtTheNewPlace) {
    GameObject* first = pool.Spawn(defender, {0, 0, 10}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(pool.Despawn(*first));
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(pool.IsSpawned(*first));
    EXPECT_EQ(pool.WaitingCount(defender), 1);
    // Handing back an instance twice is refused, so it cannot stand in the waiting list twice and
    // be given to two callers.
    EXPECT_FALSE(pool.Despawn(*first));  // already back in the pool

    GameObject* second = pool.Spawn(defender, {-4.5f, 0, 50}, turned);
    // The same object comes back, now enabled for the second time, and its marker saw the new
    // position rather than (0, 0, 10).
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(second->transform().position(), glm::vec3(-4.5f, 0, 50));
    // The dot product of two unit quaternions is 1 when they are equal, which allows for rounding
    // in a single comparison.
    EXPECT_NEAR(glm::dot(second->transform().rotation(), turned), 1.0f, 1e-5f);
    EXPECT_EQ(second->GetComponent<Marker>()->enables, 2);
    EXPECT_EQ(second->GetComponent<Marker>()->positionWhenEnabled, glm::vec3(-4.5f, 0, 50));
}

TEST_F(SpawnPoolFixture, InstancesOfOneTemplateNeverServeAnother) {
    GameObject* defenderInstance = pool.Spawn(defender, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    pool.Despawn(*defenderInstance);
    // A defender is waiting at this point, yet asking for a referee builds a new object and leaves
    // the defender where it is.
    GameObject* refereeInstance = pool.Spawn(referee, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_NE(refereeInstance, defenderInstance);
    EXPECT_EQ(refereeInstance->name(), "Referee");
    EXPECT_EQ(pool.WaitingCount(defender), 1);
    EXPECT_EQ(pool.SpawnedCount(referee), 1);
}

TEST_F(SpawnPoolFixture, DespawnAllKeepsEveryInstanceForReuse) {
    for (int i = 0; i < 3; ++i) pool.Spawn(defender, {0, 0, float(i)}, glm::quat(1, 0, 0, 0));
    pool.DespawnAll();
    EXPECT_EQ(pool.SpawnedCount(defender), 0);
    EXPECT_EQ(pool.WaitingCount(defender), 3);
    // Taken while all three instances wait, so they are included. An unchanged count after three
    // more spawns means that none was built anew.
    const size_t objectsBefore = scene.objects().size();
    for (int i = 0; i < 3; ++i) pool.Spawn(defender, {0, 0, float(i)}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(scene.objects().size(), objectsBefore);
}

TEST_F(SpawnPoolFixture, AnInstanceDestroyedElsewhereIsNotReused) {
    GameObject* first = pool.Spawn(defender, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    pool.Despawn(*first);
    scene.Destroy(*first);
    // The instance is freed in this frame while it waits in the pool, so the next Spawn must not
    // hand out what is left of it.
    scene.Tick(0.1f);
    GameObject* second = pool.Spawn(defender, {0, 0, 1}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(second, nullptr);
    // Checks state rather than comparing addresses, because a new object could be placed where the
    // freed one was.
    EXPECT_TRUE(second->activeInHierarchy());
    EXPECT_EQ(pool.WaitingCount(defender), 0);
}

TEST_F(SpawnPoolFixture, UnknownTemplateIndexSpawnsNothing) {
    // The pool knows two templates, so 7 lies past the end and -1 before the start; both give
    // null.
    EXPECT_EQ(pool.Spawn(7, {0, 0, 0}, glm::quat(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(pool.Spawn(-1, {0, 0, 0}, glm::quat(1, 0, 0, 0)), nullptr);
}

// A spawner hands its whole template list each time: the pool adds only the ones past those it
// knows, so a list's index stays the pool's index.
TEST_F(SpawnPoolFixture, LearnTemplatesAddsOnlyTheTemplatesPastThoseItKnows) {
    const std::vector<Template> recipes{MakeTemplate("Defender"), MakeTemplate("Referee"), MakeTemplate("WaterPatch")};
    // Two of the three are known already, so the first call adds only "WaterPatch" and the second
    // adds nothing. Adding the whole list each time would give 2 + 3 + 3 = 8 templates.
    pool.LearnTemplates(recipes);
    pool.LearnTemplates(recipes);
    ASSERT_EQ(pool.TemplateCount(), 3);
    GameObject* patch = pool.Spawn(2, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    ASSERT_NE(patch, nullptr);
    EXPECT_EQ(patch->name(), "WaterPatch");
}

TEST(TemplateRegistryTest, InstantiatesByResourcePath) {
    Scene scene;
    scene.templates().Register(MakeTemplate("Prefabs/Gui/Result"));
    // The object is awake when the call returns, without a Tick. An unregistered path gives null.
    GameObject* screen = scene.Instantiate("Prefabs/Gui/Result");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetComponent<Marker>()->enables, 1);
    EXPECT_NE(screen->FindChild("Shadow"), nullptr);
    EXPECT_EQ(scene.Instantiate("Prefabs/Gui/Missing"), nullptr);
}
