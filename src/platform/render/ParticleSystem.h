#pragma once

#include "platform/core/Color.h"
#include "platform/core/Random.h"
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace KorvEngine {

// A spray of small glowing dots (a splash, sparks behind a fast ball) given off by its object,
// each leaving a fading trail. The simulation runs in game time in the component's Update and is
// deterministic (its own seeded generator), so tests count particles and read trail points
// without drawing anything; the GL renderer draws what it holds.
//
// While playing it gives off emissionRate particles a second from its object's world position,
// going along the object's up (+y) within a cone of spreadAngle degrees at startSpeed, pulled
// down by gravity. A particle lives lifetime seconds; its colour runs from startColor to
// endColor over its life. It remembers where it was over the last trailTime seconds (0: no
// trail), oldest first. Stop ends the giving off; the particles out there live on.
class ParticleSystem : public Component {
public:
    // A point a particle passed, and how old the particle was then.
    struct TrailPoint {
        glm::vec3 position{0.0f};
        float age = 0.0f;
    };
    // One particle.
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.1f;
        Color color = Color::White();
        std::vector<TrailPoint> trail;  // oldest first; the newest is where the particle is now
    };

    // Starts giving off particles (it also starts by itself on waking when playOnAwake is set).
    void Play();
    // Stops giving off particles; with clear, the particles out there vanish too.
    void Stop(bool clear = false);
    // Removes every particle at once (giving off goes on if playing).
    void Clear() { _particles.clear(); }
    // Gives off this many particles at once, playing or not.
    void Emit(int count);
    // Moves the simulation on by dt seconds (Update does this every frame).
    void Simulate(float dt);
    // Whether it is giving off particles.
    bool isPlaying() const { return _playing; }
    // Whether it is giving off particles or some are still out there.
    bool isAlive() const { return _playing || !_particles.empty(); }
    // How many particles are out there.
    size_t particleCount() const { return _particles.size(); }
    // The particles, oldest first.
    const std::vector<Particle>& particles() const { return _particles; }

    // Particles given off a second while playing.
    float emissionRate() const { return _emissionRate; }
    // Changes how many particles a second it gives off (negative is refused with a warning).
    void SetEmissionRate(float perSecond);
    // How long a particle lives, in seconds.
    float lifetime() const { return _lifetime; }
    // Changes how long new particles live (not positive is refused with a warning).
    void SetLifetime(float seconds);
    // How fast particles leave, in world units a second.
    float startSpeed() const { return _startSpeed; }
    // Changes how fast new particles leave.
    void SetStartSpeed(float speed) { _startSpeed = speed; }
    // How big a particle is, in world units.
    float startSize() const { return _startSize; }
    // Changes the size of new particles (not positive is refused with a warning).
    void SetStartSize(float size);
    // The colour of a new particle.
    const Color& startColor() const { return _startColor; }
    // Colours new particles.
    void SetStartColor(const Color& color) { _startColor = color; }
    // The colour a particle has when it dies (by default the start colour faded out).
    const Color& endColor() const { return _endColor; }
    // Colours particles at the end of their life.
    void SetEndColor(const Color& color) { _endColor = color; }
    // How many seconds of its path a particle's trail keeps (0: no trail).
    float trailTime() const { return _trailTime; }
    // Changes the length of the trails in seconds (negative is refused with a warning).
    void SetTrailTime(float seconds);
    // The opening angle of the cone particles leave in, in degrees (0: straight along +y).
    float spreadAngle() const { return _spreadAngle; }
    // Widens or narrows the cone (clamped to 0…180).
    void SetSpreadAngle(float degrees);
    // How fast particles fall, in world units a second squared.
    float gravity() const { return _gravity; }
    // Changes the pull on the particles.
    void SetGravity(float gravity) { _gravity = gravity; }
    // The most particles out there at once; more are not given off.
    int maxParticles() const { return _maxParticles; }
    // Changes the most particles out there at once (at least 1).
    void SetMaxParticles(int count);
    // Whether it starts playing by itself when it wakes.
    bool playOnAwake() const { return _playOnAwake; }
    // Lets it start by itself on waking, or not.
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    // Restarts its generator: the same seed gives the same particles.
    void SetSeed(uint64_t seed) { _random.Seed(seed); }

protected:
    void Awake() override;
    void Update(float dt) override;

private:
    void AgeAndMove(float dt);
    void RemoveDead();
    void RecordTrails();
    void GiveOff(float dt);
    void SpawnOne();
    glm::vec3 LaunchDirection();

    std::vector<Particle> _particles;
    std::vector<std::vector<TrailPoint>> _spareTrails;  // empty trails of dead particles, for new ones
    Random _random{1};
    float _emissionRate = 20.0f;
    float _lifetime = 1.5f;
    float _startSpeed = 2.0f;
    float _startSize = 0.2f;
    Color _startColor = Color::White();
    Color _endColor = Color::White().WithAlpha(0.0f);
    float _trailTime = 0.0f;
    float _spreadAngle = 25.0f;
    float _gravity = 0.0f;
    int _maxParticles = 300;
    double _emissionDebt = 0.0;  // particles due but not yet given off
    bool _playing = false;
    bool _playOnAwake = true;
};

}  // namespace KorvEngine
