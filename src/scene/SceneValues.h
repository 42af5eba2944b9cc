#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace KorvProject {

class BallController;
class CameraController;
class GameManager;
class GoalkeeperController;
struct GoalValues;
class ItemController;
class ItemObjectController;
class MapController;
class PlayerController;
struct PitchValues;
struct WaterPatchValues;
struct WarningValues;
class EffectControlItem;
class EnemyController;
class RefereeController;
class ShadowPos;

// The opposing side's values set in the scene: the order of its character templates (a mission
// row's poolIndex names one) and its two distances.
struct TeamBValues {
    std::vector<std::string> poolItems{"Defender", "Referee"};  // template names, by poolIndex
    float distanceSpawn = 140.0f;  // how far ahead of the player's run SpawnGoal puts the goal
    float behidLenght = 20.0f;     // how far behind the player DespawnEnemy() releases the oldest opponent
};

// The values "set in the scene": assets/Scene/Game.json holds one JSON object per object or
// template name ("GameManager", "Pitch", later "Defender", "Referee" …), each mapping a field
// name to its value. The file is read once, when the game scene is assembled, and the values are
// put on the components before they wake.
//
// Every key has its default in the code: the initial value of the component's field. A key the
// file leaves out keeps that default; a value of the wrong kind or out of range keeps it too, with
// one error line naming the key. A missing or malformed file keeps every default, with one error
// line. `korv --check-config` reports the same faults through the same readers.
//
// JSON has no comments, so each value carries its comment in a sibling key of the same name with
// a leading underscore: "timePlay": 75, "_timePlay": "Length of a match …". Keys that begin with
// "_" are comments everywhere in the file (also "_about" at the top) and are never read as values.
class SceneValues {
public:
    // Resource path of the file (Scene/Game.json in the data directory).
    static constexpr std::string_view kResourcePath = "Scene/Game";
    static constexpr std::string_view kExtension = ".json";
    // The object the match state machine's values are under.
    static constexpr std::string_view kGameManager = "GameManager";
    // The object the pitch's layout is under.
    static constexpr std::string_view kPitch = "Pitch";
    // The object the camera rig's values are under.
    static constexpr std::string_view kCameraController = "CameraController";
    // The object the goal's shape is under.
    static constexpr std::string_view kGoal = "Goal";
    // The object the goalkeeper's values are under.
    static constexpr std::string_view kGoalKeeper = "GoalKeeper";
    // The object the ball's flight values are under.
    static constexpr std::string_view kBall = "Ball";
    // The object the footballer's run and lane speeds are under.
    static constexpr std::string_view kPlayer = "Player";
    // The template the water patches are made from.
    static constexpr std::string_view kWaterPatch = "WaterPatch";
    // The template the HUD warning markers are made from.
    static constexpr std::string_view kWarning = "Warning";
    // The object the endless pitch's chain lengths are under.
    static constexpr std::string_view kMap = "Map";
    // The object the pitch items' chance, weights and count per match are under.
    static constexpr std::string_view kItemController = "ItemController";
    // The object the opposing side's values are under.
    static constexpr std::string_view kTeamB = "TeamB";
    // The template the defenders' values are under.
    static constexpr std::string_view kDefender = "Defender";
    // The template the referee's values are under.
    static constexpr std::string_view kReferee = "Referee";
    // The object the ball's ground shadow is under.
    static constexpr std::string_view kBallShadow = "BallShadow";
    // The blob shadows under the footballer, the defenders, the goalkeeper and the referee.
    static constexpr std::string_view kCharacterShadow = "CharacterShadow";
    // The object the item flights to the HUD's boost bar are under.
    static constexpr std::string_view kItemsEffect = "EF_ItemsEffect";
    // The key of a spawner's template order (a list of template names, by poolIndex).
    static constexpr std::string_view kPoolItems = "poolItems";

    // A fault of the file, or a value the game does not take.
    struct Problem {
        int32_t line = 0;   // line of the file; 0 when the fault has no one place
        std::string where;  // "GameManager.timePlay", "GameManager", or empty for the whole file
        std::string text;   // what is wrong and what the game does instead
        // The problem in one line: "GameManager.timePlay must be … ; its default is kept".
        std::string Describe() const { return where.empty() ? text : where + " " + text; }
    };

    // No values read: every component keeps its defaults.
    SceneValues() = default;

    // Reads the file from the data directory.
    static SceneValues Load();
    // Reads scene values from a JSON text; source names the text in error lines.
    static SceneValues Parse(std::string_view text, std::string_view source);

    // Whether a file was read (false: the defaults are used throughout).
    bool loaded() const { return _loaded; }
    // How many objects (keys other than comments) the file holds.
    int32_t ObjectCount() const;
    // The faults of the file as a whole and of its objects, found when it was read.
    const std::vector<Problem>& problems() const { return _problems; }
    // The values of one object or template name; null when the file has none.
    const nlohmann::json* ValuesOf(std::string_view objectName) const;

    // Puts the GameManager values (match times, defender modifiers, mission bands, boosts at first
    // launch, profile loading, flag images) on the game manager; each value refused is logged
    // and, when found is given, added to it.
    void ApplyTo(GameManager& manager, std::vector<Problem>* found = nullptr) const;
    // Puts the Pitch values (kick line, goal, where mission rows may stand, the pitch's width and
    // out-of-play walls) on the pitch layout,
    // refusing values as ApplyTo(GameManager&) does.
    void ApplyTo(PitchValues& pitch, std::vector<Problem>* found = nullptr) const;
    // Puts the CameraController values (lane slide, turn to the goal, the camera's place in the
    // rig) on the camera rig, refusing values as ApplyTo(GameManager&) does.
    void ApplyTo(CameraController& camera, std::vector<Problem>* found = nullptr) const;
    // Puts the Goal values (the mouth, the net, where the goalkeeper and the shot's detection
    // zone stand) on the goal's shape, refusing values as ApplyTo(GameManager&) does.
    void ApplyTo(GoalValues& goal, std::vector<Problem>* found = nullptr) const;
    // Puts the GoalKeeper values (pacing and dive speeds, pacing width, perfect-shot range) on
    // the goalkeeper, refusing values as ApplyTo(GameManager&) does.
    void ApplyTo(GoalkeeperController& keeper, std::vector<Problem>* found = nullptr) const;
    // Puts the Ball values (route speeds, look-ahead reach, the guard time of a shot under
    // physics) on the ball, refusing values as ApplyTo(GameManager&) does; a minSpeed above
    // maxSpeed is refused and both keep their defaults.
    void ApplyTo(BallController& ball, std::vector<Problem>* found = nullptr) const;
    // Puts the Player values (run speed, sideways speed between lanes) on the footballer,
    // refusing values as ApplyTo(GameManager&) does.
    void ApplyTo(PlayerController& player, std::vector<Problem>* found = nullptr) const;
    // Puts the WaterPatch values (near-miss ranges and cone, the patch's size) on the water patch
    // template's values, refusing values as ApplyTo(GameManager&) does; a rangePerfect above
    // rangeGood is refused and both keep their defaults.
    void ApplyTo(WaterPatchValues& patch, std::vector<Problem>* found = nullptr) const;
    // Puts the Warning values (the sign's size) on the HUD marker template's values, refusing
    // values as ApplyTo(GameManager&) does.
    void ApplyTo(WarningValues& marker, std::vector<Problem>* found = nullptr) const;
    // Puts the Map values (how far the road and fence reach ahead and behind, the segment
    // lengths) on the endless pitch, refusing values as ApplyTo(GameManager&) does.
    void ApplyTo(MapController& map, std::vector<Problem>* found = nullptr) const;
    // Puts the ItemController values (chance of an item, the starting weights, items per match)
    // on the item spawner, refusing values as ApplyTo(GameManager&) does.
    void ApplyTo(ItemController& items, std::vector<Problem>* found = nullptr) const;
    // Puts the values of one item object ("ItemExtraScore", "ItemFireBall", "ItemShield": uses
    // granted, sweep speed and width) on it, refusing values as ApplyTo(GameManager&) does.
    void ApplyTo(ItemObjectController& item, std::string_view itemName, std::vector<Problem>* found = nullptr) const;

    // Puts the values of a ground shadow (its height above the ground and its scale at height 0)
    // of the object of that name on it, refusing values as ApplyTo(GameManager&) does.
    void ApplyTo(ShadowPos& shadow, std::string_view objectName, std::vector<Problem>* found = nullptr) const;

    // Puts the TeamB values (the order of the character templates, the goal's and the release
    // distances) on the opposing side's values; a poolItems list that names a template that is
    // no character is refused whole. Refuses values as ApplyTo(GameManager&) does.
    void ApplyTo(TeamBValues& teamB, std::vector<Problem>* found = nullptr) const;
    // Puts the Defender values (slide time, how much farther than the attack range he notices the
    // player, near-miss ranges, the distance of AutoEnemySliding) on a defender, refusing values
    // as ApplyTo(GameManager&) does; a rangePerfect above rangeGood is refused.
    void ApplyTo(EnemyController& defender, std::vector<Problem>* found = nullptr) const;
    // Puts the Referee values (near-miss ranges and the half-angle of his cone) on a referee,
    // refusing values as ApplyTo(GameManager&) does; a rangePerfect above rangeGood is refused.
    void ApplyTo(RefereeController& referee, std::vector<Problem>* found = nullptr) const;
    // Puts the EF_ItemsEffect values (how long an item particle flies to the boost bar) on the
    // item flights, refusing values as ApplyTo(GameManager&) does.
    void ApplyTo(EffectControlItem& flights, std::vector<Problem>* found = nullptr) const;
    // The poolItems list of a spawner's object (template names by poolIndex), each name one of
    // the templates given; the defaults when the file has none or a list that names another. Only
    // that key of the object is read (the spawner's reader reads the others).
    std::vector<std::string> PoolItemsOf(std::string_view objectName, std::span<const std::string_view> templates,
                                         std::vector<Problem>* found = nullptr) const;

    // Whether a key is a comment rather than a value.
    static bool IsComment(std::string_view key) { return !key.empty() && key.front() == '_'; }

private:
    class ObjectReader;

    void Report(Problem problem);

    std::string _source;
    std::vector<Problem> _problems;
    nlohmann::json _values = nlohmann::json::object();
    bool _loaded = false;
    // The values whose fault has been logged already ("Goal.mouthWidth").
    mutable std::set<std::string, std::less<>> _logged;
};

}  // namespace KorvProject
