/*
 * Checks how a particle system gives off, ages, moves, colours and removes its particles. Most
 * tests set up a system on the fixture's emitter, advance the scene in fixed steps and then read
 * the particles, which are kept oldest first. Expected counts follow from rate times game time,
 * limited by lifetime, duration and the set maximum. Some tests call Emit or Simulate directly to
 * leave the rate or the scene's clock out of it.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

using namespace KorvEngine;

namespace {

// Seconds of game time per tick. Counts and trail lengths expected below depend on it.
constexpr float kStep = 0.02f;

struct ParticleSystemTest : ::testing::Test {
    Scene scene;
    // Declared after the scene because its initializer creates the object in it; members are
    // initialized in the order of declaration.
    GameObject& emitter = scene.CreateObject("Sparks");

    ParticleSystem& Make(float rate, float lifetime) {
        auto& system = emitter.AddComponent<ParticleSystem>();
        system.SetEmissionRate(rate);
        system.SetLifetime(lifetime);
        return system;
    }
    void Run(float seconds) {
        // Adding a half rounds to the nearest whole step. Plain truncation could lose a step when
        // the float quotient falls just under a whole number.
        const int steps = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < steps; ++i) scene.Tick(kStep);
    }
};

}  // namespace

TEST_F(ParticleSystemTest, GivesOffParticlesAtItsRateInGameTime) {
    struct Case {
        float rate;
        float seconds;
        size_t count;
    };
    // The third case gives 3 * 0.5 = 1.5 particles, and only the whole one counts. The others come
    // out even, such as 25 * 0.4 = 10.
    const std::vector<Case> cases = {{10.0f, 1.0f, 10}, {25.0f, 0.4f, 10}, {3.0f, 0.5f, 1}, {0.0f, 1.0f, 0}};
    for (const Case& each : cases) {
        // A scene per case, so that no particles or leftover fractions carry over from the case
        // before.
        Scene own;
        auto& system = own.CreateObject("Sparks").AddComponent<ParticleSystem>();
        system.SetEmissionRate(each.rate);
        system.SetLifetime(10.0f);
        for (int i = 0; i < static_cast<int>(each.seconds / kStep + 0.5f); ++i) own.Tick(kStep);
        EXPECT_EQ(system.particleCount(), each.count) << each.rate << " a second for " << each.seconds << " s";
    }
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetimeSoTheCountLevelsOff) {
    ParticleSystem& system = Make(50.0f, 0.5f);
    Run(0.5f);
    const size_t afterOneLife = system.particleCount();
    Run(2.0f);
    EXPECT_NEAR(static_cast<double>(system.particleCount()), static_cast<double>(afterOneLife), 1.0);
    // At 50 a second and half a second of life, 50 * 0.5 = 25 are alive at once. The tolerance of
    // one allows for rounding at the moment of birth or death.
    EXPECT_NEAR(static_cast<double>(system.particleCount()), 25.0, 1.0);
    for (const auto& particle : system.particles()) EXPECT_LT(particle.age, 0.5f);
}

TEST_F(ParticleSystemTest, StopEndsTheGivingOffButParticlesLiveTheirLifeOut) {
    ParticleSystem& system = Make(20.0f, 1.0f);
    EXPECT_TRUE(system.isPlaying());  // plays on awake
    Run(0.5f);
    system.Stop();
    const size_t out = system.particleCount();
    EXPECT_GT(out, 0u);
    EXPECT_FALSE(system.isPlaying());
    EXPECT_TRUE(system.isAlive());
    // The oldest particle is about 0.5 s old at the stop and 0.8 s now, still short of its one
    // second, so none may have died. The next run takes even the youngest past its end.
    Run(0.3f);
    EXPECT_EQ(system.particleCount(), out);
    Run(1.0f);
    EXPECT_EQ(system.particleCount(), 0u);
    EXPECT_FALSE(system.isAlive());
    system.Play();
    Run(0.5f);
    // 20 a second for half a second gives exactly 10, so the time spent stopped must not be made
    // up for.
    EXPECT_EQ(system.particleCount(), 10u);
    // With true the living particles are removed at once instead of living out their time.
    system.Stop(true);
    EXPECT_EQ(system.particleCount(), 0u);
}

TEST_F(ParticleSystemTest, ASystemThatDoesNotPlayOnAwakeWaitsForPlay) {
    auto& system = emitter.AddComponent<ParticleSystem>();
    EXPECT_TRUE(system.isPlaying());
    GameObject& other = scene.CreateObject("Later");
    // On an active object the system already plays when it has been added, as the check above
    // shows. The object is switched off first so that the setting is in place before it wakes.
    other.SetActive(false);
    auto& waiting = other.AddComponent<ParticleSystem>();
    waiting.SetPlayOnAwake(false);
    other.SetActive(true);
    Run(1.0f);
    EXPECT_FALSE(waiting.isPlaying());
    EXPECT_EQ(waiting.particleCount(), 0u);
    // Emit works on a system that is not playing.
    waiting.Emit(3);
    EXPECT_EQ(waiting.particleCount(), 3u);
}

TEST_F(ParticleSystemTest, ParticlesLeaveFromTheObjectAlongItsUpWithinTheConeAndFallUnderGravity) {
    emitter.transform().SetPosition({1, 2, 3});
    emitter.transform().SetLocalEulerAngles({90, 0, 0});  // up turned to +z
    ParticleSystem& system = Make(0.0f, 5.0f);
    system.SetStartSpeed(2.0f);
    system.SetSpreadAngle(20.0f);
    system.Emit(50);
    for (const auto& particle : system.particles()) {
        EXPECT_EQ(particle.position, glm::vec3(1, 2, 3));
        EXPECT_NEAR(glm::length(particle.velocity), 2.0f, 1e-4f);
        // Dividing z by the speed of 2 gives the cosine of the angle to the object's up. The
        // spread of 20 degrees is the full width of the cone, so a particle may lean at most 10
        // degrees, a cosine of about 0.985.
        EXPECT_GE(particle.velocity.z / 2.0f, std::cos(glm::radians(10.0f)) - 1e-5f);
    }
    system.SetGravity(9.81f);
    const glm::vec3 before = system.particles()[0].velocity;
    // Gravity was set after the particles left, yet it acts on them: 9.81 * 0.1 takes 0.981 off
    // the upward speed in a single step.
    system.Simulate(0.1f);
    EXPECT_NEAR(system.particles()[0].velocity.y, before.y - 0.981f, 1e-4f);
}

TEST_F(ParticleSystemTest, TrailsKeepTheLastTrailTimeOfEachPathOldestFirst) {
    ParticleSystem& system = Make(0.0f, 5.0f);
    system.SetSpreadAngle(0.0f);
    system.SetStartSpeed(1.0f);
    system.SetTrailTime(0.2f);
    system.Emit(1);
    Run(1.0f);
    const auto& particle = system.particles().at(0);
    // A trail of 0.2 s covers ten steps of 0.02 s, which makes about eleven points with both ends
    // counted; one either way allows for float rounding.
    ASSERT_GE(particle.trail.size(), 10u);
    EXPECT_LE(particle.trail.size(), 12u);
    EXPECT_EQ(particle.trail.back().position, particle.position);
    EXPECT_GE(particle.trail.front().age, particle.age - 0.2f - 1e-4f);
    // A point's age is the particle's age when the point was made, so it rises towards the newest.
    // With no spread the particle goes straight up, and the height must rise with it.
    for (size_t i = 1; i < particle.trail.size(); ++i) {
        EXPECT_GT(particle.trail[i].age, particle.trail[i - 1].age);
        EXPECT_GT(particle.trail[i].position.y, particle.trail[i - 1].position.y);
    }
    system.SetTrailTime(0.0f);
    // Existing points go with the next step, so one is run before looking.
    Run(kStep);
    EXPECT_TRUE(system.particles().at(0).trail.empty());
}

TEST_F(ParticleSystemTest, ANewParticleStartsItsOwnTrailWhereADeadOneLeft) {
    ParticleSystem& system = Make(40.0f, 0.3f);
    system.SetTrailTime(0.2f);
    Run(1.5f);  // several lives: most particles now stand in for dead ones
    ASSERT_GT(system.particleCount(), 5u);
    for (size_t i = 0; i < system.particleCount(); ++i) {
        const auto& particle = system.particles()[i];
        if (i > 0) {
            EXPECT_LE(particle.age, system.particles()[i - 1].age) << "particles stay oldest first";
        }
        ASSERT_FALSE(particle.trail.empty());
        // A particle can have one point from its birth and one per step since: at an age of 0.1 s
        // that is at most 6. More would mean that points of a dead particle were taken over.
        EXPECT_LE(particle.trail.size(), static_cast<size_t>(particle.age / kStep + 1.5f)) << "particle " << i;
        EXPECT_GE(particle.trail.front().age, particle.age - 0.2f - 1e-4f) << "particle " << i;
        EXPECT_EQ(particle.trail.back().position, particle.position) << "particle " << i;
        for (const auto& point : particle.trail) EXPECT_LE(point.age, particle.age) << "particle " << i;
    }
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    ParticleSystem& first = Make(30.0f, 2.0f);
    first.SetSeed(7);
    GameObject& twin = scene.CreateObject("Twin");
    auto& second = twin.AddComponent<ParticleSystem>();
    second.SetEmissionRate(30.0f);
    second.SetLifetime(2.0f);
    // Both systems get the same seed, rate and lifetime before the first step. A difference in any
    // of them, or a step in between, would let the two sequences drift apart.
    second.SetSeed(7);
    Run(1.0f);
    ASSERT_EQ(first.particleCount(), second.particleCount());
    for (size_t i = 0; i < first.particleCount(); ++i) {
        EXPECT_EQ(first.particles()[i].velocity, second.particles()[i].velocity);
    }
}

TEST_F(ParticleSystemTest, ColourRunsFromStartToEndOverALifeAndTheCountStopsAtTheMost) {
    ParticleSystem& system = Make(1000.0f, 1.0f);
    system.SetStartColor({1, 0, 0, 1});
    system.SetEndColor({0, 0, 1, 0});
    // 1000 a second is 20 a step, so the limit is reached after two steps. None dies within the
    // half second, so the count stays at 40.
    system.SetMaxParticles(40);
    Run(0.5f);
    EXPECT_EQ(system.particleCount(), 40u);
    const auto& oldest = system.particles().front();
    // The lifetime is one second, so age equals the part of life gone by: red falls as 1 - age
    // while blue rises as age.
    EXPECT_NEAR(oldest.color.r, 1.0f - oldest.age, 1e-4f);
    EXPECT_NEAR(oldest.color.b, oldest.age, 1e-4f);
}

TEST_F(ParticleSystemTest, AnInactiveObjectsSystemStandsStill) {
    ParticleSystem& system = Make(20.0f, 5.0f);
    Run(0.5f);
    emitter.SetActive(false);
    const size_t count = system.particleCount();
    const glm::vec3 where = system.particles().back().position;
    Run(0.5f);
    EXPECT_EQ(system.particleCount(), count);
    EXPECT_EQ(system.particles().back().position, where);
}

TEST_F(ParticleSystemTest, RefusesSettingsThatMakeNoSense) {
    ParticleSystem& system = Make(10.0f, 1.0f);
    LogCapture capture;
    system.SetEmissionRate(-1.0f);
    system.SetLifetime(0.0f);
    system.SetStartSize(-2.0f);
    system.SetTrailTime(-0.5f);
    // One warning for each refused setter. The rate and lifetime keep what Make gave them, and the
    // trail time keeps its default of zero.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 4);
    EXPECT_EQ(system.emissionRate(), 10.0f);
    EXPECT_EQ(system.lifetime(), 1.0f);
    EXPECT_EQ(system.trailTime(), 0.0f);
}

TEST_F(ParticleSystemTest, EachPlayGivesOffItsBurstAndADurationEndsTheGivingOff) {
    ParticleSystem& system = Make(10.0f, 10.0f);
    // The system began to play when it was added, before burst and duration were set, so it is
    // stopped and cleared to start from nothing.
    system.Stop(true);
    system.SetBurstCount(7);
    system.SetDuration(0.5f);
    system.Play();
    EXPECT_EQ(system.particleCount(), 7u);
    Run(1.0f);
    EXPECT_FALSE(system.isPlaying());
    EXPECT_EQ(system.particleCount(), 12u) << "the burst and half a second at 10 a second";
    system.Stop();
    system.Play();
    EXPECT_TRUE(system.isPlaying());
    // Stop without true keeps the 12 particles, whose life of 10 s is far from over, and the new
    // Play adds its burst of 7 right away.
    EXPECT_EQ(system.particleCount(), 19u);
}

TEST_F(ParticleSystemTest, ParticlesStartOnItsSphereAndMayFollowTheirObject) {
    emitter.transform().SetPosition({1.0f, 2.0f, 3.0f});
    ParticleSystem& system = Make(0.0f, 10.0f);
    system.SetShapeRadius(1.5f);
    // Without speed the particles stay on the sphere's surface, so any movement seen later comes
    // from following the object.
    system.SetStartSpeed(0.0f);
    system.SetSpreadAngle(180.0f);
    system.SetFollowsObject(true);
    system.Emit(20);
    for (const auto& particle : system.particles()) {
        EXPECT_NEAR(glm::length(particle.position - glm::vec3(1.0f, 2.0f, 3.0f)), 1.5f, 1e-4f);
    }
    Run(0.1f);
    emitter.transform().SetPosition({5.0f, 2.0f, 3.0f});
    Run(0.1f);
    for (const auto& particle : system.particles()) {
        // The object moved 4 along x. Distances to its new place are still 1.5, so the particles
        // were carried along with it.
        EXPECT_NEAR(glm::length(particle.position - glm::vec3(5.0f, 2.0f, 3.0f)), 1.5f, 1e-4f);
    }
}

TEST_F(ParticleSystemTest, ParticlesThatDoNotFollowStayWhereTheyWereGivenOff) {
    ParticleSystem& system = Make(0.0f, 10.0f);
    system.SetStartSpeed(0.0f);
    system.Emit(1);
    Run(0.1f);
    emitter.transform().SetPosition({5.0f, 0.0f, 0.0f});
    Run(0.1f);
    EXPECT_EQ(system.particles()[0].position, glm::vec3(0.0f));
}

TEST_F(ParticleSystemTest, TrailsSwitchedOffKeepTheirTrailTimeAndForgetTheirPoints) {
    ParticleSystem& system = Make(0.0f, 10.0f);
    system.SetTrailTime(0.3f);
    system.Emit(1);
    Run(0.1f);
    EXPECT_FALSE(system.particles()[0].trail.empty());
    system.SetTrailEnabled(false);
    Run(0.02f);
    EXPECT_TRUE(system.particles()[0].trail.empty());
    EXPECT_FLOAT_EQ(system.trailTime(), 0.3f);
    system.SetTrailEnabled(true);
    Run(0.04f);
    // Two steps since switching on give two points; the ones from before do not come back.
    EXPECT_EQ(system.particles()[0].trail.size(), 2u);
}

// A fast object's particles of one step lie along the way it came, not in one heap.
TEST_F(ParticleSystemTest, ParticlesOfAStepMayBeSpreadAlongThePathTheObjectMoved) {
    ParticleSystem& system = Make(200.0f, 10.0f);  // four a step
    system.SetStartSpeed(0.0f);
    system.SetSpawnsAlongPath(true);
    Run(kStep);
    // The step at the origin fixes where the path begins; its own particles are cleared so that
    // only those of the moving step are counted.
    system.Clear();
    emitter.transform().SetPosition({0.0f, 0.0f, 4.0f});
    Run(kStep);
    ASSERT_EQ(system.particleCount(), 4u);
    // Four particles share a path of length 4 and sit at z = 1, 2, 3 and 4, the last one at the
    // object's new place.
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(system.particles()[i].position.z, 1.0f + static_cast<float>(i), 1e-4f);
}

TEST_F(ParticleSystemTest, AParticleGrowsEvenlyToItsEndSizeOverItsLife) {
    ParticleSystem& system = Make(0.0f, 1.0f);
    system.SetStartSize(0.2f);
    system.SetEndSize(1.0f);
    system.Emit(1);
    Run(0.5f);
    // Halfway through its life: 0.2 + 0.5 * (1.0 - 0.2) = 0.6.
    EXPECT_NEAR(system.particles()[0].size, 0.6f, 1e-4f);
}
