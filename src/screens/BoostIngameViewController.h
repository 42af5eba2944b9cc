#pragma once

#include "core/KorvEnums.h"
#include "platform/core/Event.h"
#include "platform/core/InsertionOrderedMap.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <vector>

namespace KorvEngine {
class Image;
class Slider;
}  // namespace KorvEngine

namespace KorvProject {

class GameManager;
class MainCharacterController;
class MainUIController;

// The in-match boost bar: an icon for every boost armed for the match, which flashes when one of
// its charges is spent, and a bar of the match time still left. It takes its picture of the
// armed boosts when it starts and again at every match start (after the shop); the bar and the
// icons are hidden outside a match.
class BoostIngameViewController : public KorvEngine::Component {
public:
    using BootMap = KorvEngine::InsertionOrderedMap<ItemType, int>;

    // Template parts: one icon per boost kind, at the kind's number (HardMode 0 … Shield 3).
    std::vector<KorvEngine::Ref<KorvEngine::Image>> BoostActive;
    // The time bar: 1 at match start, 0 at its end.
    KorvEngine::Ref<KorvEngine::Slider> slider;
    // The armed boosts at match start, and as last seen.
    BootMap dicTotalBoots;
    BootMap dicLastBoots;

    // Takes a new picture of the armed boosts and shows the icons of those with charges.
    void TakeSnapshot();
    // A charge was spent or the boosts changed: flashes the icon of each kind whose count moved.
    void OnBoostChange();
    // The play time moved: the bar shows the share of match time still left.
    void OnTimeChange();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Listen();
    void StopListening();
    void OnStatusChange();
    void HideAll();
    void ShowTimeBar(bool value);
    KorvEngine::Image* IconOf(ItemType kind);
    static const BootMap* ArmedBoosts();

    KorvEngine::Ref<GameManager> _gameManager;
    KorvEngine::Ref<MainCharacterController> _player;
    KorvEngine::Ref<MainUIController> _hud;
    KorvEngine::EventHandle _boostChange;
    KorvEngine::EventHandle _timeChange;
    KorvEngine::EventHandle _statusChange;
    std::vector<int32_t> _reportedKinds;  // unknown kinds already reported since the last picture
};

}  // namespace KorvProject
