#include "platform/motion/TweenSystem.h"

#include "platform/scene/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace KorvEngine {
namespace {

// Slots are added in chunks of this many; a chunk never moves once made.
constexpr uint32_t kChunkSize = 256;
// Tweens the system holds room for before it has to grow.
constexpr size_t kReservedTweens = 1024;
// Frame times summed in floats drift by a few ulps (60 × 1/60 s is not exactly 1 s); a tween
// this close to its end counts as ended, so it never needs one extra frame to get there.
constexpr double kTimeTolerance = 1e-5;

enum class SlotState : uint8_t { Free, Waiting, Running, Ended };

// Runs one tween callback; an exception that escapes it is logged and reported as false.
template <typename Callback>
bool RunGuarded(const char* what, Callback&& callback) {
    try {
        callback();
        return true;
    } catch (const std::exception& error) {
        Log::Error("The {} callback of a tween failed: {}", what, error.what());
    } catch (...) {
        Log::Error("The {} callback of a tween failed with an unknown exception", what);
    }
    return false;
}

}  // namespace

enum class TweenSystem::Kind : uint8_t { LocalPosition, Value };

struct TweenSystem::Slot {
    uint32_t generation = 1;
    SlotState state = SlotState::Free;
    Kind kind = Kind::Value;
    bool hasObject = false;        // moves or belongs to an object
    bool startsFromCurrent = false;  // a position tween that reads its start when it begins
    EaseType ease = EaseType::Linear;
    Ref<GameObject> object;
    glm::vec3 fromPosition{0.0f};
    glm::vec3 toPosition{0.0f};
    float fromValue = 0.0f;
    float toValue = 0.0f;
    float delayLeft = 0.0f;
    float duration = 0.0f;
    double elapsed = 0.0;
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
};

TweenSystem::TweenSystem(Scene& scene) : _scene(scene) {
    _free.reserve(kReservedTweens);
    _order.reserve(kReservedTweens);
    AddChunk();
    _scene.AddFrameSystem(FramePhase::Tweens, *this);
}

TweenSystem::~TweenSystem() { _scene.RemoveFrameSystem(FramePhase::Tweens, *this); }

TweenHandle TweenSystem::MoveLocal(GameObject& object, const glm::vec3& to, float duration, TweenOptions options) {
    const uint32_t index = Launch(Kind::LocalPosition, &object, duration, std::move(options));
    Slot& slot = SlotAt(index);
    slot.startsFromCurrent = true;
    slot.toPosition = to;
    if (slot.state == SlotState::Running) Begin(slot);
    return HandleOf(index);
}

TweenHandle TweenSystem::MoveLocal(GameObject& object, const glm::vec3& from, const glm::vec3& to, float duration,
                                   TweenOptions options) {
    const uint32_t index = Launch(Kind::LocalPosition, &object, duration, std::move(options));
    Slot& slot = SlotAt(index);
    slot.fromPosition = from;
    slot.toPosition = to;
    return HandleOf(index);
}

TweenHandle TweenSystem::Value(GameObject* owner, float from, float to, float duration,
                               std::function<void(float)> onUpdate, TweenOptions options) {
    const uint32_t index = Launch(Kind::Value, owner, duration, std::move(options));
    Slot& slot = SlotAt(index);
    slot.fromValue = from;
    slot.toValue = to;
    slot.onUpdate = std::move(onUpdate);
    return HandleOf(index);
}

bool TweenSystem::Stop(TweenHandle handle, TweenStop mode) {
    if (LiveSlot(handle) == nullptr) return false;
    Slot& slot = SlotAt(handle.slot);
    if (mode == TweenStop::RunCompletion) {
        Complete(slot);
    } else {
        Retire(slot);
    }
    return true;
}

int TweenSystem::StopAll(const GameObject& object) {
    int stopped = 0;
    for (const uint32_t index : _order) {
        Slot& slot = SlotAt(index);
        if (slot.state == SlotState::Ended || !slot.hasObject || slot.object.get() != &object) continue;
        Retire(slot);
        ++stopped;
    }
    return stopped;
}

bool TweenSystem::IsTweening(TweenHandle handle) const { return LiveSlot(handle) != nullptr; }

bool TweenSystem::IsTweening(const GameObject& object) const {
    for (const uint32_t index : _order) {
        const Slot& slot = SlotAt(index);
        if (slot.state != SlotState::Ended && slot.hasObject && slot.object.get() == &object) return true;
    }
    return false;
}

std::optional<float> TweenSystem::Elapsed(TweenHandle handle) const {
    const Slot* slot = LiveSlot(handle);
    if (slot == nullptr) return std::nullopt;
    return static_cast<float>(slot->elapsed);
}

void TweenSystem::Step(Scene&, float dt) {
    if (!(dt > 0.0f)) dt = 0.0f;  // a negative or NaN step moves nothing
    // Tweens started by callbacks during this loop are appended and wait for the next frame.
    const size_t startedBefore = _order.size();
    for (size_t i = 0; i < startedBefore; ++i) {
        Slot& slot = SlotAt(_order[i]);
        if (slot.state == SlotState::Waiting || slot.state == SlotState::Running) Advance(slot, dt);
    }
    ReleaseEnded();
}

uint32_t TweenSystem::Launch(Kind kind, GameObject* object, float duration, TweenOptions options) {
    const uint32_t index = TakeFreeSlot();
    Slot& slot = SlotAt(index);
    slot.kind = kind;
    slot.hasObject = object != nullptr;
    slot.object = Ref<GameObject>(object);
    slot.startsFromCurrent = false;
    slot.ease = options.ease;
    slot.duration = CheckedSeconds(duration, "duration");
    slot.delayLeft = CheckedSeconds(options.delay, "delay");
    slot.elapsed = 0.0;
    slot.onComplete = std::move(options.onComplete);
    slot.state = slot.delayLeft > 0.0f ? SlotState::Waiting : SlotState::Running;
    _order.push_back(index);
    ++_liveCount;
    return index;
}

uint32_t TweenSystem::TakeFreeSlot() {
    if (_free.empty()) AddChunk();
    const uint32_t index = _free.back();
    _free.pop_back();
    return index;
}

void TweenSystem::AddChunk() {
    const auto first = static_cast<uint32_t>(_chunks.size()) * kChunkSize;
    _chunks.push_back(std::make_unique<Slot[]>(kChunkSize));
    // Lowest index on top, so slots are handed out in order.
    for (uint32_t i = kChunkSize; i-- > 0;) _free.push_back(first + i);
}

TweenSystem::Slot& TweenSystem::SlotAt(uint32_t index) const { return _chunks[index / kChunkSize][index % kChunkSize]; }

const TweenSystem::Slot* TweenSystem::LiveSlot(TweenHandle handle) const {
    if (!handle || handle.slot / kChunkSize >= _chunks.size()) return nullptr;
    const Slot& slot = SlotAt(handle.slot);
    const bool live = slot.state == SlotState::Waiting || slot.state == SlotState::Running;
    return live && slot.generation == handle.generation ? &slot : nullptr;
}

TweenHandle TweenSystem::HandleOf(uint32_t index) const { return TweenHandle{index, SlotAt(index).generation}; }

void TweenSystem::Begin(Slot& slot) {
    slot.state = SlotState::Running;
    if (slot.startsFromCurrent) slot.fromPosition = slot.object->transform().localPosition();
}

void TweenSystem::Advance(Slot& slot, float dt) {
    if (ObjectGone(slot)) {
        Retire(slot);
        return;
    }
    float moving = dt;
    if (slot.state == SlotState::Waiting) {
        slot.delayLeft -= dt;
        if (slot.delayLeft > kTimeTolerance) return;
        moving = std::max(0.0f, -slot.delayLeft);  // what is left of this frame after the wait
        slot.delayLeft = 0.0f;
        Begin(slot);
    }
    slot.elapsed += moving;
    const bool reachedEnd = slot.elapsed + kTimeTolerance >= slot.duration;
    if (reachedEnd) slot.elapsed = slot.duration;
    Apply(slot, reachedEnd);
    // The update may have stopped this tween; then it has ended without completing.
    if (reachedEnd && slot.state == SlotState::Running) Complete(slot);
}

void TweenSystem::Apply(Slot& slot, bool reachedEnd) {
    const float eased = reachedEnd ? 1.0f : Ease(slot.ease, static_cast<float>(slot.elapsed / slot.duration));
    if (slot.kind == Kind::LocalPosition) {
        const glm::vec3 position =
            reachedEnd ? slot.toPosition : slot.fromPosition + (slot.toPosition - slot.fromPosition) * eased;
        slot.object->transform().SetLocalPosition(position);
        return;
    }
    if (!slot.onUpdate) return;
    const float value = reachedEnd ? slot.toValue : slot.fromValue + (slot.toValue - slot.fromValue) * eased;
    const bool updated = RunGuarded("update", [&] { slot.onUpdate(value); });
    if (!updated && slot.state == SlotState::Running) Retire(slot);  // a failing update fails once, not every frame
}

void TweenSystem::Retire(Slot& slot) {
    // The slot is handed out again only after the frame's step, so a running callback is never
    // overwritten; the new generation makes every handle to it read "ended" at once.
    slot.state = SlotState::Ended;
    if (++slot.generation == 0) slot.generation = 1;
    --_liveCount;
}

void TweenSystem::Complete(Slot& slot) {
    Retire(slot);
    if (slot.onComplete) RunGuarded("completion", [&] { slot.onComplete(); });
}

void TweenSystem::ReleaseEnded() {
    // Compacts the start order in place. The size is read afresh each turn: clearing a callback
    // destroys what it captured, and that may start a tween, which is appended and kept.
    size_t kept = 0;
    for (size_t i = 0; i < _order.size(); ++i) {
        const uint32_t index = _order[i];
        Slot& slot = SlotAt(index);
        if (slot.state != SlotState::Ended) {
            _order[kept++] = index;
            continue;
        }
        slot.state = SlotState::Free;
        slot.object.reset();
        slot.onUpdate = nullptr;
        slot.onComplete = nullptr;
        _free.push_back(index);
    }
    _order.resize(kept);
}

bool TweenSystem::ObjectGone(const Slot& slot) {
    if (!slot.hasObject) return false;
    const GameObject* object = slot.object.get();
    return object == nullptr || object->IsDestroyed();
}

float TweenSystem::CheckedSeconds(float seconds, const char* what) {
    if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
    Log::Warning("A tween was given a {} of {} seconds; it uses 0 instead", what, seconds);
    return 0.0f;
}

}  // namespace KorvEngine
