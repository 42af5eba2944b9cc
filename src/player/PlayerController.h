#pragma once

#include "core/KorvEnums.h"
#include "platform/animation/WrapMode.h"
#include "platform/scene/Ref.h"
#include "player/CharacterController.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KorvEngine {
class Animation;
class Collider;
}  // namespace KorvEngine

namespace KorvProject {

class MainCharacterController;
class PlayerPartners;

// The footballer: keeps his lane and slides to it, plays a clip per status (and makes the ball
// play its matching clip), reacts to what his forward sensor runs into (defenders, water, the
// referee, the kick line) and runs the kick from the kick line until the ball leaves his foot.
// He hangs under the main character, which carries the forward run.
class PlayerController : public CharacterController {
public:
    // Receives the game events the footballer raises (PlayerRun, PlayerChangeLane, …).
    using AllStatusSink = std::function<void(AllStatus)>;

    // The clips he plays, by status; the kick and win clips end in their number.
    static constexpr std::string_view kClipIdle = "Player01_Idle_01";
    static constexpr std::string_view kClipRun = "Player01_Chay_01";
    static constexpr std::string_view kClipLeft = "Player01_QuaTrai_01";
    static constexpr std::string_view kClipRight = "Player01_QuaPhai_01";
    static constexpr std::string_view kClipFall = "Player01_Bidonnga_01_Phai";
    static constexpr std::string_view kClipKickPrefix = "Player01_Sut_0";
    static constexpr std::string_view kClipAfterKick = "Player01_Saukhisut_01";
    static constexpr std::string_view kClipAfterKickPrefix = "Player01_Saukhisut_0";
    static constexpr std::string_view kClipLose = "Player01_Thua_01";
    static constexpr std::string_view kClipWinPrefix = "Player01_ChienThang_0";
    static constexpr std::string_view kClipSlide = "Player01_Truotte_01";
    static constexpr std::string_view kClipAmercement = "Player01_Dungtrongtai_01";
    static constexpr std::string_view kClipRevet = "Player01_DunglainhinTT_01";
    static constexpr std::string_view kClipLoseAmercement = "Player01_Thatvong_01";

    // His run and lane speeds until the scene values set them: the kick line (120 ahead) in 5 s,
    // one lane in under a tenth of a second.
    PlayerController();

    // The characters' Init with a mission row's values stays reachable; the footballer takes none.
    using CharacterController::Init;
    // Readies him at match start-up: middle lane, standing, the ball at his foot.
    void Init();
    // Puts him back at the start of a mission: middle lane, standing, the ball at his foot.
    void Revive();
    // Moves him one lane to the left while he runs; refused at the edge or when not running.
    void MoveLeft();
    // Moves him one lane to the right while he runs; refused at the edge or when not running.
    void MoveRight();
    // A defender brought him down (unless a shield takes the hit).
    void PlayerFall();
    // He ran into water and skids (unless a shield takes it).
    void PlayerSlide();
    // He ran into the referee (unless a shield takes it).
    void PlayerAmercement();
    // He reached the kick line: the camera turns to the goal and he winds up.
    void PlayerKicking();
    // Starts the kick clip and shows the ball marker, when he is running.
    void Kick();
    // An accepted trail: the frozen kick goes on towards this target with these bends.
    void Kicking(const glm::vec3& hit, const std::vector<glm::vec2>& bends);
    // Clip event at the wind-up: he and the ball freeze, the goalkeeper paces, defenders stop.
    void BeginKick();
    // Clip event at the foot's contact: the ball leaves along its route.
    void KickDone();
    // Clip event at the end of a clip of this status.
    void FinishAnimation(PlayerStatus status);
    // Shows the step won or lost.
    void PlayerWinOrLose(bool isWin);
    // The referee whistled: he stands for the card.
    void Revet();
    // Changes his status: raises its game event and plays its clip (some changes are refused).
    void SetStatus(PlayerStatus status);
    // Hands the goal to the ball.
    void GoalGoalGoal();
    // Whether a touch at this screen point starts on him.
    bool MyRayCast(glm::vec2 screenPoint) const;
    // Whether he is still in the step (not lost).
    bool isAlive() const;
    // Plays his clips, and the ball's, at this speed.
    void SetAnimationSpeed(float speed);
    // Freezes him while the match is paused; a second pause changes nothing.
    void Pause() override;
    // Lets him go on after a pause in the status he had.
    void Resume() override;

    // Sends the game events to this receiver instead of GameManager::SetAllStatus (tests and
    // tools); an empty receiver sends them to GameManager again.
    void SetAllStatusSink(AllStatusSink sink);
    // Who the ball, camera and goalkeeper calls go to (null: nobody).
    void SetPartners(PlayerPartners* partners);

    // The main character he hangs under (his parent's, unless the scene gives another).
    KorvEngine::Ref<MainCharacterController> mainCharacterController;
    // His clip player (his own object's, unless the scene gives another).
    KorvEngine::Ref<KorvEngine::Animation> anim;
    // The pick collider a drag must start on to draw a trail.
    KorvEngine::Ref<KorvEngine::Collider> myCollider;
    // Current status.
    PlayerStatus currentStatus = PlayerStatus::None;
    // The status saved by Pause.
    PlayerStatus beforStop = PlayerStatus::None;
    // Local scale saved by Init and Revive; restored before most clip changes.
    glm::vec3 lastLocalScale{1.0f};
    // Number of the current kick clip, 1 to 5.
    int indexKick = 1;
    // Number of the current win clip, 1 or 2; 0 until the first win.
    int indexWin = 0;
    // The bend samples of the accepted trail.
    std::vector<glm::vec2> values;
    // The kick target on the goal (world position).
    glm::vec3 positionHit{0.0f};
    // Whether the current kick has its trail (drawn during the wind-up or after it froze).
    bool trailTaken = false;
    // Previous and current clip playback speed.
    float lastAnimationSpeed = 1.0f;
    float currentAnimationSpeed = 1.0f;

protected:
    void Awake() override;
    void Update(float dt) override;

private:
    void ResetPlacement(bool zeroPosition);
    void ListenToClipEvents();
    bool IsRunning() const;
    bool CanTakeHazard() const;
    bool ShieldTakesHit();
    bool AcceptHazard();
    static bool IsRefused(PlayerStatus from, PlayerStatus to);
    void RaiseCues(PlayerStatus status);
    void SlideToLane(float dt);
    void SetAnim();
    void SetAnimRun();
    void PlayKickClip();
    void PlayWinClip();
    void PlayLoseClip();
    bool PlayClip(std::string_view clip, std::optional<KorvEngine::WrapMode> wrap, float fade, bool restoreScale);
    // The numbered clip's name, in a buffer kept between calls (valid until the next call).
    std::string_view ClipName(std::string_view prefix, int number);
    void FadeTo(std::string_view clip, float fade, bool completeOthers);
    int DrawNumber(int low, int high);
    void ShowBallMarker(bool value);
    void NextTutorialStep();
    void LoseStep(bool amercement);
    void RaiseAllStatus(AllStatus status);
    MainCharacterController* Main();
    PlayerPartners& Partners() const;

    AllStatusSink _allStatusSink;
    PlayerPartners* _partners = nullptr;
    std::string _clipName;  // the buffer of ClipName
};

}  // namespace KorvProject
