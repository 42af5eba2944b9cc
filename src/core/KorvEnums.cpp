/*
 * Turns the values of the game's shared enumerations into names and back, and lists their members.
 * Each enumeration has one constexpr table of value and name pairs, and its ToString, TryParse and
 * AllValues hold no logic of their own: they forward to that table, so one row feeds all three.
 * The compiler picks the table from the enumeration's type, taken from the argument of ToString,
 * the out parameter of TryParse or the template argument of AllValues. The tables are constants,
 * so the functions share no changing state and can be called in any order.
 */
#include "core/KorvEnums.h"

#include "platform/core/EnumNames.h"

// The name table of every shared enumeration, one block per enumeration in the order of
// KorvEnums.h. Each table lists the members in declaration order; the static_assert under it
// refuses a repeated value or name at compile time.
namespace KorvProject {

using KorvEngine::MakeEnumNames;

// ---- GameStatus -------------------------------------------------------------------------------

constexpr auto gameStatusNames = MakeEnumNames<GameStatus>({
    {GameStatus::None, "None"},
    {GameStatus::LoadMission, "LoadMission"},
    {GameStatus::Startup, "Startup"},
    {GameStatus::Run, "Run"},
    {GameStatus::FinishStep, "FinishStep"},
    {GameStatus::Finish, "Finish"},
    {GameStatus::Result, "Result"},
    {GameStatus::Menu, "Menu"},
    {GameStatus::Setting, "Setting"},
    {GameStatus::Pause, "Pause"},
    {GameStatus::Resume, "Resume"},
    {GameStatus::TimeOut, "TimeOut"},
    {GameStatus::BoostShop, "BoostShop"},
    {GameStatus::StartGame, "StartGame"},
    {GameStatus::ShowAds, "ShowAds"},
});
// The table has to be constexpr for this check, since static_assert takes a constant expression. A
// repeated name would leave TryParse two values to choose from, and a repeated value would leave
// ToString two names. A member added to GameStatus also needs a row in the table, because the
// three functions below read nothing else.
static_assert(gameStatusNames.IsOneToOne());

// GameStatus::TimeOut (11) gives "TimeOut", while 15 cast to GameStatus, one past ShowAds, matches
// no row and gives the empty view.
std::string_view ToString(GameStatus value) { return gameStatusNames.Name(value); }
// The type of out selects the overload, so the same text can mean different numbers: "Pause"
// becomes 9 here but 14 when out is a PlayerStatus. Test the returned flag before using out, which
// after a failure still holds what the caller put there.
bool TryParse(std::string_view name, GameStatus& out) { return gameStatusNames.Parse(name, out); }
// The header declares the AllValues template without a body, so an enumeration needs an explicit
// specialization like this one; calling it for a type that has none compiles but fails at link
// time. The span is a view that owns no elements.
template <> std::span<const GameStatus> AllValues<GameStatus>() { return gameStatusNames.Values(); }

// ---- AllStatus --------------------------------------------------------------------------------

constexpr auto allStatusNames = MakeEnumNames<AllStatus>({
    {AllStatus::None, "None"},
    {AllStatus::PlayerIdle, "PlayerIdle"},
    {AllStatus::PlayerRun, "PlayerRun"},
    {AllStatus::PlayerChangeLane, "PlayerChangeLane"},
    {AllStatus::PlayerBumpSoccer, "PlayerBumpSoccer"},
    {AllStatus::PlayerBumpReferee, "PlayerBumpReferee"},
    {AllStatus::PlayerRevet, "PlayerRevet"},
    {AllStatus::PlayerBumpWarter, "PlayerBumpWarter"},
    {AllStatus::PlayerBeginKick, "PlayerBeginKick"},
    {AllStatus::PlayerKickDone, "PlayerKickDone"},
    {AllStatus::PlayerWin, "PlayerWin"},
    {AllStatus::PlayerLose, "PlayerLose"},
    {AllStatus::SoccerIdle, "SoccerIdle"},
    {AllStatus::SoccerWarning, "SoccerWarning"},
    {AllStatus::SoccerRun, "SoccerRun"},
    {AllStatus::SoccerSlide, "SoccerSlide"},
    {AllStatus::RefereeIdle, "RefereeIdle"},
    {AllStatus::RefereeFall, "RefereeFall"},
    {AllStatus::RefereeAmerce, "RefereeAmerce"},
    {AllStatus::RefereeToot, "RefereeToot"},
    {AllStatus::GoalKeeperIdle, "GoalKeeperIdle"},
    {AllStatus::GoalKeeperChangeLane, "GoalKeeperChangeLane"},
    {AllStatus::GoalKeeperClawTopLeft, "GoalKeeperClawTopLeft"},
    {AllStatus::GoalKeeperClawTopCenter, "GoalKeeperClawTopCenter"},
    {AllStatus::GoalKeeperClawTopRight, "GoalKeeperClawTopRight"},
    {AllStatus::GoalKeeperClawMidLeft, "GoalKeeperClawMidLeft"},
    {AllStatus::GoalKeeperClawMidCenter, "GoalKeeperClawMidCenter"},
    {AllStatus::GoalKeeperClawMidRight, "GoalKeeperClawMidRight"},
    {AllStatus::GoalKeeperClawBotLeft, "GoalKeeperClawBotLeft"},
    {AllStatus::GoalKeeperClawBotCenter, "GoalKeeperClawBotCenter"},
    {AllStatus::GoalKeeperClawBotRight, "GoalKeeperClawBotRight"},
    {AllStatus::GoalKeeperWin, "GoalKeeperWin"},
    {AllStatus::GoalKeeperLose, "GoalKeeperLose"},
    {AllStatus::TimeOut, "TimeOut"},
    {AllStatus::PlayerChangeLaneLeft, "PlayerChangeLaneLeft"},
    {AllStatus::PlayerChangeLaneRight, "PlayerChangeLaneRight"},
    {AllStatus::BallFrameSide, "BallFrameSide"},
    {AllStatus::BallFrameBar, "BallFrameBar"},
    {AllStatus::BallNetLeft, "BallNetLeft"},
    {AllStatus::BallNetCenter, "BallNetCenter"},
    {AllStatus::BallNetRight, "BallNetRight"},
    {AllStatus::GameTimeOut, "GameTimeOut"},
    {AllStatus::ButtonPlay, "ButtonPlay"},
    {AllStatus::ButtonScore, "ButtonScore"},
    {AllStatus::ButtonSetting, "ButtonSetting"},
    {AllStatus::ButtonSound, "ButtonSound"},
    {AllStatus::ButtonSettingBack, "ButtonSettingBack"},
    {AllStatus::ButtonSettingScoreTable, "ButtonSettingScoreTable"},
    {AllStatus::ButtonPause, "ButtonPause"},
    {AllStatus::ButtonExitRound, "ButtonExitRound"},
    {AllStatus::ButtonResume, "ButtonResume"},
    {AllStatus::ButtonPauseSetting, "ButtonPauseSetting"},
    {AllStatus::BallBumpItemExtraScore, "BallBumpItemExtraScore"},
    {AllStatus::BallBumpItemFireBall, "BallBumpItemFireBall"},
    {AllStatus::BallBumpItemShield, "BallBumpItemShield"},
    {AllStatus::CreateItem, "CreateItem"},
    {AllStatus::PlayerSuperKickDone, "PlayerSuperKickDone"},
    {AllStatus::BallBumpGoalKeeper, "BallBumpGoalKeeper"},
    {AllStatus::PlayerUsedExtraScore, "PlayerUsedExtraScore"},
    {AllStatus::PlayerUsedFireBall, "PlayerUsedFireBall"},
    {AllStatus::PlayerUsedShield, "PlayerUsedShield"},
    {AllStatus::PlayerUnUseExtraScore, "PlayerUnUseExtraScore"},
    {AllStatus::PlayerUnUseFireBall, "PlayerUnUseFireBall"},
    {AllStatus::PlayerUnUseShield, "PlayerUnUseShield"},
    {AllStatus::PlayerHaveGood, "PlayerHaveGood"},
    {AllStatus::PlayerHavePerfect, "PlayerHavePerfect"},
    {AllStatus::EndMission, "EndMission"},
});
// The rows run from 0 to 66 in step with the values, so a row's position equals its number:
// CreateItem is 55 and stands at index 55. A new event placed at the end with 67 keeps that match,
// while one inserted midway would shift the rows after it away from their numbers.
static_assert(allStatusNames.IsOneToOne());

// Event names carry their subject, unlike the names of the component statuses: the referee's fall
// is "RefereeFall" (17) here and "Fall" (2) in RefereeStatus.
std::string_view ToString(AllStatus value) { return allStatusNames.Name(value); }
// Text from a component's own ToString does not generally parse as an event: "ClawTopLeft" is a
// GoalKeeperStatus name, while the row here is "GoalKeeperClawTopLeft", so the result is false.
// "TimeOut" does parse, but to 33, where GameStatus has 11 for the same text.
bool TryParse(std::string_view name, AllStatus& out) { return allStatusNames.Parse(name, out); }
// The span has 67 entries and begins with None, so a caller that wants real events has to skip the
// first one.
template <> std::span<const AllStatus> AllValues<AllStatus>() { return allStatusNames.Values(); }

// ---- PlayerStatus -----------------------------------------------------------------------------

constexpr auto playerStatusNames = MakeEnumNames<PlayerStatus>({
    {PlayerStatus::None, "None"},
    {PlayerStatus::Standing, "Standing"},
    {PlayerStatus::Running, "Running"},
    {PlayerStatus::MovingLeft, "MovingLeft"},
    {PlayerStatus::MovingRight, "MovingRight"},
    {PlayerStatus::Fall, "Fall"},
    {PlayerStatus::Kick, "Kick"},
    {PlayerStatus::FinishKick, "FinishKick"},
    {PlayerStatus::Lose, "Lose"},
    {PlayerStatus::Win, "Win"},
    {PlayerStatus::Slide, "Slide"},
    {PlayerStatus::Amercement, "Amercement"},
    {PlayerStatus::Revet, "Revet"},
    {PlayerStatus::LoseAmercement, "LoseAmercement"},
    {PlayerStatus::Pause, "Pause"},
    {PlayerStatus::KickDone, "KickDone"},
});
// Kick (6), FinishKick (7) and KickDone (15) are three separate states, and Lose (8) is separate
// from LoseAmercement (13). Pause (14) is not the last value, so a range test ending at Pause
// leaves out KickDone.
static_assert(playerStatusNames.IsOneToOne());

std::string_view ToString(PlayerStatus value) { return playerStatusNames.Name(value); }
bool TryParse(std::string_view name, PlayerStatus& out) {
    // Matching is on the whole name: "Lose" gives 8 and is not taken as the start of
    // "LoseAmercement", which gives 13.
    return playerStatusNames.Parse(name, out);
}
// Sixteen entries, numbered 0 to 15 without gaps, so an entry's index here equals its value.
template <> std::span<const PlayerStatus> AllValues<PlayerStatus>() {
    return playerStatusNames.Values();
}

// ---- MainCharacterStatus ----------------------------------------------------------------------

constexpr auto mainCharacterStatusNames = MakeEnumNames<MainCharacterStatus>({
    {MainCharacterStatus::None, "None"},
    {MainCharacterStatus::Alive, "Alive"},
    {MainCharacterStatus::Idle, "Idle"},
    {MainCharacterStatus::Win, "Win"},
    {MainCharacterStatus::Lose, "Lose"},
    {MainCharacterStatus::Fall, "Fall"},
    {MainCharacterStatus::Slide, "Slide"},
    {MainCharacterStatus::Amercement, "Amercement"},
    {MainCharacterStatus::Kicking, "Kicking"},
    {MainCharacterStatus::DrawingTrail, "DrawingTrail"},
    {MainCharacterStatus::Pause, "Pause"},
});
// Seven of these names also occur in PlayerStatus, but only None (0) and Fall (5) have the same
// number in both. A cast between the two types would therefore go wrong: Slide is 6 here, and 6 in
// PlayerStatus is Kick.
static_assert(mainCharacterStatusNames.IsOneToOne());

std::string_view ToString(MainCharacterStatus value) {
    // The returned text does not say which enumeration it came from: "Win" may stand for 3 here, 9
    // in PlayerStatus. Output that mixes the two has to add the type itself.
    return mainCharacterStatusNames.Name(value);
}
bool TryParse(std::string_view name, MainCharacterStatus& out) {
    // "Kicking" parses to 8, but the PlayerStatus spelling "Kick" returns false here.
    return mainCharacterStatusNames.Parse(name, out);
}
template <> std::span<const MainCharacterStatus> AllValues<MainCharacterStatus>() {
    return mainCharacterStatusNames.Values();
}

// ---- EnemyStatus ------------------------------------------------------------------------------

constexpr auto enemyStatusNames = MakeEnumNames<EnemyStatus>({
    {EnemyStatus::None, "None"},
    {EnemyStatus::Standing, "Standing"},
    {EnemyStatus::Warning, "Warning"},
    {EnemyStatus::Running, "Running"},
    {EnemyStatus::Sliding, "Sliding"},
    {EnemyStatus::BeHit, "BeHit"},
    {EnemyStatus::Dead, "Dead"},
    {EnemyStatus::MovingLeft, "MovingLeft"},
    {EnemyStatus::MovingRight, "MovingRight"},
    {EnemyStatus::Pause, "Pause"},
});
// Warning (2) is one state of a defender and is unrelated to the separate enumeration named
// Warning further down, whose single member is Exclamation. MovingLeft and MovingRight are 7 and 8
// here, against 3 and 4 in PlayerStatus and 2 and 3 in GoalKeeperStatus.
static_assert(enemyStatusNames.IsOneToOne());

std::string_view ToString(EnemyStatus value) { return enemyStatusNames.Name(value); }
// "Running" gives 3 here and 2 for a PlayerStatus, so a name has to be parsed into the type it was
// written from.
bool TryParse(std::string_view name, EnemyStatus& out) { return enemyStatusNames.Parse(name, out); }
template <> std::span<const EnemyStatus> AllValues<EnemyStatus>() {
    return enemyStatusNames.Values();
}

// ---- BallStatus -------------------------------------------------------------------------------

constexpr auto ballStatusNames = MakeEnumNames<BallStatus>({
    {BallStatus::None, "None"},
    {BallStatus::Normal, "Normal"},
    {BallStatus::MoveRoute, "MoveRoute"},
    {BallStatus::MovePhysic, "MovePhysic"},
    {BallStatus::MoveOnGround, "MoveOnGround"},
    {BallStatus::Goal, "Goal"},
    {BallStatus::Lose, "Lose"},
    {BallStatus::Pause, "Pause"},
});
// The three moving states have consecutive numbers, MoveRoute (2), MovePhysic (3) and MoveOnGround
// (4), so a new state inserted among them would alter both the saved numbers and any comparison of
// that range.
static_assert(ballStatusNames.IsOneToOne());

// "Normal" is also a name in CameraStatus, MissionType and GameScoreStatus; the argument's type
// keeps the lookups apart.
std::string_view ToString(BallStatus value) { return ballStatusNames.Name(value); }
bool TryParse(std::string_view name, BallStatus& out) { return ballStatusNames.Parse(name, out); }
template <> std::span<const BallStatus> AllValues<BallStatus>() { return ballStatusNames.Values(); }

// ---- TeamBStatus ------------------------------------------------------------------------------

constexpr auto teamBStatusNames = MakeEnumNames<TeamBStatus>({
    {TeamBStatus::None, "None"},
    {TeamBStatus::Start, "Start"},
    {TeamBStatus::SpawnEnemy, "SpawnEnemy"},
    {TeamBStatus::Waiting, "Waiting"},
    {TeamBStatus::SpawnGoal, "SpawnGoal"},
    {TeamBStatus::Pause, "Pause"},
});
// Numbered 0 to 5 in row order. SpawnEnemy (2) and SpawnGoal (4) are not neighbours, since Waiting
// (3) lies between them, so a range test from one to the other takes in Waiting too.
static_assert(teamBStatusNames.IsOneToOne());

std::string_view ToString(TeamBStatus value) { return teamBStatusNames.Name(value); }
// "Start" parses to 1 here, but GameStatus has no such row: its nearest names are "Startup" and
// "StartGame", and a partial match does not count.
bool TryParse(std::string_view name, TeamBStatus& out) { return teamBStatusNames.Parse(name, out); }
template <> std::span<const TeamBStatus> AllValues<TeamBStatus>() {
    return teamBStatusNames.Values();
}

// ---- GoalKeeperStatus -------------------------------------------------------------------------

constexpr auto goalKeeperStatusNames = MakeEnumNames<GoalKeeperStatus>({
    {GoalKeeperStatus::None, "None"},
    {GoalKeeperStatus::Stand, "Stand"},
    {GoalKeeperStatus::MovingLeft, "MovingLeft"},
    {GoalKeeperStatus::MovingRight, "MovingRight"},
    {GoalKeeperStatus::ClawTopLeft, "ClawTopLeft"},
    {GoalKeeperStatus::ClawTopCenter, "ClawTopCenter"},
    {GoalKeeperStatus::ClawTopRight, "ClawTopRight"},
    {GoalKeeperStatus::ClawMidLeft, "ClawMidLeft"},
    {GoalKeeperStatus::ClawMidCenter, "ClawMidCenter"},
    {GoalKeeperStatus::ClawMidRight, "ClawMidRight"},
    {GoalKeeperStatus::ClawBotLeft, "ClawBotLeft"},
    {GoalKeeperStatus::ClawBotCenter, "ClawBotCenter"},
    {GoalKeeperStatus::ClawBotRight, "ClawBotRight"},
    {GoalKeeperStatus::Win1, "Win1"},
    {GoalKeeperStatus::Win2, "Win2"},
    {GoalKeeperStatus::Lose1, "Lose1"},
    {GoalKeeperStatus::Lose2, "Lose2"},
    {GoalKeeperStatus::Pause, "Pause"},
});
// The nine claw rows keep the order of the goal zones, which the rule claw = zone + 4 depends on:
// MidRight is zone 5 and ClawMidRight is 9. The matching events lie 18 higher, so ClawMidRight (9)
// corresponds to GoalKeeperClawMidRight (27). Reordering the numbers in one of the three
// enumerations breaks these offsets.
static_assert(goalKeeperStatusNames.IsOneToOne());

std::string_view ToString(GoalKeeperStatus value) { return goalKeeperStatusNames.Name(value); }
bool TryParse(std::string_view name, GoalKeeperStatus& out) {
    // Win and lose states come in numbered pairs, so "Win1" gives 13 and "Win2" gives 14, while
    // plain "Win" matches no row and returns false.
    return goalKeeperStatusNames.Parse(name, out);
}
template <> std::span<const GoalKeeperStatus> AllValues<GoalKeeperStatus>() {
    return goalKeeperStatusNames.Values();
}

// ---- RefereeStatus ----------------------------------------------------------------------------

constexpr auto refereeStatusNames = MakeEnumNames<RefereeStatus>({
    {RefereeStatus::None, "None"},
    {RefereeStatus::Standing, "Standing"},
    {RefereeStatus::Fall, "Fall"},
    {RefereeStatus::Amerce, "Amerce"},
    {RefereeStatus::Pause, "Pause"},
    {RefereeStatus::Toot, "Toot"},
});
// Toot (5) comes after Pause (4), so the paused state does not mark the end of the range. The row
// order follows the numbers, and both have to stay as they are for values already stored or
// compared.
static_assert(refereeStatusNames.IsOneToOne());

std::string_view ToString(RefereeStatus value) { return refereeStatusNames.Name(value); }
bool TryParse(std::string_view name, RefereeStatus& out) {
    // The state is named "Amerce" (3) here; the "Amercement" of PlayerStatus and
    // MainCharacterStatus returns false.
    return refereeStatusNames.Parse(name, out);
}
template <> std::span<const RefereeStatus> AllValues<RefereeStatus>() {
    return refereeStatusNames.Values();
}

// ---- CameraStatus -----------------------------------------------------------------------------

constexpr auto cameraStatusNames = MakeEnumNames<CameraStatus>({
    {CameraStatus::Normal, "Normal"},
    {CameraStatus::Rotate, "Rotate"},
    {CameraStatus::Pause, "Pause"},
});
// There is no None member, so a zero-initialised CameraStatus is already a real state, Normal.
static_assert(cameraStatusNames.IsOneToOne());

std::string_view ToString(CameraStatus value) { return cameraStatusNames.Name(value); }
bool TryParse(std::string_view name, CameraStatus& out) {
    return cameraStatusNames.Parse(name, out);
}
template <> std::span<const CameraStatus> AllValues<CameraStatus>() {
    // Three entries, and the first is Normal, so code that drops the first entry of other lists as
    // None must not do so here.
    return cameraStatusNames.Values();
}

// ---- GoalStatus -------------------------------------------------------------------------------

constexpr auto goalStatusNames = MakeEnumNames<GoalStatus>({
    {GoalStatus::None, "None"},
    {GoalStatus::NetLeft, "NetLeft"},
    {GoalStatus::NetRight, "NetRight"},
    {GoalStatus::NetCenter, "NetCenter"},
    {GoalStatus::Done, "Done"},
});
// NetRight (2) comes before NetCenter (3), while the events run left, centre, right. No fixed
// offset links the two: NetLeft 1 goes with BallNetLeft 38, NetRight 2 with BallNetRight 40 and
// NetCenter 3 with BallNetCenter 39, so a conversion has to map them one by one.
static_assert(goalStatusNames.IsOneToOne());

std::string_view ToString(GoalStatus value) { return goalStatusNames.Name(value); }
bool TryParse(std::string_view name, GoalStatus& out) { return goalStatusNames.Parse(name, out); }
template <> std::span<const GoalStatus> AllValues<GoalStatus>() { return goalStatusNames.Values(); }

// ---- ItemStatus -------------------------------------------------------------------------------

constexpr auto itemStatusNames = MakeEnumNames<ItemStatus>({
    {ItemStatus::None, "None"},
    {ItemStatus::MoveLeft, "MoveLeft"},
    {ItemStatus::MoveRight, "MoveRight"},
});
// The names are "MoveLeft" and "MoveRight", not the "MovingLeft" and "MovingRight" of the
// characters, so text from those types does not parse here.
static_assert(itemStatusNames.IsOneToOne());

std::string_view ToString(ItemStatus value) { return itemStatusNames.Name(value); }
bool TryParse(std::string_view name, ItemStatus& out) { return itemStatusNames.Parse(name, out); }
template <> std::span<const ItemStatus> AllValues<ItemStatus>() { return itemStatusNames.Values(); }

// ---- EnemyType --------------------------------------------------------------------------------

constexpr auto enemyTypeNames = MakeEnumNames<EnemyType>({
    {EnemyType::Enemy, "Enemy"},
    {EnemyType::Obstruction, "Obstruction"},
});
// Zero is a real kind here, so a zero-initialised EnemyType reads as Enemy and cannot serve as
// "not set".
static_assert(enemyTypeNames.IsOneToOne());

std::string_view ToString(EnemyType value) { return enemyTypeNames.Name(value); }
bool TryParse(std::string_view name, EnemyType& out) { return enemyTypeNames.Parse(name, out); }
template <> std::span<const EnemyType> AllValues<EnemyType>() { return enemyTypeNames.Values(); }

// ---- MissionType ------------------------------------------------------------------------------

constexpr auto missionTypeNames = MakeEnumNames<MissionType>({
    {MissionType::Tutorial, "Tutorial"},
    {MissionType::Easy, "Easy"},
    {MissionType::Normal, "Normal"},
    {MissionType::Hard, "Hard"},
});
// The values start at -1, so a value is one less than its index in AllValues: Tutorial (-1) is at
// index 0 and Hard (2) at index 3. An array indexed directly by the value has no slot for
// Tutorial.
static_assert(missionTypeNames.IsOneToOne());

std::string_view ToString(MissionType value) { return missionTypeNames.Name(value); }
bool TryParse(std::string_view name, MissionType& out) { return missionTypeNames.Parse(name, out); }
template <> std::span<const MissionType> AllValues<MissionType>() {
    return missionTypeNames.Values();
}

// ---- ePositionCollider ------------------------------------------------------------------------

constexpr auto positionColliderNames = MakeEnumNames<ePositionCollider>({
    {ePositionCollider::Miss, "Miss"},
    {ePositionCollider::TopLeft, "TopLeft"},
    {ePositionCollider::TopCenter, "TopCenter"},
    {ePositionCollider::TopRight, "TopRight"},
    {ePositionCollider::MidLeft, "MidLeft"},
    {ePositionCollider::MidCenter, "MidCenter"},
    {ePositionCollider::MidRight, "MidRight"},
    {ePositionCollider::BotLeft, "BotLeft"},
    {ePositionCollider::BotCenter, "BotCenter"},
    {ePositionCollider::BotRight, "BotRight"},
});
// Miss (-1) stands first, so a zone is at index zone + 1 in AllValues: MidCenter is 4 and is at
// index 5. For a zone from 0 to 8, zone / 3 is the row and zone % 3 the column; MidRight (5) gives
// row 1, column 2. Miss has to be ruled out before that arithmetic.
static_assert(positionColliderNames.IsOneToOne());

std::string_view ToString(ePositionCollider value) { return positionColliderNames.Name(value); }
bool TryParse(std::string_view name, ePositionCollider& out) {
    return positionColliderNames.Parse(name, out);
}
template <> std::span<const ePositionCollider> AllValues<ePositionCollider>() {
    // Ten entries come back, the nine zones and Miss, so a loop meant for zones starts at the
    // second.
    return positionColliderNames.Values();
}

// ---- EnemyDetectScore -------------------------------------------------------------------------

constexpr auto enemyDetectScoreNames = MakeEnumNames<EnemyDetectScore>({
    {EnemyDetectScore::None, "None"},
    {EnemyDetectScore::Good, "Good"},
    {EnemyDetectScore::Perfect, "Perfect"},
    {EnemyDetectScore::GoalGood, "GoalGood"},
    {EnemyDetectScore::GoalPerfect, "GoalPerfect"},
    {EnemyDetectScore::Done, "Done"},
});
// None (0) and Done (5) enclose the four scoring kinds 1 to 4, and the goal kinds lie two above
// the pass kinds: Good 1 and GoalGood 3, Perfect 2 and GoalPerfect 4.
static_assert(enemyDetectScoreNames.IsOneToOne());

std::string_view ToString(EnemyDetectScore value) { return enemyDetectScoreNames.Name(value); }
bool TryParse(std::string_view name, EnemyDetectScore& out) {
    return enemyDetectScoreNames.Parse(name, out);
}
template <> std::span<const EnemyDetectScore> AllValues<EnemyDetectScore>() {
    return enemyDetectScoreNames.Values();
}

// ---- GameScoreStatus --------------------------------------------------------------------------

constexpr auto gameScoreStatusNames = MakeEnumNames<GameScoreStatus>({
    {GameScoreStatus::Normal, "Normal"},
    {GameScoreStatus::Double, "Double"},
});
// The numbers are factors, so they start at 1: 50 points become 50 under Normal and 100 under
// Double. Zero is no member; a zero-initialised value has no name and would multiply points to
// nothing.
static_assert(gameScoreStatusNames.IsOneToOne());

std::string_view ToString(GameScoreStatus value) { return gameScoreStatusNames.Name(value); }
bool TryParse(std::string_view name, GameScoreStatus& out) {
    return gameScoreStatusNames.Parse(name, out);
}
template <> std::span<const GameScoreStatus> AllValues<GameScoreStatus>() {
    return gameScoreStatusNames.Values();
}

// ---- Warning ----------------------------------------------------------------------------------

constexpr auto warningNames = MakeEnumNames<Warning>({
    {Warning::Exclamation, "Exclamation"},
});
// With a single row there is nothing to repeat yet; the check starts to matter when a second
// marker is added.
static_assert(warningNames.IsOneToOne());

std::string_view ToString(Warning value) { return warningNames.Name(value); }
bool TryParse(std::string_view name, Warning& out) { return warningNames.Parse(name, out); }
template <> std::span<const Warning> AllValues<Warning>() { return warningNames.Values(); }

// ---- LevelCup ---------------------------------------------------------------------------------

constexpr auto levelCupNames = MakeEnumNames<LevelCup>({
    {LevelCup::FirstStart, "FirstStart"},
    {LevelCup::SteelCup, "SteelCup"},
    {LevelCup::BronzeCup, "BronzeCup"},
    {LevelCup::SilverCup, "SilverCup"},
    {LevelCup::GoldCup, "GoldCup"},
    {LevelCup::Count, "Count"},
});
// Count has a row like the real levels, so it gets a name and can be parsed. It equals the number
// of levels, 5, as long as it stays last and the levels run from 0 without gaps; a new cup goes
// before it.
static_assert(levelCupNames.IsOneToOne());

std::string_view ToString(LevelCup value) { return levelCupNames.Name(value); }
// The text "Count" succeeds and sets out to 5, so a caller that needs a real level, for example as
// an array index, must reject that value itself.
bool TryParse(std::string_view name, LevelCup& out) { return levelCupNames.Parse(name, out); }
// Six entries for five levels: a loop over the cups has to stop before the last one.
template <> std::span<const LevelCup> AllValues<LevelCup>() { return levelCupNames.Values(); }

// ---- ItemType ---------------------------------------------------------------------------------

constexpr auto itemTypeNames = MakeEnumNames<ItemType>({
    {ItemType::HardMode, "HardMode"},
    {ItemType::ExtraScore, "ExtraScore"},
    {ItemType::FireBall, "FireBall"},
    {ItemType::Shield, "Shield"},
});
// The three collectable boosts are 1 to 3 here and 0 to 2 in IndexItemNotEnough, so going from
// that type to this one by number means adding 1.
static_assert(itemTypeNames.IsOneToOne());

std::string_view ToString(ItemType value) { return itemTypeNames.Name(value); }
bool TryParse(std::string_view name, ItemType& out) { return itemTypeNames.Parse(name, out); }
template <> std::span<const ItemType> AllValues<ItemType>() { return itemTypeNames.Values(); }

// ---- IndexItemNotEnough -----------------------------------------------------------------------

constexpr auto indexItemNotEnoughNames = MakeEnumNames<IndexItemNotEnough>({
    {IndexItemNotEnough::None, "None"},
    {IndexItemNotEnough::ExtraScore, "ExtraScore"},
    {IndexItemNotEnough::FireBall, "FireBall"},
    {IndexItemNotEnough::Shield, "Shield"},
});
// None is -1, so zero already means ExtraScore and cannot stand for "no scarce item". A plain cast
// to ItemType picks the wrong boost: FireBall (1) would become ItemType::ExtraScore (1).
static_assert(indexItemNotEnoughNames.IsOneToOne());

std::string_view ToString(IndexItemNotEnough value) { return indexItemNotEnoughNames.Name(value); }
bool TryParse(std::string_view name, IndexItemNotEnough& out) {
    // The boost names are spelled as in ItemType, so ToString on one type and TryParse into the
    // other converts ExtraScore, FireBall and Shield correctly. "HardMode" has no row here and
    // returns false, as "None" does in the other direction.
    return indexItemNotEnoughNames.Parse(name, out);
}
template <> std::span<const IndexItemNotEnough> AllValues<IndexItemNotEnough>() {
    return indexItemNotEnoughNames.Values();
}

// ---- KorvMessageType --------------------------------------------------------------------------

constexpr auto korvMessageTypeNames = MakeEnumNames<KorvMessageType>({
    {KorvMessageType::Information, "Information"},
    {KorvMessageType::Question, "Question"},
    {KorvMessageType::OKBtnOnly, "OKBtnOnly"},
});
// Zero is Information, so a zero-initialised KorvMessageType is a valid kind of dialog.
static_assert(korvMessageTypeNames.IsOneToOne());

std::string_view ToString(KorvMessageType value) { return korvMessageTypeNames.Name(value); }
bool TryParse(std::string_view name, KorvMessageType& out) {
    return korvMessageTypeNames.Parse(name, out);
}
template <> std::span<const KorvMessageType> AllValues<KorvMessageType>() {
    return korvMessageTypeNames.Values();
}

}  // namespace KorvProject
