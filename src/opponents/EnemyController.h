#pragma once

#include "core/KorvEnums.h"
#include "platform/scene/Ref.h"
#include "player/CharacterController.h"

#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace KorvEngine {
class Animation;
class SkinnedMeshRenderer;
class Texture;
}  // namespace KorvEngine

namespace KorvProject {

class BallController;
class OpponentPartners;
class TeamBController;
class WarningObjectController;

// A defender of the opposing side: waits at his spot, notices the oncoming footballer, turns to
// him, runs at him and throws himself into a slide tackle; running into him while he is in play
// brings the footballer down. A pass close by him scores a near miss, Good or, closer still,
// Perfect, paid once the footballer is level with him or past. While alerted, a HUD marker
// floats over him: white while he threatens or after a good pass, yellow after a perfect one.
class EnemyController : public CharacterController {
public:
    // Readies the defender for a new life with his mission row's values, scaled by the match's
    // tuning factors: standing, facing the oncoming player, in the kit of the match.
    void Init(float speed, float rangeAttack, float rangeSlide, float speedSlide, float alphaZSlide) override;
    // Gets the defender his HUD marker, once for the life of the instance.
    void SetWarningObject() override;
    // Freezes the defender where he is.
    void Pause() override;
    // Lets the defender go on in the status he had (a defender paused twice stays frozen).
    void Resume() override;
    // Enters a status: raises its game event and plays its clip.
    void SetStatus(EnemyStatus status);
    // The kicked ball hit the defender: he stands frozen, out of the game, until the next mission.
    void Behit(BallController* ballController);
    // Throws the defender into his slide once the player's run is within distanceSliding of him.
    void AutoEnemySliding();
    // Whether the defender can still bring the footballer down (not hit, not out of the game).
    bool isAlive() const;
    // The near-miss grade a pass at this distance has earned so far from a grade (one step at most).
    static EnemyDetectScore NextGrade(EnemyDetectScore grade, float distance, float rangeGood, float rangePerfect);

    // Sends the defender's calls to the match to this partner (null: the scene's match).
    void SetPartners(OpponentPartners* partners);

    // Current status.
    EnemyStatus currentStatus = EnemyStatus::None;
    // The defender's clip player (his own object's, unless the template gives another).
    KorvEngine::Ref<KorvEngine::Animation> anim;
    // Used only by AutoEnemySliding: how far ahead of the player's run he slides.
    float distanceSliding = 6.0f;
    // How long a slide lasts before he leaves the pitch, seconds.
    float timeSliding = 1.0f;
    // How much farther than the attack range he notices the player.
    float alphaWarning = 6.0f;
    // Distance at which he starts running, distance at which the running defender slides.
    float rangeAttack = 0.0f;
    float rangeSlide = 0.0f;
    // Sliding speed, units per second.
    float speedSlide = 0.0f;
    // Offset added to the player's position to get the aim point.
    glm::vec3 alphaTarget{0.0f};
    // Near-miss distances for Perfect and for Good.
    float rangePerfect = 1.5f;
    float rangeGood = 3.0f;
    // Near-miss progress: None, Good, Perfect, then Done once paid.
    EnemyDetectScore currentEnemyDetectScore = EnemyDetectScore::None;
    // The defender's HUD marker (null: none).
    KorvEngine::Ref<WarningObjectController> warningObjectController;
    // The full-detail and the low-detail body, which wear the kit.
    KorvEngine::Ref<KorvEngine::SkinnedMeshRenderer> myRenderer;
    KorvEngine::Ref<KorvEngine::SkinnedMeshRenderer> myLoDRenderer;
    // The kits, chosen by the opposing side's indexTexture.
    std::vector<std::shared_ptr<KorvEngine::Texture>> textures;
    // Time spent sliding.
    float currentTimeSliding = 0.0f;
    // The status saved by Pause.
    EnemyStatus beforStop = EnemyStatus::None;
    // The side that spawned him and releases him after his slide.
    KorvEngine::Ref<TeamBController> teamBController;

protected:
    void Awake() override;
    void Update(float dt) override;
    void OnDisable() override;

private:
    bool StatusStep(float dt, float distance, const glm::vec3& player);
    void DetectNearMiss(float distance);
    void AwardNearMiss(const glm::vec3& player);
    void Aim(const glm::vec3& player);
    void Mark();
    void MoveForward(float distance);
    void SetAnim();
    void PlayIdle();
    void SetAnimationSpeed(float speed);
    void WearKit();
    void ShowMarker(bool shown);
    void ColourMarker(bool perfect);
    void FindAnim();
    OpponentPartners& Partners() const;

    float _rangeWarning = 0.0f;
    OpponentPartners* _partners = nullptr;
};

}  // namespace KorvProject
