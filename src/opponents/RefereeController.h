#pragma once

#include "core/KorvEnums.h"
#include "platform/scene/Ref.h"
#include "player/CharacterController.h"

#include <glm/vec3.hpp>

namespace KorvEngine {
class Animation;
}

namespace KorvProject {

class OpponentPartners;
class TeamBController;

// The referee standing on the pitch. Running into him is a foul: he falls, gets up to show the
// card and blows the whistle, and the footballer's step is lost. A pass close by him, made in
// front of him, scores a near miss (Good or Perfect). Once the footballer has left him more than
// 8 units behind he leaves the pitch, unless his card for the footballer is still to come.
class RefereeController : public CharacterController {
public:
    // How far behind the footballer the referee leaves the pitch.
    static constexpr float kReleaseBehind = 8.0f;

    // Readies the referee for a new life: standing, no near miss yet (the row's values are not his).
    void Init(float speed, float rangeAttack, float rangeSlide, float speedSlide, float alphaZSlide) override;
    // Freezes the referee where he is; a second pause changes nothing.
    void Pause() override;
    // Lets the referee go on: the status he had is entered again, its clip from its start.
    void Resume() override;
    // Enters a status: raises its game event and plays its clip.
    void SetStatus(RefereeStatus status);
    // Knocks a standing referee down (as running into him does).
    void PlayerAmercement();
    // The fall clip ended: he gets up to show the card.
    void FinishAnim(RefereeStatus status);
    // The whistle inside the card clip: the carded footballer stands for the card.
    void Toot();
    // Sets the playback speed of every clip of the referee.
    void SetAnimationSpeed(float speed);
    // Whether a player at this offset from the referee (player − referee) is in front of him,
    // within angle degrees of the direction the player comes from.
    bool InCone(const glm::vec3& offset) const;

    // Sends the referee's calls to the match to this partner (null: the scene's match).
    void SetPartners(OpponentPartners* partners);

    // Current status.
    RefereeStatus currentStatus = RefereeStatus::None;
    // The referee's clip player (his own object's, unless the template gives another).
    KorvEngine::Ref<KorvEngine::Animation> anim;
    // Near-miss progress: None, Good, Perfect, then Done once paid.
    EnemyDetectScore currentEnemyDetectScore = EnemyDetectScore::None;
    // Near-miss distances for Perfect and for Good.
    float rangePerfect = 1.5f;
    float rangeGood = 3.0f;
    // Half-angle of the cone in front of him within which a near miss counts, degrees.
    float angle = 60.0f;
    // The status saved by Pause.
    RefereeStatus beforStop = RefereeStatus::None;
    // The side that spawned him and releases him.
    KorvEngine::Ref<TeamBController> teamBController;

protected:
    void Awake() override;
    void Update(float dt) override;

private:
    void DetectNearMiss(const glm::vec3& player);
    void AwardNearMiss(const glm::vec3& player);
    void ReleaseWhenLeftBehind(const glm::vec3& player);
    bool CardStillToCome();
    void SetAnim();
    void FindAnim();
    void RegisterClipEvents();
    OpponentPartners& Partners() const;

    OpponentPartners* _partners = nullptr;
};

}  // namespace KorvProject
