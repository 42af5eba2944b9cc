#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string_view>

namespace KorvProject {

class PlayerController;

// The footballer's forward sensor, a trigger volume just in front of him: tells him what he
// runs into, by the physics layer of what it touches (a defender, water, the referee, the kick
// line).
class PlayerForwardEvent : public KorvEngine::Component {
public:
    static constexpr std::string_view kLayerEnemy = "Enemy";
    static constexpr std::string_view kLayerWater = "Water";
    static constexpr std::string_view kLayerReferee = "Referee";
    static constexpr std::string_view kLayerKickline = "Kickline";

    // The footballer the sensor belongs to (found above the sensor unless the scene gives him).
    KorvEngine::Ref<PlayerController> playerController;

protected:
    void Awake() override;
    void OnTriggerEnter(KorvEngine::Collider& other) override;

private:
    void TouchEnemy(const KorvEngine::Collider& other, PlayerController& player);
    void TouchReferee(const KorvEngine::Collider& other, PlayerController& player);
};

}  // namespace KorvProject
