/*
 * Runs the match as a status machine: Update does the work of the current status, and SetStatus
 * stores a new one, tells listeners and brings up its screen. StartGame clears the match, then
 * LoadMission, Startup, Run and FinishStep repeat for each step until the match clock is out and
 * TimeOut leads to Result. A goal or a loss starts a task that may show an advert before it ends
 * the step; a step number keeps an old task from ending a newer step. Scores, profile, teams,
 * boosts and notices hang on this flow.
 */
#include "core/GameManager.h"

#include "config/ConfigManager.h"
#include "core/EffectProgress.h"
#include "core/ProfileStorage.h"
#include "core/SoundManager.h"
#include "core/SoundProgress.h"
#include "opponents/ItemController.h"
#include "opponents/ObstructionController.h"
#include "opponents/TeamBController.h"
#include "opponents/WarningController.h"
#include "pitch/MapController.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/TaskScheduler.h"
#include "player/KorvRoute.h"
#include "player/MainCharacterController.h"
#include "platform/ui/RectTransform.h"
#include "screens/GuiManager.h"
#include "screens/MainUIController.h"
#include "screens/NoticeViewController.h"
#include "screens/ResultViewController.h"
#include "screens/TutorialManager.h"
#include "services/AdMediationManager.h"
#include "services/GameServicesManager.h"
#include "services/KorvSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace KorvProject {
namespace {

using KorvEngine::Log;

// The HUD, reached through the screen manager; null while there is none.
MainUIController* Hud() {
    GuiManager* gui = GuiManager::instance();
    return gui ? gui->mainUIController.get() : nullptr;
}

// The games-service wrapper, reached through the start-up object; null while there is none.
GameServicesManager* GamesService() {
    KorvSystem* system = KorvSystem::instance();
    return system ? system->gameServicesManager.get() : nullptr;
}

// The settings store of the running game; null without an engine (bare test scenes).
KorvEngine::SettingsStore* SettingsStoreOfGame() {
    KorvEngine::Engine* engine = KorvEngine::Engine::Current();
    return engine ? &engine->settings() : nullptr;
}

// The statuses in which a step of a match is no longer being played at all.
bool IsOutsideMatch(GameStatus status) {
    // Pause and Setting are left out because a step paused there can still go on;
    // StepWaitsForResume handles them. A status added here makes a waiting InterstitialGate give
    // up its step instead of ending it.
    return status == GameStatus::Menu || status == GameStatus::BoostShop || status == GameStatus::Result ||
           status == GameStatus::StartGame;
}

// The enum value is used as the index into timeShowInterstitialAds, so a new kind of advert needs
// its own slot there.
size_t SlotOf(GameManager::TypeInterstitialAds type) { return static_cast<size_t>(type); }

}  // namespace

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

// ---- Creation and frames -----------------------------------------------------------------------

void GameManager::Awake() {
    // Comes first because DrawFirstMission and FillScoreDefine read the tables it loads.
    LoadConfigTables();
    DrawFirstMission();
    InitControllers();
    ResetMatchScore();
    // Puts the cup entries at 0, so it has to run before LoadGame, which passes userData on to be
    // filled from the store.
    MakeAchievementData();
    ResetHudAndRoute();
    FillScoreDefine();
    KeepScreenAwake();
    ListenToFocusLoss();
    // 0 marks a slot as not yet armed; ArmInterstitialTimers fills it at the first count-down.
    timeShowInterstitialAds = {0.0f, 0.0f};
    // Read here rather than in Start, so that every component's Start (the tutorial's first of
    // all) already sees the saved profile.
    LoadGame();
}

void GameManager::Start() {
    SetStatus(GameStatus::Menu);
    if (SoundManager* sound = SoundManager::instance()) sound->SetSoundBG();
}

void GameManager::Update(float dt) {
    UpdateStatus(dt);
    UpdateScoreStatus();
}

void GameManager::OnDestroy() {
    // The subscription holds a plain this pointer, so it must be gone before the object is; a
    // pause reported later would call into a destroyed manager.
    StopListeningToFocusLoss();
    // The scene is torn down when the game ends cleanly; an object destroyed in play saves nothing.
    if (scene().IsTearingDown()) OnApplicationQuit();
}

void GameManager::LoadConfigTables() { ConfigManager::instance().Init(); }

void GameManager::DrawFirstMission() {
    goalNumber = 0;
    GenMissionID();
}

void GameManager::InitControllers() {
    if (MainCharacterController* player = mainCharacterController.get()) {
        player->Init();
    } else {
        Log::Warning("GameManager: the scene gives no MainCharacterController; the player side is left out");
    }
    if (TeamBController* team = teamBController.get()) {
        team->Init();
        team->RandomTexture();
    } else {
        Log::Warning("GameManager: the scene gives no TeamBController; the opponents are left out");
    }
    if (ObstructionController* obstructions = obstructionController.get()) {
        obstructions->Init();
    } else {
        Log::Warning("GameManager: the scene gives no ObstructionController; the water patches are left out");
    }
}

void GameManager::ResetMatchScore() {
    dicScore.clear();
    scoreStatus = GameScoreStatus::Normal;
}

void GameManager::MakeAchievementData() {
    userData.achievementData.clear();
    for (LevelCup level : {LevelCup::FirstStart, LevelCup::SteelCup, LevelCup::BronzeCup, LevelCup::SilverCup,
                           LevelCup::GoldCup}) {
        userData.achievementData.emplace(level, 0);
    }
}

void GameManager::ResetHudAndRoute() {
    if (MainUIController* hud = Hud()) hud->DefaultScore();
    if (KorvRoute* route = korvRoute.get()) route->CalculateSegments();
    currentAllSatus = AllStatus::None;
}

// Rows are matched by id, not by their order in the table: 1 to 4 map to the four kinds below,
// other ids are skipped, and of two rows with the same id the later one wins. With no table the
// scores stay as they were.
void GameManager::FillScoreDefine() {
    const ConfigScoreDefine* table = ConfigManager::instance().configScoreDefine();
    if (table == nullptr) return;
    for (const ScoreDefineConfig& row : table->GetAllConfig()) {
        switch (row.id) {
            case 1: dicScoreDefine[EnemyDetectScore::Good] = row.score; break;
            case 2: dicScoreDefine[EnemyDetectScore::Perfect] = row.score; break;
            case 3: dicScoreDefine[EnemyDetectScore::GoalGood] = row.score; break;
            case 4: dicScoreDefine[EnemyDetectScore::GoalPerfect] = row.score; break;
            default: break;
        }
    }
}

void GameManager::KeepScreenAwake() {
    if (KorvEngine::Engine* engine = KorvEngine::Engine::Current()) engine->device().SetKeepScreenAwake(true);
}

// The device tells when the game is sent to the background; the profile is saved then.
void GameManager::ListenToFocusLoss() {
    KorvEngine::Engine* engine = KorvEngine::Engine::Current();
    // A device already held means the handler is subscribed; a second subscription would overwrite
    // _focusHandle and leave the first one with no way to be removed.
    if (engine == nullptr || _focusDevice != nullptr) return;
    _focusDevice = &engine->device();
    _focusHandle = _focusDevice->ApplicationPauseChanged.Subscribe([this](bool paused) { OnApplicationPause(paused); });
}

void GameManager::StopListeningToFocusLoss() {
    if (_focusDevice != nullptr) _focusDevice->ApplicationPauseChanged.Unsubscribe(_focusHandle);
    _focusDevice = nullptr;
}

// ---- Status ------------------------------------------------------------------------------------

void GameManager::SetStatus(GameStatus status) {
    // Set before anything can change the status, so the screens and the trace get the status being
    // left. Going from Run to Pause gives sttBefore Run; the way back goes through Resume, so Run
    // is then entered with sttBefore Resume.
    sttBefore = _currentStatus;
    // Stop has to run before StoreStatus, because it reads the status being left in order to
    // remember it. Coming from Setting or Pause it is not called again, so a trip from Pause to
    // Setting and back keeps the remembered status.
    if (status == GameStatus::Pause && _currentStatus != GameStatus::Setting && _currentStatus != GameStatus::Pause) {
        Stop();
    }
    // The clock ran out during this step, so its end closes the match instead of loading another
    // mission.
    if (_currentStatus == GameStatus::Finish && status == GameStatus::FinishStep) {
        TurnStepEndIntoTimeOut();
    } else {
        StoreStatus(status);
    }
    ShowScreenOfStatus();
}

// Enters SetStatus a second time from within it: the inner call stores TimeOut and shows its
// screen, and the outer call, which stored nothing itself, then shows the screen for TimeOut once
// more. The inner call still finds Finish as the status being left.
void GameManager::TurnStepEndIntoTimeOut() {
    SetStatus(GameStatus::TimeOut);
    SetAllStatus(AllStatus::TimeOut);
}

void GameManager::StoreStatus(GameStatus status) {
    ForgetPausedResult(status);
    _currentStatus = status;
    TraceStatus();
    StatusChange.Raise();
}

void GameManager::ShowScreenOfStatus() {
    GuiManager* gui = GuiManager::instance();
    switch (_currentStatus) {
        case GameStatus::Startup: ArmInterstitialTimers(); break;
        case GameStatus::Result: EnterResult(); break;
        case GameStatus::Menu:
            if (gui) gui->ShowMainMenu(sttBefore);
            if (MainUIController* hud = Hud()) hud->EnableTapToContinue(false);
            break;
        case GameStatus::Setting:
            if (gui) gui->ShowSetting(sttBefore);
            break;
        case GameStatus::Pause:
            if (gui) gui->ShowPause(sttBefore);
            break;
        case GameStatus::Resume: Resume(); break;
        case GameStatus::BoostShop:
            if (gui) gui->ShowBoost(sttBefore);
            break;
        default:
            if (gui) gui->ShowScoreTable(sttBefore);
            break;
    }
}

// Runs at every count-down, but only a slot at 0 is filled. Were the delay 60 seconds, a first
// count-down at second 20 would set both slots to 80, and one at second 45 would leave them at 80.
// Until its slot's time is reached, a step ends without an advert.
void GameManager::ArmInterstitialTimers() {
    const float now = static_cast<float>(scene().time().timeSinceLevelLoad());
    for (float& slot : timeShowInterstitialAds) {
        if (slot <= 0.0f) slot = now + TimeDelayShowInterstitialAds;
    }
}

// Back from a pause taken on the result screen, the screen shows again as it was: the save and
// the result advert belong to the match's first arrival at its result.
void GameManager::EnterResult() {
    // The flag is taken and cleared at once, so it covers one return only; another pause on the
    // result sets it again in Stop.
    const bool backFromPause = _resultPaused;
    _resultPaused = false;
    if (GuiManager* gui = GuiManager::instance()) gui->ShowResult(sttBefore);
    if (backFromPause) return;
    SaveGame();
    ShowInterstitialAdsTimeOut();
}

// A pause taken on the result is over once the game goes anywhere but the pause, its settings,
// the resume and the result itself.
void GameManager::ForgetPausedResult(GameStatus status) {
    // Result, Pause, Setting, Pause, Resume, Result keeps the flag the whole way, so the match is
    // not saved a second time. Result, Pause, Menu drops it, so the next match's result counts as
    // a first arrival.
    if (status != GameStatus::Pause && status != GameStatus::Setting && status != GameStatus::Resume &&
        status != GameStatus::Result) {
        _resultPaused = false;
    }
}

void GameManager::Stop() {
    // Stopped again while paused (the tutorial's hint comes up during a pause): the status to
    // resume to stays the one before the first pause, or the match could never be resumed.
    if (_currentStatus != GameStatus::Pause && _currentStatus != GameStatus::Setting) sttBeforePause = _currentStatus;
    if (_currentStatus == GameStatus::Result) _resultPaused = true;
    _paused = true;
    if (MainCharacterController* player = mainCharacterController.get()) player->Pause();
    if (TeamBController* team = teamBController.get()) team->Pause();
}

// Reached through SetStatus(GameStatus::Resume), so the Resume status lasts only until the nested
// SetStatus puts the remembered one back. The controllers are let go after that, when the match
// already has its old status again.
void GameManager::Resume() {
    _paused = false;
    SetStatus(sttBeforePause);
    if (MainCharacterController* player = mainCharacterController.get()) player->Resume();
    if (TeamBController* team = teamBController.get()) team->Resume();
}

void GameManager::SkipFinishStep() { time = timeFinish; }

void GameManager::PlayerReplay() { SetStatus(GameStatus::StartGame); }

// An event is separate from the game status: this call leaves _currentStatus alone and passes the
// event to the trace, the sounds and then the effects. currentAllSatus holds the last one raised,
// so of two events in a row the second stays.
void GameManager::SetAllStatus(AllStatus allStatus) {
    currentAllSatus = allStatus;
    if (KorvEngine::Trace* trace = RecordingTrace()) trace->Add("event", {{"value", ToString(allStatus)}});
    if (SoundProgress* sounds = soundProsess.get()) sounds->SoundProgessEvent(allStatus);
    if (EffectProgress* effects = effectProgress.get()) effects->EffectProgessEvent(allStatus);
}

// ---- The statuses' frames ----------------------------------------------------------------------

void GameManager::UpdateStatus(float dt) {
    // One case runs per frame: a status set inside it gets its own first frame on the next Update.
    // Finish and ShowAds have no case because they wait for InterstitialGate to set FinishStep.
    switch (_currentStatus) {
        case GameStatus::LoadMission: UpdateLoadMission(); break;
        case GameStatus::Startup: UpdateStartup(dt); break;
        case GameStatus::Run: UpdateRun(dt); break;
        case GameStatus::FinishStep: UpdateFinishStep(dt); break;
        case GameStatus::TimeOut: UpdateTimeOut(dt); break;
        case GameStatus::StartGame: UpdateStartGame(); break;
        default: break;
    }
}

void GameManager::UpdateLoadMission() {
    SoundManager::pitch = 1.0f;
    if (TutorialManager* tutorial = TutorialManager::instance()) tutorial->ResetStepTutorial();
    ++_stepSerial;
    LoadMissionObjects();
    TraceMission();
    SetStatus(GameStatus::Startup);
    if (MainUIController* hud = Hud()) {
        hud->EnableTimeStartup(true);
        hud->EnableTimeTimeOut(false);
        hud->EnableBall(false);
    }
    RaiseArmedBoostEvents();
}

void GameManager::LoadMissionObjects() {
    MainUIController* hud = Hud();
    if (TeamBController* team = teamBController.get()) team->LoadMission();
    if (hud != nullptr) {
        if (WarningController* warnings = hud->warningController.get()) warnings->DisableAll();
    }
    if (ObstructionController* obstructions = obstructionController.get()) obstructions->LoadMission();
    if (MainCharacterController* player = mainCharacterController.get()) player->LoadMission();
    if (ItemController* items = itemController.get()) items->LoadMission();
    if (hud != nullptr) hud->CleanPosList();
}

void GameManager::RaiseArmedBoostEvents() {
    for (ItemType kind : GetListActiveBoot()) {
        switch (kind) {
            case ItemType::Shield: SetAllStatus(AllStatus::PlayerUsedShield); break;
            case ItemType::FireBall: SetAllStatus(AllStatus::PlayerUsedFireBall); break;
            case ItemType::ExtraScore: SetAllStatus(AllStatus::PlayerUsedExtraScore); break;
            default: break;
        }
    }
}

void GameManager::UpdateStartup(float dt) {
    // time is shared by the count-down, FinishStep and TimeOut, so whoever ends one wait must
    // leave it at 0 for the next. After UpdateStartGame it begins at -3: with a timeStartup of 3
    // the HUD would count down from 6, and Run would begin after 6 seconds.
    time += dt;
    if (timeStartup <= time) {
        SetStatus(GameStatus::Run);
        time = 0.0f;
        if (MainUIController* hud = Hud()) hud->EnableTimeStartup(false);
        if (MainCharacterController* player = mainCharacterController.get()) player->StartGame();
    } else if (MainUIController* hud = Hud()) {
        hud->SetTimeStartup(timeStartup - time);
    }
}

// The match clock counts running only: while the game is stopped in Run (the tutorial holding
// the match for its hint) it stands, or it could run out behind the hint with the footballer
// frozen for good.
void GameManager::UpdateRun(float dt) {
    if (_paused) return;
    // Not reset between steps: the clock covers the whole match, and ResetMatch puts it back to 0.
    currentTimePlay += dt;
    MainUIController* hud = Hud();
    if (currentTimePlay >= timePlay) {
        // The last frame usually overshoots; at 60.01 of 60 seconds the difference would be -0.01,
        // so the HUD is given 0 instead.
        if (hud != nullptr) hud->SetTimePlay(0.0f);
        SetStatus(GameStatus::Finish);
    } else if (hud != nullptr) {
        hud->SetTimePlay(timePlay - currentTimePlay);
    }
}

void GameManager::UpdateFinishStep(float dt) {
    time += dt;
    if (timeFinish <= time) {
        SetAllStatus(AllStatus::EndMission);
        SetStatus(GameStatus::LoadMission);
        time = 0.0f;
        if (MainUIController* hud = Hud()) hud->EnableTapToContinue(false);
    } else if (MainUIController* hud = Hud()) {
        hud->EnableTapToContinue(true);
    }
}

void GameManager::UpdateTimeOut(float dt) {
    time += dt;
    if (timeTimeOut <= time) {
        time = 0.0f;
        // Must come before SetStatus: entering Result saves the profile, and that save takes the
        // best score from userData, where this call puts it.
        PlayerResult();
        SetStatus(GameStatus::Result);
        if (MainUIController* hud = Hud()) hud->EnableTimeTimeOut(false);
        if (MainCharacterController* player = mainCharacterController.get()) player->ClearUsedBoots();
    } else if (MainUIController* hud = Hud()) {
        hud->EnableTimeTimeOut(true);
    }
}

void GameManager::UpdateStartGame() {
    LiftLeftOverPause();
    ResetMatch();
    // Needed besides the count in UpdateLoadMission: the status leaves StartGame in this very
    // frame, and with the old number a task still waiting from the previous match would take its
    // step for the current one.
    ++_stepSerial;
    SetStatus(GameStatus::LoadMission);
    time = -3.0f;  // the first count-down of a match is 3 seconds longer
}

// A match left from the pause screen is still frozen: only what Stop() froze is let go again,
// and no status remembered from the old match is entered again.
void GameManager::LiftLeftOverPause() {
    if (_paused) {
        _paused = false;
        if (MainCharacterController* player = mainCharacterController.get()) player->Resume();
        if (TeamBController* team = teamBController.get()) team->Resume();
    }
    sttBeforePause = GameStatus::None;
}

void GameManager::ResetMatch() {
    if (MainCharacterController* player = mainCharacterController.get()) player->PlayerReplay();
    if (ItemController* items = itemController.get()) items->PlayerReplay();
    ResetTeamGuest();
    currentTimePlay = 0.0f;
    MainUIController* hud = Hud();
    if (hud != nullptr) hud->SetTimePlay(timePlay);
    dicScore.clear();
    if (hud != nullptr) hud->DefaultScore();
    goalNumber = 0;
    GenMissionID();
    if (TeamBController* team = teamBController.get()) team->RandomTexture();
}

// ---- Scoring, missions and cups ----------------------------------------------------------------

void GameManager::PlayerPlusScore(EnemyDetectScore kind) {
    ++dicScore[kind];
    // HardMode stands for no boost here. A Good with ExtraScore active hands ExtraScore to the
    // HUD; the same Good without it, or with no player object, hands over HardMode.
    ItemType boost = ItemType::HardMode;
    if (!MatchingBoost(kind, boost)) return;
    if (kind == EnemyDetectScore::Good) SetAllStatus(AllStatus::PlayerHaveGood);
    if (kind == EnemyDetectScore::Perfect) SetAllStatus(AllStatus::PlayerHavePerfect);
    MainCharacterController* player = mainCharacterController.get();
    const bool charged = player != nullptr && player->ActiveBoot(boost);
    if (MainUIController* hud = Hud()) hud->PlayerPlusScore(kind, scoreStatus, charged ? boost : ItemType::HardMode);
}

// Good and Perfect go with ExtraScore, the two goal kinds with FireBall. On false, boost is left
// untouched, so the caller's starting value stands.
bool GameManager::MatchingBoost(EnemyDetectScore kind, ItemType& boost) {
    switch (kind) {
        case EnemyDetectScore::Good:
        case EnemyDetectScore::Perfect: boost = ItemType::ExtraScore; return true;
        case EnemyDetectScore::GoalGood:
        case EnemyDetectScore::GoalPerfect: boost = ItemType::FireBall; return true;
        default: return false;
    }
}

void GameManager::PlayerGoal() {
    // Raised before the draw, so the next mission already comes from the band for the new count.
    // It is loaded once LoadMission comes round.
    ++goalNumber;
    GenMissionID();
    if (MainCharacterController* player = mainCharacterController.get()) player->PlayerWinOrLose(true);
    if (TeamBController* team = teamBController.get()) team->PlayerWinOrLose(true);
    EndStep(TypeInterstitialAds::Goal);
}

// Draws no new mission, unlike PlayerGoal, so _mision stays as it was for the step that follows.
// The controllers and the HUD are told first, so they have the outcome before the task that ends
// the step is started.
void GameManager::PlayerLose() {
    if (MainCharacterController* player = mainCharacterController.get()) player->PlayerWinOrLose(false);
    if (TeamBController* team = teamBController.get()) team->PlayerWinOrLose(false);
    if (MainUIController* hud = Hud()) hud->PlayerWinOrLose(false);
    EndStep(TypeInterstitialAds::Fail);
}

void GameManager::PlayerLoseAmercement() {
    if (MainCharacterController* player = mainCharacterController.get()) player->PlayerLoseAmercement();
    if (TeamBController* team = teamBController.get()) team->PlayerWinOrLose(false);
    if (MainUIController* hud = Hud()) hud->PlayerWinOrLose(false);
    EndStep(TypeInterstitialAds::Fail);
}

void GameManager::EndStep(TypeInterstitialAds type) { ShowInterstitialAds(type); }

void GameManager::GenMissionID() {
    // Takes the first band whose limit is not below goalNumber, so the limits must rise. With
    // limits of 2, 5 and 9, three goals would give index 1, since 2 is too small and 5 is enough;
    // ten goals pass them all and leave the starting value, Hard. Without a mission table the
    // mission is 0.
    int32_t band = static_cast<int32_t>(MissionType::Hard);
    for (size_t i = 0; i < levelMissionType.size(); ++i) {
        if (levelMissionType[i] >= goalNumber) {
            band = static_cast<int32_t>(i);
            break;
        }
    }
    ConfigMission* missions = ConfigManager::instance().configMission();
    _mision = missions ? missions->GetRandomMission(static_cast<MissionType>(band)) : 0;
}

// While the tutorial is not done the drawn mission is hidden behind 0, but it stays in _mision and
// counts from the moment isTutorialDone is set.
int32_t GameManager::mission() const { return userData.isTutorialDone ? _mision : 0; }

void GameManager::SetDoubleScore() { scoreStatus = GameScoreStatus::Double; }

void GameManager::UpdateScoreStatus() {
    if (scoreStatus != GameScoreStatus::Double) return;
    // Goes back to 0 at the end of a spell so that the next one gets its full time. SetDoubleScore
    // does not touch it, so with a limit of 5 seconds a second call at second 3 still ends at
    // second 5.
    currentTimeDoubleScore += scene().time().deltaTime();
    if (currentTimeDoubleScore >= timeDoubleScore) {
        currentTimeDoubleScore = 0.0f;
        scoreStatus = GameScoreStatus::Normal;
    }
}

void GameManager::PlayerResult() {
    const MainUIController* hud = Hud();
    currentScore = hud ? hud->GetPlayerScore() : 0;
    if (userData.bestScore < currentScore) {
        // The old best is handed over before it is overwritten: with 1200 before and 1500 now,
        // bestScoreOld becomes 1200 and bestScore 1500. An equal score is no new best and changes
        // neither.
        ResultViewController::bestScoreOld = userData.bestScore;
        userData.bestScore = currentScore;
        const ConfigLevelCup* cups = ConfigManager::instance().configLevelCup();
        bestLevelCup = cups ? cups->DetectLevelCup(userData.bestScore) : LevelCup::FirstStart;
        SubmitBestScore(userData.bestScore);
    }
    UnlockReachedCups();
    if (KorvEngine::Trace* trace = RecordingTrace()) {
        trace->Add("result", {{"score", currentScore}, {"best", userData.bestScore}, {"cup", ToString(bestLevelCup)}});
    }
}

void GameManager::SubmitBestScore(int bestScore) {
    KorvEngine::Engine* engine = KorvEngine::Engine::Current();
    if (engine == nullptr || !engine->device().IsNetworkReachable()) return;
    if (GameServicesManager* games = GamesService()) games->SubmitScore(bestScore);
}

void GameManager::UnlockReachedCups() {
    if (bestLevelCup < LevelCup::SteelCup || bestLevelCup > LevelCup::GoldCup) return;
    GameServicesManager* games = GamesService();
    for (int32_t level = static_cast<int32_t>(LevelCup::FirstStart); level < static_cast<int32_t>(bestLevelCup);
         ++level) {
        int& reached = userData.achievementData[static_cast<LevelCup>(level)];
        if (reached != 0) continue;
        reached = 1;
        if (games != nullptr) games->UnlockAchievement(games->AchievementId(static_cast<LevelCup>(level)));
    }
}

// ---- Teams -------------------------------------------------------------------------------------

ConfigTeam* GameManager::TeamTable(std::string_view lookup) const {
    ConfigTeam* table = ConfigManager::instance().configTeam();
    if (table == nullptr || !table->isLoaded()) {
        Log::Error("GameManager: {}: the team table did not load, so there is no team", lookup);
        return nullptr;
    }
    return table;
}

const TeamConfig* GameManager::GetConfigHome() {
    // The row is copied into teamHome once found, and later calls return that copy without
    // searching; a failed search stores nothing, so the next call tries again.
    if (teamHome) return &*teamHome;
    ConfigTeam* table = TeamTable("the home team");
    if (table == nullptr) return nullptr;
    // Both lookups are inside the try, so a std::logic_error from the table turns into a logged
    // null instead of reaching the caller. A country without a row falls back to the default one.
    try {
        const TeamConfig* found = table->GetConfigByCountryCode(userData.countryCode, userData.countryState);
        if (found == nullptr) found = table->GetConfigDefault();
        if (found == nullptr) return nullptr;
        teamHome = *found;
    } catch (const std::logic_error& error) {
        Log::Error("GameManager: the home team: {}", error.what());
        return nullptr;
    }
    return &*teamHome;
}

const TeamConfig* GameManager::GetConfigGuest() {
    if (teamGuest) return &*teamGuest;
    // Drawn on first use and then kept until ResetTeamGuest. The pointer returned leads into
    // teamGuest, so it must not be held across a new match, which draws another opponent.
    ResetTeamGuest();
    return teamGuest ? &*teamGuest : nullptr;
}

void GameManager::ResetTeamGuest() {
    // Cleared first, so a draw that fails leaves no opponent instead of the last match's. The home
    // team is looked up before the draw because it is the one to be left out.
    teamGuest.reset();
    ConfigTeam* table = TeamTable("the opponent team");
    if (table == nullptr) return;
    const TeamConfig* home = GetConfigHome();
    if (home == nullptr) return;
    if (const TeamConfig* drawn = table->GetConfigRandomBut(home)) teamGuest = *drawn;
}

void GameManager::RandomCountry() {
    const ConfigTeam* table = TeamTable("a random country");
    if (table == nullptr) return;
    const TeamConfig* drawn = table->GetConfigRandom();
    if (drawn == nullptr) return;
    userData.countryCode = drawn->ctCode;
    userData.countryState = drawn->state;
}

std::optional<std::string> GameManager::GetSpriteFlag(std::string_view flagName) const {
    const auto found = std::find(spritesFlag.begin(), spritesFlag.end(), flagName);
    if (found == spritesFlag.end()) return std::nullopt;
    return *found;
}

// ---- Sound and profile -------------------------------------------------------------------------

void GameManager::SetIsEnableMusic(bool enable) {
    userData.isEnableMusic = enable;
    if (SoundManager* sound = SoundManager::instance()) sound->SetSoundBG();
}

void GameManager::LoadGame() {
    KorvEngine::SettingsStore* store = ProfileStore("read");
    MainCharacterController* player = mainCharacterController.get();
    if (store == nullptr || player == nullptr) {
        if (player == nullptr) Log::Warning("GameManager: no MainCharacterController, so the saved profile is not read");
        return;
    }
    const ProfileStorage::LoadResult loaded =
        ProfileStorage(*store).Load(userData, player->dicBoots, isLoadData, defaultItemCount, scene().random());
    _profileRead = loaded.loaded;
    if (!loaded.loaded) return;  // the store was wiped: nothing more to take from it
    ResultViewController::bestScoreOld = loaded.bestScore;
    indexItemNotEnough = static_cast<IndexItemNotEnough>(loaded.indexNotEnough);
    if (ItemController* items = itemController.get()) items->ApplyNewPercents();
}

void GameManager::SaveGame() {
    const MainCharacterController* player = mainCharacterController.get();
    if (player == nullptr) {
        // Saving without the inventory would wipe the stored boosts: nothing is written.
        Log::Error("GameManager: no MainCharacterController, so the profile is not saved");
        return;
    }
    SaveProfile(player->dicBoots);
}

void GameManager::OnApplicationQuit() { SaveOutsideResult(); }

void GameManager::OnApplicationPause(bool paused) {
    if (paused) SaveOutsideResult();
}

void GameManager::ClearData() {
    if (KorvEngine::SettingsStore* store = ProfileStore("cleared")) ProfileStorage(*store).ClearData();
}

void GameManager::SaveDictionaryItemTypeInt(std::string_view name, const BootMap* inData) {
    if (KorvEngine::SettingsStore* store = ProfileStore("written")) {
        ProfileStorage(*store).SaveDictionaryItemTypeInt(name, inData);
    }
}

GameManager::BootMap GameManager::LoadDictionaryItemTypeInt(std::string_view name) {
    KorvEngine::SettingsStore* store = ProfileStore("read");
    return store ? ProfileStorage(*store).LoadDictionaryItemTypeInt(name) : BootMap{};
}

KorvEngine::SettingsStore* GameManager::ProfileStore(std::string_view what) const {
    KorvEngine::SettingsStore* store = SettingsStoreOfGame();
    if (store == nullptr) Log::Warning("GameManager: no settings store, so the saved profile is not {}", what);
    return store;
}

void GameManager::SaveProfile(const BootMap& inventory) {
    if (KorvEngine::SettingsStore* store = ProfileStore("saved")) ProfileStorage(*store).Save(userData, inventory);
}

// Leaving the game (a quit, the background) is no result: the boosts armed for a match that
// has not ended are kept as boosts owned, as disarming them would give back, and the running
// match is left as it is. A run that did not read the store (loading switched off) leaves it
// as it found it, so the next normal start is a first launch.
void GameManager::SaveOutsideResult() {
    if (!_profileRead) {
        Log::Info("GameManager: the profile was not read in this run, so leaving the game saves nothing");
        return;
    }
    const MainCharacterController* player = mainCharacterController.get();
    if (player == nullptr) {
        Log::Error("GameManager: no MainCharacterController, so the profile is not saved");
        return;
    }
    SaveProfile(player->InventoryWithArmedGivenBack());
}

// ---- Social buttons ----------------------------------------------------------------------------

namespace {

constexpr const char* kNoticeTitle = "Notice";
constexpr const char* kNoConnection = "Failed to connect to Google.";
constexpr const char* kSignInQuestion = "You have to login google first. Do you want to login google?";
constexpr const char* kRateQuestion = "Please rate and review to help us make a better game for you.";
constexpr const char* kThankYou = "Thank you.";

// The notice dialog of the scene; null (with a warning) while there is none.
NoticeViewController* Notice() {
    NoticeViewController* notice = NoticeViewController::instance();
    if (notice == nullptr) Log::Warning("GameManager: there is no notice dialog to ask the player with");
    return notice;
}

void HideNotice() {
    if (NoticeViewController* notice = NoticeViewController::instance()) notice->Hide();
}

}  // namespace

void GameManager::ShowAchievements() {
    SetAllStatus(AllStatus::ButtonSettingScoreTable);
    SetAllStatus(AllStatus::ButtonScore);
    OpenGamesServicePage(&GameServicesManager::ShowAchievement);
}

void GameManager::ShowLeaderBoard() {
    SetAllStatus(AllStatus::ButtonScore);
    OpenGamesServicePage(&GameServicesManager::ShowLeaderBoard);
}

// Without a network the player is told so; a signed-in player sees the page; anyone else is
// asked to sign in first.
void GameManager::OpenGamesServicePage(void (GameServicesManager::*show)()) {
    if (!InternetReachable()) {
        ShowNoConnection();
        return;
    }
    GameServicesManager* games = GamesService();
    // A missing service is treated like a player who is not signed in: the question still comes
    // up, and its yes then looks for the service again.
    if (games != nullptr && games->IsSignedIn()) {
        (games->*show)();
        return;
    }
    AskToSignIn();
}

void GameManager::RateUs() {
    Log::Error(kRateQuestion);
    if (NoticeViewController* notice = Notice()) {
        notice->ShowMe(KorvMessageType::Question, "", kRateQuestion, [] { ThankForRating(); }, [] { HideNotice(); });
    }
}

bool GameManager::InternetReachable() {
    KorvEngine::Engine* engine = KorvEngine::Engine::Current();
    return engine != nullptr && engine->device().IsNetworkReachable();
}

void GameManager::ShowNoConnection() {
    if (NoticeViewController* notice = Notice()) {
        notice->ShowMe(KorvMessageType::OKBtnOnly, kNoticeTitle, kNoConnection, nullptr, nullptr);
    }
}

void GameManager::AskToSignIn() {
    if (NoticeViewController* notice = Notice()) {
        notice->ShowMe(
            KorvMessageType::Question, kNoticeTitle, kSignInQuestion,
            [] {
                if (GameServicesManager* games = GamesService()) games->Authenticate();
            },
            nullptr);
    }
}

// The store page goes to the operating system; whether anything opened it, the game is not told.
void GameManager::OpenStorePage() {
    KorvSystem* system = KorvSystem::instance();
    const AppIdentity app = system != nullptr && system->config() ? system->config()->app : AppIdentity{};
    const std::string link = app.StoreLink();
    KorvEngine::Engine* engine = KorvEngine::Engine::Current();
    if (engine == nullptr) {
        Log::Warning("GameManager: no device to open the store page {} with", link);
        return;
    }
    Log::Info("Opening the store page {}", link);
    engine->device().OpenLink(link);
}

// The rating question's yes: the store page, then thanks that stay until their OK (the dialog
// closed itself before running this, so the thanks are not closed with it).
void GameManager::ThankForRating() {
    OpenStorePage();
    HideNotice();
    if (NoticeViewController* notice = Notice()) {
        notice->ShowMe(KorvMessageType::OKBtnOnly, "", kThankYou, [] { HideNotice(); }, nullptr);
    }
}

// ---- Boosts ------------------------------------------------------------------------------------

void GameManager::AddBoot(ItemType itemType, int number) {
    if (MainCharacterController* player = mainCharacterController.get()) player->AddBoot(itemType, number);
}

void GameManager::UseBoot(ItemType itemType) {
    Log::Warning("USEBOOT {}", ToString(itemType));
    if (MainCharacterController* player = mainCharacterController.get()) player->UseBoot(itemType);
}

void GameManager::UnUseBoot(ItemType itemType) {
    if (MainCharacterController* player = mainCharacterController.get()) player->UnUseBoot(itemType);
}

int GameManager::GetAmountInvenBoot(ItemType itemType) const {
    const MainCharacterController* player = mainCharacterController.get();
    return player ? player->GetAmountInvenBoot(itemType) : 0;
}

int GameManager::GetAmountActiveBoot(ItemType itemType) const {
    const MainCharacterController* player = mainCharacterController.get();
    return player ? player->GetAmountActiveBoot(itemType) : 0;
}

std::vector<ItemType> GameManager::GetListActiveBoot() const {
    const MainCharacterController* player = mainCharacterController.get();
    return player ? player->GetListActiveBoot() : std::vector<ItemType>{};
}

void GameManager::GiveBackArmedBoots() {
    // GetListActiveBoot returns its list by value, so the loop stays valid while UnUseBoot changes
    // the player's armed boosts.
    for (ItemType kind : GetListActiveBoot()) UnUseBoot(kind);
}

// ---- Adverts between steps ---------------------------------------------------------------------

void GameManager::ShowInterstitialAds(TypeInterstitialAds type) {
    // One end per step: the first stores the step's number in _gateStep, and later calls with the
    // same number stop here. If step 7 ends in a goal and a loss is reported right after, only the
    // goal starts a task; step 8 brings a new number and may end again.
    if (_gateStep == _stepSerial) {
        Log::Warning("GameManager: the step has already ended; a second end of it is ignored");
        return;
    }
    _gateStep = _stepSerial;
    // The task gets a Ref and a ticket of its own, since it may still be waiting when this object
    // is gone or the step is over.
    scene().GetService<KorvEngine::TaskScheduler>().Start(
        InterstitialGate(KorvEngine::Ref<GameManager>(this), type, StepTicket{_stepSerial}), "ShowInterstitialAds");
}

void GameManager::ShowInterstitialAdsTimeOut() {
    scene().GetService<KorvEngine::TaskScheduler>().Start(InterstitialAtResult(KorvEngine::Ref<GameManager>(this)),
                                                          "ShowInterstitialAdsTimeOut");
}

// The end of a step: the step is over at once while its kind of advert is not due yet;
// otherwise, after the goal celebration, an interstitial is shown before the step ends. The
// step's end is applied only while that step is still the one being played (waiting through a
// pause until the match goes on); once the player has left it, nothing more happens.
// (Awaited tasks and waits are named locals: GCC 12 mishandles temporaries with destructors in a
// co_await expression.)
KorvEngine::Task<void> GameManager::InterstitialGate(KorvEngine::Ref<GameManager> self, TypeInterstitialAds type,
                                                     StepTicket ticket) {
    const size_t slot = SlotOf(type);
    const bool due = self->scene().time().timeSinceLevelLoad() >= self->timeShowInterstitialAds[slot];
    if (due && type == TypeInterstitialAds::Goal) {
        // Rounded down to whole seconds, so a timeFinish of 2.5 waits 2.
        KorvEngine::Seconds celebration(std::floor(self->timeFinish));
        co_await celebration;
    }
    if (due) {
        KorvEngine::Task<bool> stepBeforeAdvert = WaitForStep(self, ticket);
        const bool stillCurrent = co_await stepBeforeAdvert;
        // During the wait the player may have left for the menu or started a new match, or the
        // manager may be gone, so both the step and the object are tested before self is used
        // again.
        if (!stillCurrent || !self) co_return;
        // Finish must survive the advert: SetStatus turns FinishStep into TimeOut only from
        // Finish, and ShowAds in its place would send the game on to another mission though the
        // clock is out.
        if (self->currentStatus() != GameStatus::Finish) self->SetStatus(GameStatus::ShowAds);
        KorvEngine::Task<bool> advert = InterstitialBehindBlocker(self);
        const bool shown = co_await advert;
        if (!self) co_return;
        if (shown) {
            // Only a shown advert puts the next one off, and only for its own kind; after a
            // refused one the slot stays due and the next end of this kind tries again. The delay
            // is counted from the end of the advert, not from its start.
            self->timeShowInterstitialAds[slot] =
                static_cast<float>(self->scene().time().timeSinceLevelLoad()) + TimeDelayShowInterstitialAds;
        }
    }
    // Tested again because the player can pause or leave in the meantime. A pause taken on Finish
    // is waited out as well, so that FinishStep arrives while the status is Finish again and
    // becomes TimeOut.
    KorvEngine::Task<bool> stepAtEnd = WaitForStep(self, ticket);
    const bool stillCurrent = co_await stepAtEnd;
    if (stillCurrent && self) self->SetStatus(GameStatus::FinishStep);
}

KorvEngine::Task<void> GameManager::InterstitialAtResult(KorvEngine::Ref<GameManager> self) {
    KorvEngine::Task<bool> advert = InterstitialBehindBlocker(self);
    co_await advert;
}

// The touch blocker is up exactly while the advert is on its way or on screen: it comes down
// after a shown, refused or failed advert, after one that ended with an error, and when the
// wait is cancelled.
KorvEngine::Task<bool> GameManager::InterstitialBehindBlocker(KorvEngine::Ref<GameManager> self) {
    self->SetTouchBlocker(true);
    bool shown = false;
    try {
        KorvEngine::Task<bool> advert = ShowInterstitialNow();
        shown = co_await advert;
    } catch (...) {
        if (self) self->SetTouchBlocker(false);
        throw;
    }
    if (self) self->SetTouchBlocker(false);
    co_return shown;
}

KorvEngine::Task<bool> GameManager::WaitForStep(KorvEngine::Ref<GameManager> self, StepTicket ticket) {
    // Gives true once the step is current and not held by a pause, false when it is over or the
    // manager is gone. It loops because the end of a pause proves nothing: going from Pause to
    // Menu ends the wait too, and the next test then leads to false.
    while (self && self->StepStillCurrent(ticket)) {
        if (!self->StepWaitsForResume()) co_return true;
        // The condition also holds once self is gone; otherwise the task would go on waiting for a
        // status that can no longer change.
        KorvEngine::WaitUntil resumed([self] { return !self || !self->StepWaitsForResume(); });
        co_await resumed;
    }
    co_return false;
}

KorvEngine::Task<bool> GameManager::ShowInterstitialNow() {
    KorvSystem* system = KorvSystem::instance();
    AdMediationManager* ads = system ? system->adMediationManager.get() : nullptr;
    if (ads == nullptr) co_return false;
    bool shown = false;
    try {
        KorvEngine::Task<bool> advert = ads->ShowInterstitialAsync();
        shown = co_await advert;
    } catch (const KorvEngine::TaskCancelled&) {
        // Let through before the general handler can take it for a failed advert, or the cancelled
        // task would carry on as if the advert had merely not been shown.
        throw;
    } catch (const std::exception& error) {
        Log::Error("GameManager: the interstitial ended with an error ({}); it counts as not shown", error.what());
    }
    co_return shown;
}

bool GameManager::StepStillCurrent(const StepTicket& ticket) const {
    // The number alone is not enough: going to the menu does not raise it until a new match
    // starts, so the status has to be one of a match too.
    return ticket.step == _stepSerial && !IsOutsideMatch(_currentStatus);
}

bool GameManager::StepWaitsForResume() const {
    // Resume is not listed because the remembered status replaces it within the same SetStatus
    // call.
    return _currentStatus == GameStatus::Pause || _currentStatus == GameStatus::Setting;
}

void GameManager::SetTouchBlocker(bool blocked) {
    GuiManager* gui = GuiManager::instance();
    if (gui == nullptr) return;
    if (KorvEngine::GameObject* blocker = gui->BlockTouchUi.get()) blocker->SetActive(blocked);
}

// ---- Trace -------------------------------------------------------------------------------------

KorvEngine::Trace* GameManager::RecordingTrace() {
    KorvEngine::Trace& trace = scene().GetService<KorvEngine::Trace>();
    // Null while nothing is recorded, so callers do not build the trace's fields for nothing.
    return trace.IsRecording() ? &trace : nullptr;
}

void GameManager::TraceStatus() {
    if (KorvEngine::Trace* trace = RecordingTrace()) {
        trace->Add("status", {{"value", ToString(_currentStatus)}, {"before", ToString(sttBefore)}});
    }
}

void GameManager::TraceMission() {
    // Records mission(), not _mision, so a step played before the tutorial is done shows up as 0.
    if (KorvEngine::Trace* trace = RecordingTrace()) trace->Add("mission", {{"mission", mission()}});
}

}  // namespace KorvProject
