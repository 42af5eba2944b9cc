/*
 * Runs a spray of particles as a list of values advanced one time step after another. A step deals
 * first with the particles already out, then adds new ones, then records trails. Play and Stop
 * switch the steady emission, while Emit adds particles whatever that state is. New particles come
 * from SpawnOne, which holds the cap and draws directions from the seeded generator, so the order
 * of spawning decides which particle gets which direction.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/Log.h"
#include "platform/scene/Transform.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace KorvEngine {

void ParticleSystem::Play() {
    // A restart in the middle of playing keeps the fraction of a particle already owed; a start
    // from rest drops it.
    if (!_playing) _emissionDebt = 0.0;
    _playing = true;
    _playedFor = 0.0f;
    // Without this, the first step would take the way from the old origin as movement and spread
    // new particles along it.
    _lastOrigin = transform().position();
    Emit(_burstCount);
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
    const glm::vec3 origin = transform().position();
    for (int i = 0; i < count; ++i) SpawnOne(origin);
}

void ParticleSystem::Simulate(float dt) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // steps.
    if (!(dt > 0.0f)) return;
    // Saved before FollowObject overwrites _lastOrigin, because GiveOff needs both ends of the
    // object's path.
    const glm::vec3 stepStart = _lastOrigin;
    FollowObject();
    // Ageing comes before GiveOff, so new particles start at age 0 and are not moved in the step
    // that makes them. Trails come last, so they record final positions and give new particles
    // their first point.
    AgeAndMove(dt);
    GiveOff(dt, stepStart);
    RunDownDuration(dt);
    RecordTrails();
}

void ParticleSystem::SetEmissionRate(float perSecond) {
    // NaN fails the comparison and infinity fails isfinite; either would otherwise spoil the
    // emission debt for good.
    if (!(perSecond >= 0.0f) || !std::isfinite(perSecond)) {
        Log::Warning("Particle system '{}' cannot give off {} particles a second; it stays at {}", name(), perSecond,
                     _emissionRate);
        return;
    }
    _emissionRate = perSecond;
}

void ParticleSystem::SetLifetime(float seconds) {
    // Zero is refused too, since AgeAndMove divides by the lifetime.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        Log::Warning("Particle system '{}' cannot give particles a life of {} s; it stays {} s", name(), seconds,
                     _lifetime);
        return;
    }
    _lifetime = seconds;
}

void ParticleSystem::SetStartSize(float size) {
    if (!(size > 0.0f) || !std::isfinite(size)) {
        Log::Warning("Particle system '{}' cannot make particles of size {}; it stays {}", name(), size, _startSize);
        return;
    }
    _startSize = size;
}

void ParticleSystem::SetTrailTime(float seconds) {
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        Log::Warning("Particle system '{}' cannot keep trails of {} s; it keeps {} s", name(), seconds, _trailTime);
        return;
    }
    _trailTime = seconds;
}

void ParticleSystem::SetDuration(float seconds) {
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        Log::Warning("Particle system '{}' cannot play for {} s; it plays {} s", name(), seconds, _duration);
        return;
    }
    _duration = seconds;
}

void ParticleSystem::SetSpreadAngle(float degrees) {
    // NaN would pass through clamp unchanged, while an infinite angle simply ends at 0 or 180.
    if (std::isnan(degrees)) return;
    _spreadAngle = std::clamp(degrees, 0.0f, 180.0f);
}

// Lowering the cap removes nothing: surplus particles live out their time, and SpawnOne adds none
// until the count is below it.
void ParticleSystem::SetMaxParticles(int count) { _maxParticles = std::max(count, 1); }

void ParticleSystem::Awake() {
    if (_playOnAwake) Play();
}

void ParticleSystem::Update(float dt) { Simulate(dt); }

// Particles that follow their object move as far as it moved since the last step, trails too.
void ParticleSystem::FollowObject() {
    const glm::vec3 origin = transform().position();
    const glm::vec3 moved = origin - _lastOrigin;
    // Updated even when particles do not follow, so switching that on later causes no jump and
    // GiveOff still gets the step's path.
    _lastOrigin = origin;
    if (!_followsObject || moved == glm::vec3(0.0f)) return;
    for (Particle& particle : _particles) {
        particle.position += moved;
        for (TrailPoint& point : particle.trail) point.position += moved;
    }
}

// A Play with a duration stops giving off once it has played that long.
void ParticleSystem::RunDownDuration(float dt) {
    // A duration of 0 never runs down. With 0.05 s and steps of 0.02 s, playing ends after the
    // third step, at 0.06 s, and that step has already given off its share.
    if (!_playing || _duration <= 0.0f) return;
    _playedFor += dt;
    if (_playedFor >= _duration) _playing = false;
}

// Old particles die, the others move on under gravity.
void ParticleSystem::AgeAndMove(float dt) {
    for (Particle& particle : _particles) {
        particle.age += dt;
        // Velocity changes before position, so gravity counts in the same step: from rest with
        // gravity 10 and dt 0.1, velocity becomes -1 and the particle drops 0.1.
        particle.velocity.y -= _gravity * dt;
        particle.position += particle.velocity * dt;
        const float life = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
        particle.color = Lerp(_startColor, _endColor, life);
        // Halfway through life, a start size of 0.2 and an end size of 0 give 0.1; a negative end
        // size leaves the size alone.
        if (_endSize >= 0.0f) particle.size = _startSize + (_endSize - _startSize) * life;
    }
    RemoveDead();
}

// Dead particles leave, the others keep their order; the trails of the dead are kept for new ones.
void ParticleSystem::RemoveDead() {
    size_t alive = 0;
    for (size_t i = 0; i < _particles.size(); ++i) {
        if (_particles[i].age >= _particles[i].lifetime) continue;
        // Swapping moves the living forward in order and gathers the dead at the tail: dead, A, B
        // becomes A, dead, B and then A, B, dead.
        if (alive != i) std::swap(_particles[alive], _particles[i]);
        ++alive;
    }
    for (size_t i = alive; i < _particles.size(); ++i) {
        _spareTrails.push_back(std::move(_particles[i].trail));
        // Clearing keeps the vector's capacity, which is what makes a spare trail worth keeping.
        _spareTrails.back().clear();
    }
    _particles.erase(_particles.begin() + static_cast<std::ptrdiff_t>(alive), _particles.end());
}

// Each particle remembers where it is now and forgets the points older than the trail time.
void ParticleSystem::RecordTrails() {
    for (Particle& particle : _particles) {
        if (_trailTime <= 0.0f || !_trailEnabled) {
            particle.trail.clear();
            continue;
        }
        particle.trail.push_back({particle.position, particle.age});
        // At age 1.2 with a trail time of 0.5, points recorded before age 0.7 go. The point just
        // added has the particle's own age, so it stays.
        const float oldest = particle.age - _trailTime;
        const auto kept = std::find_if(particle.trail.begin(), particle.trail.end(),
                                       [oldest](const TrailPoint& point) { return point.age >= oldest; });
        particle.trail.erase(particle.trail.begin(), kept);
    }
}

// Gives off the particles due in this step at the emission rate (fractions carry over).
void ParticleSystem::GiveOff(float dt, const glm::vec3& stepStart) {
    if (!_playing) return;
    // Counted in double with a hair of slack, so 50 steps of 0.02 s at 10 a second give 10, not 9.
    _emissionDebt += static_cast<double>(_emissionRate) * static_cast<double>(dt);
    const int due = static_cast<int>(std::floor(_emissionDebt + 1e-6));
    // The whole part is paid off even if the cap turns particles away, so refused ones are not
    // made up later. At 20 a second and 0.02 s, the debt goes 0.4, 0.8, 1.2: one particle, 0.2
    // left.
    _emissionDebt -= static_cast<double>(due);
    const glm::vec3 origin = transform().position();
    for (int i = 0; i < due; ++i) {
        // Four due particles sit at 0.25, 0.5, 0.75 and 1 of the path; starting from 1 avoids
        // doubling the previous step's end point.
        const float along = static_cast<float>(i + 1) / static_cast<float>(due);
        SpawnOne(_spawnsAlongPath ? glm::mix(stepStart, origin, along) : origin);
    }
}

void ParticleSystem::SpawnOne(const glm::vec3& origin) {
    // Returns before drawing random numbers, so a refused particle does not advance the generator.
    if (static_cast<int>(_particles.size()) >= _maxParticles) return;
    Particle particle;
    const glm::vec3 direction = LaunchDirection();
    // The offset runs along the launch direction, so particles start on the part of the sphere
    // inside the cone and fly outward.
    particle.position = origin + direction * _shapeRadius;
    particle.velocity = direction * _startSpeed;
    particle.lifetime = _lifetime;
    particle.size = _startSize;
    particle.color = _startColor;
    if (!_spareTrails.empty()) {
        particle.trail = std::move(_spareTrails.back());
        _spareTrails.pop_back();
    }
    _particles.push_back(std::move(particle));
}

// A direction within the cone around the object's up, evenly spread over the cone's cap.
glm::vec3 ParticleSystem::LaunchDirection() {
    // The spread is the full opening, so 25 degrees allows 12.5 to either side of up.
    const float halfAngle = glm::radians(_spreadAngle) * 0.5f;
    // Picking the cosine evenly, not the angle, gives equal areas of the cap equal chances; an
    // even angle would crowd the middle.
    const float cosTheta = 1.0f - _random.Value() * (1.0f - std::cos(halfAngle));
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = _random.Value() * glm::two_pi<float>();
    const glm::vec3 local{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
    return transform().TransformDirection(local);
}

}  // namespace KorvEngine
