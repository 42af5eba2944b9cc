/*
 * Leaves a fading trail of dots behind a moving interface object. The first Update makes a fixed
 * set of dots, so the look must be set before then. Each Update ages the visible dots and then
 * lays at most one new dot if the object has moved. The dots are reused in a ring, with _ages
 * running parallel to _dots and _next naming the slot to use.
 */
#include "platform/ui/UiTrail.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <string>

namespace KorvEngine {

void UiTrail::SetLook(const Look& look) {
    if (!_dots.empty()) {
        Log::Warning("UiTrail on '{}': its dots are already made; their look stays", gameObject().name());
        return;
    }
    // Written as a negated comparison so that a size that is not a number is refused too.
    if (look.dotCount <= 0 || !(look.dotSize > 0.0f)) {
        Log::Warning("UiTrail on '{}': {} dots of size {} are refused", gameObject().name(), look.dotCount,
                     look.dotSize);
        return;
    }
    _look = look;
}

void UiTrail::SetTrailTime(float seconds) {
    // Zero must be kept out because ShowDot divides by the trail time.
    if (!(seconds > 0.0f)) {
        Log::Warning("UiTrail on '{}': a trail time of {} s is refused", gameObject().name(), seconds);
        return;
    }
    _trailTime = seconds;
}

void UiTrail::Clear() {
    std::fill(_ages.begin(), _ages.end(), _trailTime);
    for (const Ref<Image>& dot : _dots) {
        if (Image* image = dot.get()) image->gameObject().SetActive(false);
    }
}

int UiTrail::visibleDots() const {
    int count = 0;
    for (const Ref<Image>& dot : _dots) {
        if (const Image* image = dot.get(); image != nullptr && image->gameObject().activeSelf()) ++count;
    }
    return count;
}

void UiTrail::Update(float dt) {
    if (_dots.empty()) MakeDots();
    // Ageing comes first, so a dot laid in this Update starts at age 0 and does not lose dt at
    // once.
    AgeDots(dt);
    const glm::vec3 position = transform().position();
    // The first Update only records the position, as there is no earlier one to compare it with.
    if (_placed && position != _lastPosition) LayDot(position);
    _lastPosition = position;
    _placed = true;
}

void UiTrail::MakeDots() {
    // The dots become siblings of the trail's object, not its children, so they stay where they
    // were laid while it moves on.
    GameObject* parent = transform().parent() ? &transform().parent()->gameObject() : nullptr;
    _dots.reserve(static_cast<size_t>(_look.dotCount));
    _ages.assign(static_cast<size_t>(_look.dotCount), _trailTime);
    for (int i = 0; i < _look.dotCount; ++i) {
        GameObject& dot = scene().CreateObject(gameObject().name() + "Dot" + std::to_string(i), parent);
        dot.AddComponent<RectTransform>().SetSizeDelta({_look.dotSize, _look.dotSize});
        Image& image = dot.AddComponent<Image>();
        image.SetSprite(_look.sprite);
        image.SetColor(_look.color);
        // Touches must pass through the dots to the widgets beneath them.
        image.SetRaycastTarget(false);
        dot.SetActive(false);
        _dots.emplace_back(&image);
    }
}

void UiTrail::AgeDots(float dt) {
    for (size_t i = 0; i < _dots.size(); ++i) {
        Image* image = _dots[i].get();
        if (image == nullptr || !image->gameObject().activeSelf()) continue;
        _ages[i] += dt;
        if (_ages[i] >= _trailTime) {
            image->gameObject().SetActive(false);
        } else {
            ShowDot(*image, _ages[i]);
        }
    }
}

void UiTrail::LayDot(const glm::vec3& position) {
    Image* image = _dots[_next].get();
    _ages[_next] = 0.0f;
    // With 3 dots the slots run 0, 1, 2, 0, so the fourth dot replaces the oldest even if it has
    // not faded yet. The slot advances before the null check, so a destroyed dot does not stall
    // the ring.
    _next = (_next + 1) % _dots.size();
    if (image == nullptr) return;
    image->transform().SetPosition(position);
    image->gameObject().SetActive(true);
    ShowDot(*image, 0.0f);
}

void UiTrail::ShowDot(Image& dot, float age) const {
    // The share of life left drives both opacity and size: at age 0.5 of a 2 s trail it is 0.75,
    // giving 75% of the look's opacity and a scale of 0.85. The scale never falls below 0.4.
    const float left = 1.0f - std::clamp(age / _trailTime, 0.0f, 1.0f);
    dot.SetAlpha(_look.color.a * left);
    dot.transform().SetLocalScale(glm::vec3(0.4f + 0.6f * left));
}

}  // namespace KorvEngine
