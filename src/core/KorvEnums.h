#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The game's shared vocabulary of status values, event values and kinds. The numbers are fixed:
// the game compares ranges of them, keys dictionaries and indexes arrays with them, saves them in
// the profile and reads them from the config tables.
//
// Every enumeration has a name table (in KorvEnums.cpp) with three operations:
//   ToString(value)     the member's name ("Shield"); "" for a value that is no member, so a
//                       caller that must show such a value prints static_cast<int32_t>(value);
//   TryParse(name, out) the member with exactly that name (case counts); false, out untouched;
//   AllValues<X>()      every member of X, in declaration order.
namespace KorvProject {

// Every member of an enumeration of this file, in declaration order.
template <typename E>
std::span<const E> AllValues();

// ---- Match flow -------------------------------------------------------------------------------

// The state of the match state machine.
enum class GameStatus : int32_t {
    None = 0,          // before the first status is set
    LoadMission = 1,   // the next mission (one attack) is being set up; lasts one frame
    Startup = 2,       // count-down before the run
    Run = 3,           // the match clock runs
    FinishStep = 4,    // an attack ended (goal, fall or card); waiting before the next mission
    Finish = 5,        // the clock ran out while the last step is still being played
    Result = 6,        // the result screen
    Menu = 7,          // the main menu
    Setting = 8,       // the settings screen
    Pause = 9,         // paused
    Resume = 10,       // request to go back to the status before the pause; lasts while applied
    TimeOut = 11,      // the match is over; short pause before the result
    BoostShop = 12,    // the boost shop before a match
    StartGame = 13,    // a new match is being reset; lasts one frame
    ShowAds = 14,      // an interstitial advert is on screen between steps
};
std::string_view ToString(GameStatus value);
bool TryParse(std::string_view name, GameStatus& out);
template <> std::span<const GameStatus> AllValues<GameStatus>();

// The game event vocabulary: every event of any component is reported as one of these, and the
// sound and effect cue tables are keyed by it. Values run 0..66 without gaps.
enum class AllStatus : int32_t {
    None = 0,                      // never raised; the last event before any event
    PlayerIdle = 1,                // player character enters Standing
    PlayerRun = 2,                 // player character enters Running
    PlayerChangeLane = 3,          // player enters MovingLeft/MovingRight, just before 34 or 35
    PlayerBumpSoccer = 4,          // player character enters Fall (run into by a defender)
    PlayerBumpReferee = 5,         // player character enters Amercement
    PlayerRevet = 6,               // player character enters Revet
    PlayerBumpWarter = 7,          // player character enters Slide (on water)
    PlayerBeginKick = 8,           // player character enters Kick
    PlayerKickDone = 9,            // player enters KickDone with no fire-ball charge used
    PlayerWin = 10,                // player character enters Win
    PlayerLose = 11,               // player character enters Lose or LoseAmercement
    SoccerIdle = 12,               // a defender enters Standing
    SoccerWarning = 13,            // a defender enters Warning
    SoccerRun = 14,                // a defender enters Running
    SoccerSlide = 15,              // a defender enters Sliding
    RefereeIdle = 16,              // the referee enters Standing
    RefereeFall = 17,              // the referee enters Fall
    RefereeAmerce = 18,            // the referee enters Amerce
    RefereeToot = 19,              // the referee enters Toot
    GoalKeeperIdle = 20,           // the goalkeeper enters Stand
    GoalKeeperChangeLane = 21,     // the goalkeeper enters MovingLeft or MovingRight
    GoalKeeperClawTopLeft = 22,    // the goalkeeper enters ClawTopLeft
    GoalKeeperClawTopCenter = 23,  // the goalkeeper enters ClawTopCenter
    GoalKeeperClawTopRight = 24,   // the goalkeeper enters ClawTopRight
    GoalKeeperClawMidLeft = 25,    // the goalkeeper enters ClawMidLeft
    GoalKeeperClawMidCenter = 26,  // the goalkeeper enters ClawMidCenter
    GoalKeeperClawMidRight = 27,   // the goalkeeper enters ClawMidRight
    GoalKeeperClawBotLeft = 28,    // the goalkeeper enters ClawBotLeft
    GoalKeeperClawBotCenter = 29,  // the goalkeeper enters ClawBotCenter
    GoalKeeperClawBotRight = 30,   // the goalkeeper enters ClawBotRight
    GoalKeeperWin = 31,            // the goalkeeper enters Win1 or Win2
    GoalKeeperLose = 32,           // the goalkeeper enters Lose1 or Lose2
    TimeOut = 33,                  // a finished step becomes the end of the match
    PlayerChangeLaneLeft = 34,     // player character enters MovingLeft
    PlayerChangeLaneRight = 35,    // player character enters MovingRight
    BallFrameSide = 36,            // the ball hits the side of the frame
    BallFrameBar = 37,             // the ball hits the bar
    BallNetLeft = 38,              // the ball hits the left part of the net
    BallNetCenter = 39,            // the ball hits the centre of the net
    BallNetRight = 40,             // the ball hits the right part of the net
    GameTimeOut = 41,              // never raised
    ButtonPlay = 42,               // play button of the boost shop
    ButtonScore = 43,              // leaderboard and achievements buttons
    ButtonSetting = 44,            // settings button of the menu
    ButtonSound = 45,              // a settings switch is toggled
    ButtonSettingBack = 46,        // the settings screen is closed
    ButtonSettingScoreTable = 47,  // achievements button
    ButtonPause = 48,              // pause button of the HUD, and the tutorial's automatic pause
    ButtonExitRound = 49,          // exit button of the pause screen
    ButtonResume = 50,             // resume button of the pause screen
    ButtonPauseSetting = 51,       // settings button of the pause screen
    BallBumpItemExtraScore = 52,   // an extra-score item is collected
    BallBumpItemFireBall = 53,     // a fire-ball item is collected
    BallBumpItemShield = 54,       // a shield item is collected
    CreateItem = 55,               // a pitch item is created
    PlayerSuperKickDone = 56,      // player enters KickDone and a fire-ball charge is used
    BallBumpGoalKeeper = 57,       // the ball hits the goalkeeper (not while in FinishStep)
    PlayerUsedExtraScore = 58,     // a mission starts with the extra-score boost active
    PlayerUsedFireBall = 59,       // a mission starts with the fire-ball boost active
    PlayerUsedShield = 60,         // a mission starts with the shield boost active
    PlayerUnUseExtraScore = 61,    // the extra-score boost ends or is cleared
    PlayerUnUseFireBall = 62,      // the fire-ball boost ends or is cleared
    PlayerUnUseShield = 63,        // the shield boost ends or is cleared
    PlayerHaveGood = 64,           // a Good pass is scored
    PlayerHavePerfect = 65,        // a Perfect pass is scored
    EndMission = 66,               // the wait after a step is over; the next mission is loaded
};
std::string_view ToString(AllStatus value);
bool TryParse(std::string_view name, AllStatus& out);
template <> std::span<const AllStatus> AllValues<AllStatus>();

// ---- Moving characters and objects ------------------------------------------------------------

// The footballer character.
enum class PlayerStatus : int32_t {
    None = 0,
    Standing = 1,
    Running = 2,
    MovingLeft = 3,
    MovingRight = 4,
    Fall = 5,
    Kick = 6,
    FinishKick = 7,
    Lose = 8,
    Win = 9,
    Slide = 10,
    Amercement = 11,
    Revet = 12,
    LoseAmercement = 13,
    Pause = 14,
    KickDone = 15,
};
std::string_view ToString(PlayerStatus value);
bool TryParse(std::string_view name, PlayerStatus& out);
template <> std::span<const PlayerStatus> AllValues<PlayerStatus>();

// The input and forward-run controller of the player side.
enum class MainCharacterStatus : int32_t {
    None = 0,
    Alive = 1,
    Idle = 2,
    Win = 3,
    Lose = 4,
    Fall = 5,
    Slide = 6,
    Amercement = 7,
    Kicking = 8,
    DrawingTrail = 9,
    Pause = 10,
};
std::string_view ToString(MainCharacterStatus value);
bool TryParse(std::string_view name, MainCharacterStatus& out);
template <> std::span<const MainCharacterStatus> AllValues<MainCharacterStatus>();

// A defender.
enum class EnemyStatus : int32_t {
    None = 0,
    Standing = 1,
    Warning = 2,
    Running = 3,
    Sliding = 4,
    BeHit = 5,
    Dead = 6,
    MovingLeft = 7,
    MovingRight = 8,
    Pause = 9,
};
std::string_view ToString(EnemyStatus value);
bool TryParse(std::string_view name, EnemyStatus& out);
template <> std::span<const EnemyStatus> AllValues<EnemyStatus>();

// The ball.
enum class BallStatus : int32_t {
    None = 0,
    Normal = 1,
    MoveRoute = 2,
    MovePhysic = 3,
    MoveOnGround = 4,
    Goal = 5,
    Lose = 6,
    Pause = 7,
};
std::string_view ToString(BallStatus value);
bool TryParse(std::string_view name, BallStatus& out);
template <> std::span<const BallStatus> AllValues<BallStatus>();

// The opponent wave spawner.
enum class TeamBStatus : int32_t {
    None = 0,
    Start = 1,
    SpawnEnemy = 2,
    Waiting = 3,
    SpawnGoal = 4,
    Pause = 5,
};
std::string_view ToString(TeamBStatus value);
bool TryParse(std::string_view name, TeamBStatus& out);
template <> std::span<const TeamBStatus> AllValues<TeamBStatus>();

// The goalkeeper. The nine claws follow the goal zones of ePositionCollider: claw = zone + 4.
enum class GoalKeeperStatus : int32_t {
    None = 0,
    Stand = 1,
    MovingLeft = 2,
    MovingRight = 3,
    ClawTopLeft = 4,
    ClawTopCenter = 5,
    ClawTopRight = 6,
    ClawMidLeft = 7,
    ClawMidCenter = 8,
    ClawMidRight = 9,
    ClawBotLeft = 10,
    ClawBotCenter = 11,
    ClawBotRight = 12,
    Win1 = 13,
    Win2 = 14,
    Lose1 = 15,
    Lose2 = 16,
    Pause = 17,
};
std::string_view ToString(GoalKeeperStatus value);
bool TryParse(std::string_view name, GoalKeeperStatus& out);
template <> std::span<const GoalKeeperStatus> AllValues<GoalKeeperStatus>();

// The referee.
enum class RefereeStatus : int32_t {
    None = 0,
    Standing = 1,
    Fall = 2,
    Amerce = 3,
    Pause = 4,
    Toot = 5,
};
std::string_view ToString(RefereeStatus value);
bool TryParse(std::string_view name, RefereeStatus& out);
template <> std::span<const RefereeStatus> AllValues<RefereeStatus>();

// The follow camera.
enum class CameraStatus : int32_t {
    Normal = 0,
    Rotate = 1,
    Pause = 2,
};
std::string_view ToString(CameraStatus value);
bool TryParse(std::string_view name, CameraStatus& out);
template <> std::span<const CameraStatus> AllValues<CameraStatus>();

// The goal frame.
enum class GoalStatus : int32_t {
    None = 0,
    NetLeft = 1,
    NetRight = 2,
    NetCenter = 3,
    Done = 4,
};
std::string_view ToString(GoalStatus value);
bool TryParse(std::string_view name, GoalStatus& out);
template <> std::span<const GoalStatus> AllValues<GoalStatus>();

// A pitch item's sideways movement.
enum class ItemStatus : int32_t {
    None = 0,
    MoveLeft = 1,
    MoveRight = 2,
};
std::string_view ToString(ItemStatus value);
bool TryParse(std::string_view name, ItemStatus& out);
template <> std::span<const ItemStatus> AllValues<ItemStatus>();

// ---- Kinds and classifications ----------------------------------------------------------------

// What a mission row spawns.
enum class EnemyType : int32_t {
    Enemy = 0,        // a defender
    Obstruction = 1,  // a water patch
};
std::string_view ToString(EnemyType value);
bool TryParse(std::string_view name, EnemyType& out);
template <> std::span<const EnemyType> AllValues<EnemyType>();

// Difficulty band of a mission.
enum class MissionType : int32_t {
    Tutorial = -1,
    Easy = 0,
    Normal = 1,
    Hard = 2,
};
std::string_view ToString(MissionType value);
bool TryParse(std::string_view name, MissionType& out);
template <> std::span<const MissionType> AllValues<MissionType>();

// The nine zones of the goal mouth, row-major from the top left, plus a miss.
enum class ePositionCollider : int32_t {
    Miss = -1,
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MidLeft = 3,
    MidCenter = 4,
    MidRight = 5,
    BotLeft = 6,
    BotCenter = 7,
    BotRight = 8,
};
std::string_view ToString(ePositionCollider value);
bool TryParse(std::string_view name, ePositionCollider& out);
template <> std::span<const ePositionCollider> AllValues<ePositionCollider>();

// The kind of a scoring event; also the key of the score dictionaries.
enum class EnemyDetectScore : int32_t {
    None = 0,
    Good = 1,     // a pass close by a defender
    Perfect = 2,  // a very close pass
    GoalGood = 3,
    GoalPerfect = 4,
    Done = 5,     // the defender has already been scored
};
std::string_view ToString(EnemyDetectScore value);
bool TryParse(std::string_view name, EnemyDetectScore& out);
template <> std::span<const EnemyDetectScore> AllValues<EnemyDetectScore>();

// Score multiplier state; the value itself multiplies every point won.
enum class GameScoreStatus : int32_t {
    Normal = 1,
    Double = 2,
};
std::string_view ToString(GameScoreStatus value);
bool TryParse(std::string_view name, GameScoreStatus& out);
template <> std::span<const GameScoreStatus> AllValues<GameScoreStatus>();

// Kind of HUD warning marker.
enum class Warning : int32_t {
    Exclamation = 0,
};
std::string_view ToString(Warning value);
bool TryParse(std::string_view name, Warning& out);
template <> std::span<const Warning> AllValues<Warning>();

// The cup levels reached by score.
enum class LevelCup : int32_t {
    FirstStart = 0,  // no cup yet
    SteelCup = 1,
    BronzeCup = 2,
    SilverCup = 3,
    GoldCup = 4,
    Count = 5,       // the number of levels; never a level itself
};
std::string_view ToString(LevelCup value);
bool TryParse(std::string_view name, LevelCup& out);
template <> std::span<const LevelCup> AllValues<LevelCup>();

// The boost kinds. HardMode doubles as "no boost" where a boost kind goes to the HUD's score.
enum class ItemType : int32_t {
    HardMode = 0,
    ExtraScore = 1,
    FireBall = 2,
    Shield = 3,
};
std::string_view ToString(ItemType value);
bool TryParse(std::string_view name, ItemType& out);
template <> std::span<const ItemType> AllValues<ItemType>();

// Which collectable boost is the scarce one when item drop chances are set. These count the
// collectable kinds from 0 (they index the pitch items' list), so they are NOT ItemType values:
// IndexItemNotEnough::Shield is 2 where ItemType::Shield is 3. Saved in the profile as a number.
enum class IndexItemNotEnough : int32_t {
    None = -1,
    ExtraScore = 0,
    FireBall = 1,
    Shield = 2,
};
std::string_view ToString(IndexItemNotEnough value);
bool TryParse(std::string_view name, IndexItemNotEnough& out);
template <> std::span<const IndexItemNotEnough> AllValues<IndexItemNotEnough>();

// Kind of the notice dialog.
enum class KorvMessageType : int32_t {
    Information = 0,
    Question = 1,
    OKBtnOnly = 2,
};
std::string_view ToString(KorvMessageType value);
bool TryParse(std::string_view name, KorvMessageType& out);
template <> std::span<const KorvMessageType> AllValues<KorvMessageType>();

}  // namespace KorvProject
