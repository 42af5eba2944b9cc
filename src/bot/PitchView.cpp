/*
 * Builds a picture of the pitch from object names, transforms and the goal's box. A look collects
 * the objects to track if that is still to do, then reads the footballer, then rebuilds the
 * threats from the tracks. Each track carries a position and time over to the next look, and
 * velocities and slides are worked out from the difference. The goal, goalkeeper and screen point
 * queries ask the scene when called and use nothing a look has stored.
 */
#include "bot/PitchView.h"

#include "core/KorvDefine.h"
#include "platform/camera/Camera.h"
#include "platform/input/ScreenPointFinder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace KorvProject {
namespace {

constexpr const char* kRunnerName = "Player";
constexpr const char* kGoalName = "Goal";
constexpr const char* kKeeperName = "GoalKeeper";

// The kind of threat an object of the pitch is, by its name.
std::optional<PitchThreat::Kind> KindOf(const std::string& name) {
    if (name == "Defender") return PitchThreat::Kind::Defender;
    if (name == "Referee") return PitchThreat::Kind::Referee;
    if (name == "WaterPatch") return PitchThreat::Kind::Water;
    return std::nullopt;
}

bool OnPitch(const KorvEngine::GameObject& object) { return object.activeInHierarchy() && !object.IsDestroyed(); }

}  // namespace

PitchView::PitchView(KorvEngine::Scene& scene, const BotTuning& tuning) : _scene(scene), _tuning(tuning) {}

void PitchView::Look(double now) {
    if (!_candidatesFound) FindCandidates();
    LookAtRunner();
    LookAtThreats(now);
}

// The next look searches the scene again and ids start over at 0, so an id must not be compared
// across this call. The footballer's reference and last z stay.
void PitchView::Forget() {
    _candidatesFound = false;
    _tracks.clear();
    _threats.clear();
    _nextId = 0;
}

std::optional<GoalMouth> PitchView::Goal() const {
    const KorvEngine::GameObject* goal = _scene.Find(kGoalName);
    if (goal == nullptr) return std::nullopt;
    const auto* box = goal->GetComponent<KorvEngine::BoxCollider>();
    if (box == nullptr) return std::nullopt;
    const glm::vec3 centre = goal->transform().TransformPoint(box->center());
    const glm::vec3 scale = goal->transform().lossyScale();
    // A mirrored object has a negative scale; the absolute value keeps width and height positive.
    const glm::vec3 size = box->size() * glm::abs(scale);
    return GoalMouth{centre.x, centre.y - size.y * 0.5f, size.x, size.y, centre.z};
}

std::optional<float> PitchView::KeeperX() const {
    const KorvEngine::GameObject* keeper = _scene.Find(kKeeperName);
    if (keeper == nullptr) return std::nullopt;
    return keeper->transform().position().x;
}

std::optional<glm::vec2> PitchView::ScreenPoint(const glm::vec3& world) const {
    const KorvEngine::Camera* camera = KorvEngine::Camera::main(_scene);
    if (camera == nullptr) return std::nullopt;
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    if (screen.z <= 0.0f) return std::nullopt;
    return glm::vec2(screen);
}

std::optional<glm::vec2> PitchView::ScreenPointOf(std::string_view objectName) const {
    return KorvEngine::ScreenPointFinder(_scene).Find(objectName).pixel;
}

// The opponents and patches are pooled: the objects of an attack are all on the pitch once it
// has loaded, so they are looked for once per attack.
void PitchView::FindCandidates() {
    _tracks.clear();
    for (const auto& owned : _scene.objects()) {
        // Inactive objects get a track too, so one switched on later in the attack is picked up
        // without another search.
        const std::optional<PitchThreat::Kind> kind = KindOf(owned->name());
        if (!kind) continue;
        Track track;
        track.object = owned.get();
        track.kind = *kind;
        _tracks.push_back(track);
    }
    _candidatesFound = true;
}

// The footballer stays the same object while he is on the pitch: the scene is searched for him
// only when he is not.
const KorvEngine::GameObject* PitchView::RunnerObject() {
    const KorvEngine::GameObject* runner = _runnerObject.get();
    if (runner != nullptr && OnPitch(*runner)) return runner;
    _runnerObject = _scene.Find(kRunnerName);
    return _runnerObject.get();
}

void PitchView::LookAtRunner() {
    const KorvEngine::GameObject* runner = RunnerObject();
    if (runner == nullptr) {
        _runner.reset();
        _advancing = false;
        return;
    }
    const glm::vec3 at = runner->transform().position();
    // Rounds to the nearest lane: at 0.6 of a lane width he counts as in lane 1, at 0.4 as in lane
    // 0.
    const int lane = static_cast<int>(std::lround(at.x / KorvDefine::LANE_WIDTH));
    // Must come before the two writes below, which replace the earlier look's values. The first
    // look after an absence gives false.
    _advancing = _runner.has_value() && at.z > _lastRunnerZ;
    _lastRunnerZ = at.z;
    _runner = RunnerView{at.x, at.z, std::clamp(lane, KorvDefine::MIN_LANE, KorvDefine::MAX_LANE)};
}

void PitchView::LookAtThreats(double now) {
    _threats.clear();
    for (Track& track : _tracks) {
        const KorvEngine::GameObject* object = track.object.get();
        if (object == nullptr || !OnPitch(*object)) {
            // Ends this sighting: when the object returns it gets a new id, and its jump between
            // places is not taken for speed.
            track.seenAt = -1.0;
            continue;
        }
        // Follow overwrites both values, so they are copied first.
        const glm::vec2 before = track.last;
        const double seenBefore = track.seenAt;
        Follow(track, *object, now);
        const float dt = static_cast<float>(now - seenBefore);
        // A first sighting, or a second look at the same time, has no usable interval and gives
        // zero velocity.
        const glm::vec2 velocity = seenBefore >= 0.0 && dt > 0.0f ? (track.last - before) / dt : glm::vec2(0.0f);
        if (track.kind == PitchThreat::Kind::Defender) {
            const float speed = glm::length(velocity);
            if (track.runSpeed <= 0.0f && speed > 0.3f) track.runSpeed = speed;
            // Once set, the slide lasts for the rest of the sighting. With a slideSeenRatio of
            // 1.5, say, a run first measured at 4 makes a speed above 6 a slide.
            if (track.runSpeed > 0.0f && speed > track.runSpeed * _tuning.slideSeenRatio) track.sliding = true;
        }
        _threats.push_back(PitchThreat{track.kind, track.id, track.last, velocity, track.sliding});
    }
}

void PitchView::Follow(Track& track, const KorvEngine::GameObject& object, double now) {
    const glm::vec3 at = object.transform().position();
    if (track.seenAt < 0.0) {
        track.id = _nextId++;
        track.runSpeed = 0.0f;
        track.sliding = false;
    }
    track.last = {at.x, at.z};
    track.seenAt = now;
}

}  // namespace KorvProject
