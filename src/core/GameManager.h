#pragma once

#include "config/TeamConfig.h"
#include "core/KorvEnums.h"
#include "core/UserData.h"
#include "platform/core/Event.h"
#include "platform/core/InsertionOrderedMap.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneSingleton.h"
#include "platform/tasks/Task.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KorvEngine {
class Device;
class SettingsStore;
class Trace;
}  // namespace KorvEngine

namespace KorvProject {

class ConfigTeam;
class EffectProgress;
class GameServicesManager;
class ItemController;
class KorvRoute;
class MainCharacterController;
class MapController;
class ObstructionController;
class SoundProgress;
class TeamBController;

// The hub of a match: owns the match status and its clock, the waits between the steps of a
// match, the score, mission and cup rules, the player's profile, and the timing of the adverts
// between steps. Every status change of the game goes through SetStatus; every game event
// through SetAllStatus.
//
// The scene sets the references and the tuning values below before the component wakes
// (GameScene builds the scene in one load batch and adds this component last, so its Awake
// runs after the Awake of every object it calls into).
class GameManager : public KorvEngine::SceneSingleton<GameManager> {
public:
    // Which advert slot the end of a step uses; indexes timeShowInterstitialAds.
    enum class TypeInterstitialAds : int32_t { Fail = 0, Goal = 1 };

    GameManager();
    ~GameManager() override;

    // ---- Match status ----------------------------------------------------------------------

    // Changes the match status: remembers the one before, raises StatusChange and shows the
    // screen of the new status. Handlers may change the status again from inside.
    void SetStatus(GameStatus status);
    // The current match status.
    GameStatus GetCurrentStatus() const { return _currentStatus; }
    // The current match status.
    GameStatus currentStatus() const { return _currentStatus; }
    // Freezes the player side and the opponents and remembers the status to resume to.
    void Stop();
    // Goes back to the status before the pause and lets the player side and opponents go on.
    void Resume();
    // Whether the player side and the opponents are frozen by Stop() (until Resume() or the next
    // match start lets them go).
    bool IsStopped() const { return _paused; }
    // Ends the wait after a step on the next frame (a finger went down).
    void SkipFinishStep();
    // Starts a new match.
    void PlayerReplay();
    // Reports a game event: its sound and its effect are played.
    void SetAllStatus(AllStatus allStatus);

    // ---- Scoring, missions and cups ----------------------------------------------------------

    // Counts one scoring event and lets the HUD add its points (spending a matching boost).
    void PlayerPlusScore(EnemyDetectScore kind);
    // The step ends with a goal: the next mission is drawn and the step ends.
    void PlayerGoal();
    // The step ends with a fall or a lost ball.
    void PlayerLose();
    // The step ends with a card.
    void PlayerLoseAmercement();
    // Draws the mission of the next step from the band of the goals scored so far.
    void GenMissionID();
    // The mission the next step plays (0, the tutorial, until the tutorial is done).
    int32_t mission() const;
    // Doubles every point for timeDoubleScore seconds (a debug key).
    void SetDoubleScore();
    // Ends the double-score period once it has lasted timeDoubleScore (every frame).
    void UpdateScoreStatus();
    // Works out the final score, the best score and the cups reached, at the end of a match.
    void PlayerResult();

    // The player's team (from the profile's country, else the default team); null without a
    // team table.
    const TeamConfig* GetConfigHome();
    // The opponent team of this match; null without a team table.
    const TeamConfig* GetConfigGuest();
    // Draws a new opponent team (every new match).
    void ResetTeamGuest();
    // Gives the player the country of a random team (the menu's play button).
    void RandomCountry();
    // The flag image of that name (the image's name), or nothing.
    std::optional<std::string> GetSpriteFlag(std::string_view flagName) const;

    // ---- Sound and profile -------------------------------------------------------------------

    // Whether background music is on (the profile's switch).
    bool isEnableMusic() const { return userData.isEnableMusic; }
    // Switches background music on or off; the music follows at once.
    void SetIsEnableMusic(bool enable);
    // A boost kind → count map as the profile keeps it (the inventory).
    using BootMap = KorvEngine::InsertionOrderedMap<ItemType, int>;

    // Reads the profile and the boost inventory from the settings store.
    void LoadGame();
    // Writes the profile and the boost inventory to the settings store (at a result: the boosts
    // armed for the match just played are spent).
    void SaveGame();
    // The game is quitting cleanly: the profile is saved, each armed boost as one boost owned.
    void OnApplicationQuit();
    // The game's window lost (true) or got back (false) the focus; losing it saves the profile as
    // a quit does, as a phone game does when it is sent to the background.
    void OnApplicationPause(bool paused);
    // Deletes the saved profile and inventory, keeping the scarce-kind choice (maintenance).
    void ClearData();
    // Saves a kind → count map under the key in the inventory's encoding; null saves nothing.
    void SaveDictionaryItemTypeInt(std::string_view name, const BootMap* inData);
    // Reads a kind → count map saved under the key (empty when there is none).
    BootMap LoadDictionaryItemTypeInt(std::string_view name);
    // Whether the match is paused from its result screen, so that resuming shows the result again
    // without entering it again.
    bool IsPausedAtResult() const { return _resultPaused; }

    // ---- Social buttons (leaderboard, achievements, rating) ---------------------------------

    // The achievements button: its cues, then the player's achievements, or a notice saying why
    // they cannot be shown (no internet, not signed in to the games service).
    void ShowAchievements();
    // The leaderboard button: its cue, then the leaderboard, or a notice saying why it cannot be
    // shown (no internet, not signed in to the games service).
    void ShowLeaderBoard();
    // The rate button: asks the player to rate the game; yes opens the game's store page and
    // thanks the player.
    void RateUs();

    // ---- Boosts (the player's inventory and armed boosts) ------------------------------------

    // Gives the player number more boosts of the kind.
    void AddBoot(ItemType itemType, int number);
    // Arms one owned boost of the kind for the next match.
    void UseBoot(ItemType itemType);
    // Disarms the kind and gives one boost back.
    void UnUseBoot(ItemType itemType);
    // How many boosts of the kind the player owns.
    int GetAmountInvenBoot(ItemType itemType) const;
    // How many charges of the kind are left armed.
    int GetAmountActiveBoot(ItemType itemType) const;
    // The armed kinds that still have charges, in the order they were armed.
    std::vector<ItemType> GetListActiveBoot() const;
    // A match left unfinished: every armed kind with charges left goes back to the stock as one
    // boost, as disarming it in the shop would.
    void GiveBackArmedBoots();

    // ---- Adverts between steps ---------------------------------------------------------------

    // Ends the step, showing an interstitial first when one of this kind is due.
    void ShowInterstitialAds(TypeInterstitialAds type);
    // Shows an interstitial after the result screen, when the advert service has one.
    void ShowInterstitialAdsTimeOut();

    // ---- Fields set in the scene -------------------------------------------------------------

    float SpeedRunModify = 1.0f;     // multiplier of a defender's run speed
    float SpeedSlideModify = 1.0f;   // multiplier of a defender's slide speed
    float RangerSlideModify = 1.0f;  // multiplier of a defender's slide range
    float RangeAttackModify = 1.0f;  // multiplier of a defender's attack range

    // Per TypeInterstitialAds slot, the earliest time since the scene was loaded at which that
    // slot's interstitial may show.
    std::array<float, 2> timeShowInterstitialAds{0.0f, 0.0f};
    // Seconds between two interstitials of one slot.
    static inline float TimeDelayShowInterstitialAds = 30.0f;

    KorvEngine::Ref<MainCharacterController> mainCharacterController;
    KorvEngine::Ref<MapController> mapController;
    KorvEngine::Ref<TeamBController> teamBController;
    KorvEngine::Ref<ObstructionController> obstructionController;
    KorvEngine::Ref<ItemController> itemController;
    KorvEngine::Ref<KorvRoute> korvRoute;

    // Raised on every status change.
    KorvEngine::Event StatusChange;
    // The last game event passed to SetAllStatus.
    AllStatus currentAllSatus = AllStatus::None;
    KorvEngine::Ref<SoundProgress> soundProsess;
    KorvEngine::Ref<EffectProgress> effectProgress;

    float timePlay = 75.0f;       // length of a match's running time, seconds
    float currentTimePlay = 0.0f;  // running time used so far
    float timeStartup = 3.0f;     // count-down before each step, seconds
    float timeFinish = 2.0f;      // wait after a step before the next mission, seconds
    float timeTimeOut = 2.0f;     // wait between the end of the match and the result, seconds
    float time = 0.0f;            // stopwatch of the count-down and of the two waits
    GameStatus sttBefore = GameStatus::None;       // the status before the latest SetStatus
    GameStatus sttBeforePause = GameStatus::None;  // the status to go back to on resume

    // ---- Scoring, missions and cups ----------------------------------------------------------

    std::map<EnemyDetectScore, int> dicScore;        // scoring events of this match, per kind
    std::map<EnemyDetectScore, int> dicScoreDefine;  // points per kind, from the score table
    GameScoreStatus scoreStatus = GameScoreStatus::Normal;
    float timeDoubleScore = 10.0f;         // how long a double-score period lasts, seconds
    float currentTimeDoubleScore = 0.0f;   // time spent in the current double-score period
    int goalNumber = 0;                    // goals of this match
    std::vector<int> levelMissionType{2, 5};  // goal-count thresholds of the difficulty bands
    int currentScore = 0;                  // final score of the last finished match
    LevelCup bestLevelCup = LevelCup::FirstStart;  // cup of the best score
    std::vector<std::string> spritesFlag;  // the flag images, each named after a team's flagName
    std::optional<TeamConfig> teamHome;    // the player's team, once worked out
    std::optional<TeamConfig> teamGuest;   // the opponent team of this match

    // ---- Profile -----------------------------------------------------------------------------

    UserData userData;                  // the player's profile
    int defaultItemCount = 3;           // boosts of each collectable kind on a first launch
    bool isLoadData = true;             // false: the start wipes the saved profile instead of reading it
    IndexItemNotEnough indexItemNotEnough = IndexItemNotEnough::None;  // the scarce collectable kind

protected:
    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

private:
    // What an advert gate remembers of the step it ends.
    struct StepTicket {
        uint64_t step = 0;  // the step serial when the gate began
    };

    static KorvEngine::Task<void> InterstitialGate(KorvEngine::Ref<GameManager> self, TypeInterstitialAds type,
                                                   StepTicket ticket);
    static KorvEngine::Task<void> InterstitialAtResult(KorvEngine::Ref<GameManager> self);
    // True once the step of the ticket may end (waiting through a pause); false once it is gone.
    static KorvEngine::Task<bool> WaitForStep(KorvEngine::Ref<GameManager> self, StepTicket ticket);
    // Shows an interstitial behind the touch blocker; whether it was shown.
    static KorvEngine::Task<bool> InterstitialBehindBlocker(KorvEngine::Ref<GameManager> self);
    // Shows an interstitial through the advert wrapper; false when none could be shown, it
    // failed or it ended with an error.
    static KorvEngine::Task<bool> ShowInterstitialNow();

    // Creation
    void LoadConfigTables();
    void DrawFirstMission();
    void InitControllers();
    void ResetMatchScore();
    void MakeAchievementData();
    void ResetHudAndRoute();
    void FillScoreDefine();
    void KeepScreenAwake();
    void ListenToFocusLoss();
    void StopListeningToFocusLoss();

    // SetStatus
    void TurnStepEndIntoTimeOut();
    void StoreStatus(GameStatus status);
    void ShowScreenOfStatus();
    void ArmInterstitialTimers();
    void EnterResult();
    void ForgetPausedResult(GameStatus status);

    // UpdateStatus
    void UpdateStatus(float dt);
    void UpdateLoadMission();
    void UpdateStartup(float dt);
    void UpdateRun(float dt);
    void UpdateFinishStep(float dt);
    void UpdateTimeOut(float dt);
    void UpdateStartGame();
    void LoadMissionObjects();
    void RaiseArmedBoostEvents();
    void LiftLeftOverPause();
    void ResetMatch();

    // Scoring and results
    static bool MatchingBoost(EnemyDetectScore kind, ItemType& boost);
    void SubmitBestScore(int bestScore);
    void UnlockReachedCups();
    void EndStep(TypeInterstitialAds type);

    // Profile
    KorvEngine::SettingsStore* ProfileStore(std::string_view what) const;
    void SaveProfile(const BootMap& inventory);
    void SaveOutsideResult();

    // Teams
    ConfigTeam* TeamTable(std::string_view lookup) const;

    // Social buttons
    void OpenGamesServicePage(void (GameServicesManager::*show)());
    static bool InternetReachable();
    static void ShowNoConnection();
    static void AskToSignIn();
    static void OpenStorePage();
    static void ThankForRating();

    // Adverts
    bool StepStillCurrent(const StepTicket& ticket) const;
    bool StepWaitsForResume() const;
    void SetTouchBlocker(bool blocked);

    // Trace
    KorvEngine::Trace* RecordingTrace();  // the scene's trace when anyone takes records, else null
    void TraceStatus();
    void TraceMission();

    GameStatus _currentStatus = GameStatus::None;
    int32_t _mision = 0;
    uint64_t _stepSerial = 0;           // counts the mission loads and match starts
    uint64_t _gateStep = UINT64_MAX;    // the step whose end an advert gate has begun
    KorvEngine::Device* _focusDevice = nullptr;  // the device whose focus changes are listened to
    KorvEngine::EventHandle _focusHandle;
    bool _paused = false;               // Stop() has frozen the player side and the opponents
    bool _resultPaused = false;         // paused from the result, whose entry has already run
    bool _profileRead = false;          // LoadGame read the profile from the store (not wiped it)
};

}  // namespace KorvProject
