#pragma once

#include "platform/core/Color.h"
#include "platform/core/Random.h"
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cstdint>
#include <string>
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
//
// A few touches for game effects: a burst given off at once by each Play, a duration after
// which a Play stops giving off by itself (0: for ever), a sphere of shapeRadius the particles
// start on (0: the object's position), particles that follow their object as it moves (a
// bubble around a runner), and trails that can be switched off while keeping their trail time.
// On an interface object (one with a RectTransform) the positions are canvas units and the
// particles are drawn with the interface, showing the sprite named by sprite().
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
    // How big a particle is when it dies (negative: as big as it started); it grows or shrinks
    // evenly over its life.
    float endSize() const { return _endSize; }
    // Lets particles grow (flames) or shrink (a tapering streak) over their life.
    void SetEndSize(float size) { _endSize = size; }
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
    // Whether the particles keep trails (on unless switched off; the trail time is kept either way).
    bool trailEnabled() const { return _trailEnabled; }
    // Switches the trails on or off; off forgets the trail points at the next step.
    void SetTrailEnabled(bool enabled) { _trailEnabled = enabled; }
    // How many seconds a Play gives off particles before stopping by itself (0: until Stop).
    float duration() const { return _duration; }
    // Changes how long a Play gives off particles (negative is refused with a warning).
    void SetDuration(float seconds);
    // How many particles each Play gives off at once.
    int burstCount() const { return _burstCount; }
    // Changes the burst of each Play (at least 0).
    void SetBurstCount(int count) { _burstCount = std::max(count, 0); }
    // The radius of the sphere around the object new particles start on (0: at the object).
    float shapeRadius() const { return _shapeRadius; }
    // Changes the sphere new particles start on (negative counts as 0).
    void SetShapeRadius(float radius) { _shapeRadius = radius > 0.0f ? radius : 0.0f; }
    // Whether the particles out there move along with their object.
    bool followsObject() const { return _followsObject; }
    // Lets the particles move along with their object, or stay where they were given off.
    void SetFollowsObject(bool follows) { _followsObject = follows; }
    // Whether the particles given off in one step are spread along the path the object moved in
    // that step (a continuous streak behind a fast object) rather than all at its position.
    bool spawnsAlongPath() const { return _spawnsAlongPath; }
    // Spreads each step's new particles along the object's path, or not.
    void SetSpawnsAlongPath(bool along) { _spawnsAlongPath = along; }
    // The sprite the particles show when drawn on the interface (empty: plain squares).
    const std::string& sprite() const { return _sprite; }
    // Chooses the sprite of the particles on the interface.
    void SetSprite(std::string name) { _sprite = std::move(name); }

    // Restarts its generator: the same seed gives the same particles.
    void SetSeed(uint64_t seed) { _random.Seed(seed); }

protected:
    void Awake() override;
    void Update(float dt) override;

private:
    void FollowObject();
    void RunDownDuration(float dt);
    void AgeAndMove(float dt);
    void RemoveDead();
    void RecordTrails();
    void GiveOff(float dt, const glm::vec3& stepStart);
    void SpawnOne(const glm::vec3& origin);
    glm::vec3 LaunchDirection();

    std::vector<Particle> _particles;
    std::vector<std::vector<TrailPoint>> _spareTrails;  // empty trails of dead particles, for new ones
    Random _random{1};
    float _emissionRate = 20.0f;
    float _lifetime = 1.5f;
    float _startSpeed = 2.0f;
    float _startSize = 0.2f;
    float _endSize = -1.0f;
    Color _startColor = Color::White();
    Color _endColor = Color::White().WithAlpha(0.0f);
    float _trailTime = 0.0f;
    float _spreadAngle = 25.0f;
    float _gravity = 0.0f;
    int _maxParticles = 300;
    double _emissionDebt = 0.0;  // particles due but not yet given off
    bool _playing = false;
    bool _playOnAwake = true;
    bool _trailEnabled = true;
    float _duration = 0.0f;
    float _playedFor = 0.0f;  // seconds of giving off since the last Play
    int _burstCount = 0;
    float _shapeRadius = 0.0f;
    bool _followsObject = false;
    bool _spawnsAlongPath = false;
    glm::vec3 _lastOrigin{0.0f};  // where the object was at the last step, for particles that follow it
    std::string _sprite;
};

}  // namespace KorvEngine
