#pragma once

#include "core/KorvEnums.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>

#include <functional>

namespace KorvEngine {
class Transform;
}

namespace KorvProject {

class MainCharacterController;

// One water patch on the pitch. Running into it makes the footballer skid (his forward sensor
// meets its trigger on the "Water" layer); passing close by it in front of it earns a near miss,
// Good and, closer still, Perfect, paid once when he draws level while still running.
class ObstructionObjectController : public KorvEngine::Component {
public:
    using ScoreSink = std::function<void(EnemyDetectScore)>;

    // Readies the patch for a new mission: no near miss recorded yet.
    void Init();
    // Scene setup: the main character whose footballer passes the patch (else the game manager's).
    void SetMainCharacter(MainCharacterController* mainCharacter);
    // Test setup: near-miss payouts go here instead of to the game manager.
    void SetScoreSink(ScoreSink sink);
    // Whether a footballer standing `offset` (his position minus the patch's) away is in the cone
    // of half-angle `angleDegrees` that opens towards the oncoming footballer.
    static bool InCone(const glm::vec3& offset, float angleDegrees);

    // Near-miss progress: None, Good, Perfect, then Done once paid.
    EnemyDetectScore currentEnemyDetectScore = EnemyDetectScore::None;
    // A pass within this distance (units) in front of the patch is Good.
    float rangeGood = 4.0f;
    // A pass within this distance in front of the patch, after Good, is Perfect.
    float rangePerfect = 3.0f;
    // Half-angle in degrees of the cone in front of the patch where a near miss counts.
    float angle = 70.0f;

protected:
    void Update(float dt) override;

private:
    void DetectNearMiss(const glm::vec3& player);
    void AwardNearMiss(const glm::vec3& player, const MainCharacterController& mainCharacter);
    void PayScore(EnemyDetectScore score);
    MainCharacterController* MainCharacter();
    const KorvEngine::Transform* Footballer(MainCharacterController& mainCharacter) const;

    KorvEngine::Ref<MainCharacterController> _mainCharacter;
    ScoreSink _scoreSink;
};

}  // namespace KorvProject
