/*
 * Checks how the scene file's JSON text ends up as field values on the game's components.
 * SceneValues::Parse takes the text directly, SceneValues::Load finds it through the data
 * directory, and ApplyTo then sets one component from its own section, adding each refused or
 * unknown key to the optional Problem list. Most tests set good values first and then bad ones,
 * comparing a refused field with that of a freshly built component. Where log lines are counted, a
 * LogCapture is created before the text is parsed, so that lines from parsing and from applying
 * are both in the count. Tests that change the data directory put the old one back straight after
 * loading.
 */
#include "core/EffectControlItem.h"
#include "core/GameManager.h"
#include "core/KorvDefine.h"
#include "opponents/EnemyController.h"
#include "opponents/GoalValues.h"
#include "opponents/GoalkeeperController.h"
#include "opponents/WarningValues.h"
#include "opponents/WaterPatchValues.h"
#include "opponents/RefereeController.h"
#include "pitch/PitchValues.h"
#include "platform/core/Log.h"
#include "platform/device/Resources.h"
#include "player/BallController.h"
#include "player/CameraController.h"
#include "player/PlayerController.h"
#include "player/ShadowPos.h"
#include "scene/SceneValues.h"
#include "opponents/ItemController.h"
#include "opponents/ItemObjectController.h"
#include "pitch/MapController.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using KorvEngine::LogCapture;
using KorvEngine::LogLevel;
using KorvProject::CameraController;
using KorvProject::GameManager;
using KorvProject::GoalValues;
using KorvProject::GoalkeeperController;
using KorvProject::PitchValues;
using KorvProject::SceneValues;

// The defaults of a game manager that no scene file touched.
void ExpectDefaults(const GameManager& manager) {
    // The expected values come from a newly built manager, so a changed default needs no edit
    // here. timeFinish is left out of the comparison on purpose of use:
    // ABadValueKeepsItsDefaultAndTheOthersApply sets it to 7 and still calls this function.
    const GameManager fresh;
    EXPECT_EQ(manager.timePlay, fresh.timePlay);
    EXPECT_EQ(manager.timeStartup, fresh.timeStartup);
    EXPECT_EQ(manager.levelMissionType, fresh.levelMissionType);
    EXPECT_EQ(manager.defaultItemCount, fresh.defaultItemCount);
    EXPECT_EQ(manager.isLoadData, fresh.isLoadData);
    // Compared with a literal, unlike the fields above: the unmodified factor has to be 1,
    // whatever a fresh manager holds.
    EXPECT_EQ(manager.SpeedRunModify, 1.0f);
}

// Sets numbers, whole-number lists, a flag and a list of names in one file, then requires complete
// silence in the log. The silence is what covers the comments: an unknown key such as timePley is
// warned about, so "_about" at the top level and "_timePlay" inside a section must both be
// recognised by their leading underscore.
TEST(SceneValuesTest, EveryGameManagerValueIsPutOnTheComponentAndCommentsAreSkipped) {
    LogCapture log;
    const SceneValues values = SceneValues::Parse(R"({
      "_about": "comment",
      "GameManager": {"timePlay": 60, "_timePlay": "comment", "timeStartup": 2.5, "timeFinish": 1,
                      "timeTimeOut": 4, "levelMissionType": [1, 3], "timeDoubleScore": 8,
                      "SpeedRunModify": 1.5, "SpeedSlideModify": 0.5, "RangerSlideModify": 2,
                      "RangeAttackModify": 0.75, "defaultItemCount": 5, "isLoadData": false,
                      "spritesFlag": ["FlagBR", "FlagAR"]}
    })", "test");
    // The manager is built on its own, without a scene, which is enough because ApplyTo writes to
    // its public fields.
    GameManager manager;
    values.ApplyTo(manager);

    EXPECT_TRUE(values.loaded());
    EXPECT_EQ(manager.timePlay, 60.0f);
    EXPECT_EQ(manager.timeStartup, 2.5f);
    EXPECT_EQ(manager.timeFinish, 1.0f);
    EXPECT_EQ(manager.timeTimeOut, 4.0f);
    EXPECT_EQ(manager.levelMissionType, (std::vector<int>{1, 3}));
    EXPECT_EQ(manager.timeDoubleScore, 8.0f);
    EXPECT_EQ(manager.SpeedRunModify, 1.5f);
    EXPECT_EQ(manager.SpeedSlideModify, 0.5f);
    EXPECT_EQ(manager.RangerSlideModify, 2.0f);
    EXPECT_EQ(manager.RangeAttackModify, 0.75f);
    EXPECT_EQ(manager.defaultItemCount, 5);
    EXPECT_FALSE(manager.isLoadData);
    EXPECT_EQ(manager.spritesFlag, (std::vector<std::string>{"FlagBR", "FlagAR"}));
    // Errors and warnings are added together because a refused value is logged as an error and an
    // unknown key as a warning; either would make the sum differ from 0.
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

// A broken file keeps every default and says so in one error line.
TEST(SceneValuesTest, AMalformedFileKeepsEveryDefaultWithOneErrorLine) {
    // The first text breaks off inside an object and the third is empty, so neither is JSON. "[1,
    // 2]" and "42" are valid JSON whose top level is not an object, and they must be turned down
    // in the same way.
    const std::vector<std::string> texts = {"{ \"GameManager\": { \"timePlay\": 60, ", "[1, 2]", "", "42"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        LogCapture log;
        const SceneValues values = SceneValues::Parse(text, "Scene/Game.json");
        GameManager manager;
        // Applying values that failed to load has to be harmless: it leaves the manager as built
        // and adds no second error to the one counted below.
        values.ApplyTo(manager);
        EXPECT_FALSE(values.loaded());
        ExpectDefaults(manager);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        // The second argument of Parse is the name the error line gives to the source, so it must
        // turn up in the message although no file was opened.
        EXPECT_EQ(log.CountContaining(LogLevel::Error, "Scene/Game.json"), 1);
    }
}

// A file that is missing or cannot be read (a folder of that name, a failing read) is one error
// line and every default, not a crash.
TEST(SceneValuesTest, AMissingOrUnreadableFileKeepsEveryDefaultWithOneErrorLine) {
    // Each kind fails at a different point: there is nothing to open, there is something that is
    // no regular file, or the file opens and its reading fails.
    enum class Kind { Missing, Folder, FailingRead };
    const struct {
        // The reason is a piece of the expected error line, so the three failures must stay
        // distinguishable in the log and not share one general message.
        Kind kind;
        const char* label;
        const char* reason;
    } cases[] = {
        {Kind::Missing, "missing", "no such file"},
        {Kind::Folder, "folder", "it is a folder"},
        {Kind::FailingRead, "failing read", "Input/output error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The directory object is made again in each turn. create_symlink throws when its path
        // already exists, so a Game.json folder left from the second case would stop the third.
        KorvTest::TempDir data("korv-scene-values");
        std::filesystem::create_directories(data / "Scene");
        if (c.kind == Kind::Folder) std::filesystem::create_directories(data / "Scene" / "Game.json");
        // On Linux /proc/self/mem can be opened by its own process, but reading from its beginning
        // fails with an input/output error because nothing is mapped at address 0. That gives a
        // failing read without special rights or hardware.
        if (c.kind == Kind::FailingRead) std::filesystem::create_symlink("/proc/self/mem", data / "Scene" / "Game.json");
        // Load takes no path and goes by the data directory, which outlives this test. The old
        // value is kept here and restored right after the load, before anything is checked.
        const std::filesystem::path previous = KorvEngine::Resources::DataDir();
        KorvEngine::Resources::SetDataDir(data.path());
        LogCapture log;
        const SceneValues values = SceneValues::Load();
        KorvEngine::Resources::SetDataDir(previous);

        GameManager manager;
        values.ApplyTo(manager);
        EXPECT_FALSE(values.loaded());
        ExpectDefaults(manager);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.CountContaining(LogLevel::Error, c.reason), 1);
    }
}

// A key is text from the file, so it must not bring control characters or endless length into the
// log. The key here holds an escape character and 200 letters, and the log must show it escaped
// and cut.
TEST(SceneValuesTest, KeysAreQuotedShortAndEscaped) {
    LogCapture log;
    const std::string key = "time\\u001b[2J" + std::string(200, 'k');
    const SceneValues values =
        SceneValues::Parse("{\"GameManager\": {\"" + key + "\": 1}, \"Odd\\u0007\": 3}", "test");
    GameManager manager;
    values.ApplyTo(manager);
    // Before the ellipsis stand "time" (4), \x1B as written out (4), "[2J" (3) and 69 of the 200
    // letters: 80 characters, with the escape counted at its written length. The three bytes after
    // the letters are the UTF-8 form of the ellipsis.
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "'time\\x1B[2J" + std::string(69, 'k') + "\xE2\x80\xA6'"), 1);
    // The odd name at the top level, with the number 3 where sections are objects, is logged as an
    // error, while the odd key inside GameManager is a warning. Its control character is escaped
    // in the same way.
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Odd\\x07"), 1);
}

// A value of the wrong kind or out of range keeps its own default, one error line naming it;
// the other values of the file still apply.
TEST(SceneValuesTest, ABadValueKeepsItsDefaultAndTheOthersApply) {
    struct Case {
        std::string json;  // the bad key and value
        std::string key;
    };
    // The cases cover wrong kinds, ranges and list contents. [3, 1] is refused where [1, 3] was
    // accepted, 2.5 is no whole number, 1e12 does not fit a 32-bit integer, 0 does not stand in
    // for false, and one empty name spoils the whole list.
    const std::vector<Case> cases = {
        {R"("timePlay": "long")", "timePlay"},
        {R"("timePlay": 0)", "timePlay"},
        {R"("timeStartup": -1)", "timeStartup"},
        {R"("levelMissionType": [3, 1])", "levelMissionType"},
        {R"("levelMissionType": [1, 2.5])", "levelMissionType"},
        {R"("defaultItemCount": -2)", "defaultItemCount"},
        {R"("defaultItemCount": 1e12)", "defaultItemCount"},
        {R"("isLoadData": 0)", "isLoadData"},
        {R"("SpeedRunModify": 0)", "SpeedRunModify"},
        {R"("spritesFlag": ["FlagBR", ""])", "spritesFlag"},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.json);
        LogCapture log;
        // timeFinish is a good value placed before the bad one in the same section. It must still
        // arrive as 7, which shows that a refusal drops one key and not the section.
        const SceneValues values =
            SceneValues::Parse("{\"GameManager\": {\"timeFinish\": 7, " + bad.json + "}}", "test");
        GameManager manager;
        std::vector<SceneValues::Problem> found;
        values.ApplyTo(manager, &found);
        ExpectDefaults(manager);
        EXPECT_EQ(manager.timeFinish, 7.0f);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.CountContaining(LogLevel::Error, "GameManager." + bad.key), 1);
        // What the data check reports is what the game refused.
        ASSERT_EQ(found.size(), 1u);
        // The assertion on the size comes first because reading found[0] of an empty list would be
        // undefined behaviour. The place is written as section, dot, key, the same text the error
        // line contains.
        EXPECT_EQ(found[0].where, "GameManager." + bad.key);
    }
}

// The pitch's values are read like the game manager's: each one set, a bad one kept at its default.
TEST(SceneValuesTest, ThePitchValuesArePutOnThePitchLayout) {
    // Five good numbers and one text where a number belongs share the section, so accepting and
    // refusing are checked in a single pass.
    LogCapture log;
    const SceneValues values = SceneValues::Parse(
        R"({"Pitch": {"kickLineZ": 90, "goalZ": 110, "firstRowZ": 10, "lastRowZ": 80, "laneChangeDepth": 2,
                      "blockHalfDepth": "wide"}})",
        "test");
    PitchValues pitch;
    std::vector<SceneValues::Problem> found;
    values.ApplyTo(pitch, &found);
    EXPECT_EQ(pitch.kickLineZ, 90.0f);
    EXPECT_EQ(pitch.goalZ, 110.0f);
    EXPECT_EQ(pitch.firstRowZ, 10.0f);
    EXPECT_EQ(pitch.lastRowZ, 80.0f);
    EXPECT_EQ(pitch.laneChangeDepth, 2.0f);
    // "wide" is not a number, so the field must equal that of an untouched PitchValues, not 0 or
    // some partly converted value.
    EXPECT_EQ(pitch.blockHalfDepth, PitchValues{}.blockHalfDepth);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].where, "Pitch.blockHalfDepth");
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Pitch.blockHalfDepth"), 1);
}

// The field's sizes are read the same way; side lines inside the outermost lane, walls of no
// height, a pitch ending on the goal line and a kick line of no depth keep their defaults.
TEST(SceneValuesTest, TheFieldSizesArePutOnThePitchLayoutAndBadOnesAreRefused) {
    PitchValues pitch;
    // The problem list is left out here; ApplyTo works without one.
    SceneValues::Parse(R"({"Pitch": {"halfWidth": 10, "boundaryHeight": 9, "floorBehindStart": 0,
                                     "endBehindGoal": 5, "kickLineDepth": 6}})",
                       "test")
        .ApplyTo(pitch);
    EXPECT_EQ(pitch.halfWidth, 10.0f);
    EXPECT_EQ(pitch.boundaryHeight, 9.0f);
    // Zero is allowed for the floor behind the start, while -1 is refused below. boundaryHeight
    // and endBehindGoal differ in this: for them 0 itself is already refused.
    EXPECT_EQ(pitch.floorBehindStart, 0.0f);
    EXPECT_EQ(pitch.endBehindGoal, 5.0f);
    EXPECT_EQ(pitch.kickLineDepth, 6.0f);

    // Each case holds a single bad key, so the one problem found can be matched to it. halfWidth
    // 7.5 is refused although it is positive, since its lower limit depends on the lanes; 10
    // passed above.
    const struct {
        std::string json;
        std::string key;
    } bad[] = {
        {R"("halfWidth": 7.5)", "halfWidth"},           {R"("boundaryHeight": 0)", "boundaryHeight"},
        {R"("floorBehindStart": -1)", "floorBehindStart"}, {R"("endBehindGoal": 0)", "endBehindGoal"},
        {R"("kickLineDepth": "deep")", "kickLineDepth"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        PitchValues refused;
        std::vector<SceneValues::Problem> found;
        SceneValues::Parse("{\"Pitch\": {" + c.json + "}}", "test").ApplyTo(refused, &found);
        const PitchValues fresh;
        // All five sizes are compared in each case, not just the refused one, so a refusal that
        // disturbed a neighbouring field would show.
        EXPECT_EQ(refused.halfWidth, fresh.halfWidth);
        EXPECT_EQ(refused.boundaryHeight, fresh.boundaryHeight);
        EXPECT_EQ(refused.floorBehindStart, fresh.floorBehindStart);
        EXPECT_EQ(refused.endBehindGoal, fresh.endBehindGoal);
        EXPECT_EQ(refused.kickLineDepth, fresh.kickLineDepth);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].where, "Pitch." + c.key);
        EXPECT_EQ(log.CountContaining(LogLevel::Error, "Pitch." + c.key), 1);
    }
}

// The camera rig's values are read like the others; each bad one keeps its own default.
TEST(SceneValuesTest, TheCameraValuesArePutOnTheCameraRig) {
    // The good values must pass without a log line first; the bad ones then use a second capture
    // inside the loop, so that their counts start from zero in each case.
    LogCapture log;
    const SceneValues values = SceneValues::Parse(
        R"({"CameraController": {"timeChangeLane": 0.4, "percentLaneWidth": 0.6, "speedRotate": 5,
                                 "cameraOffset": [0.5, 3, -6], "cameraTilt": 20}})",
        "test");
    CameraController camera;
    values.ApplyTo(camera);
    EXPECT_EQ(camera.timeChangeLane, 0.4f);
    EXPECT_EQ(camera.percentLaneWidth, 0.6f);
    EXPECT_EQ(camera.speedRotate, 5.0f);
    EXPECT_EQ(camera.cameraOffset, glm::vec3(0.5f, 3.0f, -6.0f));
    EXPECT_EQ(camera.cameraTilt, 20.0f);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);

    // cameraOffset must be a list of three numbers: a list of two, a list with a text in it and an
    // object with a named axis are each refused as a whole, with no axis taken over. A tilt of 95
    // is out of range, where 20 was accepted.
    const struct {
        std::string json;
        std::string key;
    } bad[] = {
        {R"("timeChangeLane": 0)", "timeChangeLane"},
        {R"("percentLaneWidth": -0.5)", "percentLaneWidth"},
        {R"("speedRotate": "fast")", "speedRotate"},
        {R"("cameraOffset": [0, 3])", "cameraOffset"},
        {R"("cameraOffset": [0, "up", -6])", "cameraOffset"},
        {R"("cameraOffset": {"y": 3})", "cameraOffset"},
        {R"("cameraTilt": 95)", "cameraTilt"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.json);
        LogCapture badLog;
        CameraController refused;
        std::vector<SceneValues::Problem> found;
        // speedRotate 7 is the good neighbour in each text. In the case that is about speedRotate
        // itself the key then stands twice in the object, and the later "fast" is the one that has
        // to be judged.
        SceneValues::Parse("{\"CameraController\": {\"speedRotate\": 7, " + c.json + "}}", "test")
            .ApplyTo(refused, &found);
        const CameraController fresh;
        EXPECT_EQ(refused.timeChangeLane, fresh.timeChangeLane);
        EXPECT_EQ(refused.percentLaneWidth, fresh.percentLaneWidth);
        EXPECT_EQ(refused.cameraOffset, fresh.cameraOffset);
        EXPECT_EQ(refused.cameraTilt, fresh.cameraTilt);
        // Left out for the case whose bad key is speedRotate, because there the 7 is overridden by
        // the refused text and cannot be expected on the rig.
        if (c.key != "speedRotate") {
            EXPECT_EQ(refused.speedRotate, 7.0f);
        }
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].where, "CameraController." + c.key);
        EXPECT_EQ(badLog.CountContaining(LogLevel::Error, "CameraController." + c.key), 1);
    }
}

// The goal's shape and the goalkeeper's values are read the same way; a value out of range
// (a goal with no width, a dive that never moves) keeps its default with one error line.
TEST(SceneValuesTest, TheGoalAndGoalkeeperValuesArePutOnTheGoalAndTheGoalkeeper) {
    // Two sections of one file go to two different objects. keeperDistance 0 is accepted while
    // mouthWidth 0 is not, so zero is judged field by field.
    LogCapture log;
    const SceneValues values = SceneValues::Parse(
        R"({"Goal": {"mouthWidth": 0, "mouthHeight": 2.5, "netDepth": 1.5, "postRadius": 0.1, "keeperDistance": 0,
                     "keeperHeight": 1.8, "keeperRadius": 0.4, "detectBallDistance": 4},
            "GoalKeeper": {"speedChangeLane": 2, "speedJump": 0, "alphaMove": 1, "rangePerfect": 1.25}})",
        "test");
    GoalValues goal;
    GoalkeeperController keeper;
    std::vector<SceneValues::Problem> found;
    // Both calls add to the same list, and the second does not clear it. The order of the calls
    // decides the order of the entries: the goal's problem is found[0] and the goalkeeper's
    // found[1].
    values.ApplyTo(goal, &found);
    values.ApplyTo(keeper, &found);
    EXPECT_EQ(goal.mouthWidth, GoalValues{}.mouthWidth);
    EXPECT_EQ(goal.mouthHeight, 2.5f);
    EXPECT_EQ(goal.netDepth, 1.5f);
    EXPECT_EQ(goal.postRadius, 0.1f);
    EXPECT_EQ(goal.keeperDistance, 0.0f);
    EXPECT_EQ(goal.keeperHeight, 1.8f);
    EXPECT_EQ(goal.keeperRadius, 0.4f);
    EXPECT_EQ(goal.detectBallDistance, 4.0f);
    EXPECT_EQ(keeper.speedChangeLane, 2.0f);
    EXPECT_EQ(keeper.speedJump, GoalkeeperController{}.speedJump);
    EXPECT_EQ(keeper.alphaMove, 1.0f);
    EXPECT_EQ(keeper.rangePerfect, 1.25f);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].where, "Goal.mouthWidth");
    EXPECT_EQ(found[1].where, "GoalKeeper.speedJump");
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// The ball's values are read like the others; a minSpeed above maxSpeed keeps both defaults.
TEST(SceneValuesTest, TheBallValuesArePutOnTheBall) {
    // The four good values must arrive without a log line. The second part then tries values that
    // are bad alone or bad in relation to each other.
    LogCapture log;
    const SceneValues values = SceneValues::Parse(
        R"({"Ball": {"maxSpeed": 25, "minSpeed": 8, "distance": 15, "timeMovePhysic": 3}})", "test");
    KorvProject::BallController ball;
    values.ApplyTo(ball);
    EXPECT_EQ(ball.maxSpeed, 25.0f);
    EXPECT_EQ(ball.minSpeed, 8.0f);
    EXPECT_EQ(ball.distance, 15.0f);
    EXPECT_EQ(ball.timeMovePhysic, 3.0f);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);

    const KorvProject::BallController fresh;
    // In the first case 10 and 20 are each usable alone, but the minimum lies above the maximum.
    // The fault is reported once, under minSpeed, and maxSpeed falls back as well: keeping 10
    // beside a default minSpeed could leave another pair that does not fit.
    const struct {
        const char* json;
        const char* where;
    } bad[] = {
        {R"({"Ball": {"maxSpeed": 10, "minSpeed": 20}})", "Ball.minSpeed"},
        {R"({"Ball": {"minSpeed": 0}})", "Ball.minSpeed"},
        {R"({"Ball": {"timeMovePhysic": -1}})", "Ball.timeMovePhysic"},
        {R"({"Ball": {"distance": "far"}})", "Ball.distance"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.json);
        KorvProject::BallController refused;
        std::vector<SceneValues::Problem> found;
        SceneValues::Parse(c.json, "test").ApplyTo(refused, &found);
        EXPECT_EQ(refused.maxSpeed, fresh.maxSpeed);
        EXPECT_EQ(refused.minSpeed, fresh.minSpeed);
        EXPECT_EQ(refused.distance, fresh.distance);
        EXPECT_EQ(refused.timeMovePhysic, fresh.timeMovePhysic);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].where, c.where);
    }
}

// The item flight's time is read like the ball's values; a flight of no time is refused.
TEST(SceneValuesTest, TheItemFlightTimeIsPutOnTheItemFlights) {
    // Writes to a bare EffectControlItem, and the section is called EF_ItemsEffect, not after the
    // type. A key added to the type has to go under that section name.
    KorvProject::EffectControlItem flights;
    SceneValues::Parse(R"({"EF_ItemsEffect": {"moveDuration": 0.9}})", "test").ApplyTo(flights);
    EXPECT_FLOAT_EQ(flights.moveDuration, 0.9f);
    const KorvProject::EffectControlItem fresh;
    // Zero is a number but no usable duration, and "slow" is no number at all. Both must end in
    // the same way: the default is kept and one problem is reported.
    for (const char* json : {R"({"EF_ItemsEffect": {"moveDuration": 0}})", R"({"EF_ItemsEffect": {"moveDuration": "slow"}})"}) {
        SCOPED_TRACE(json);
        LogCapture log;
        KorvProject::EffectControlItem refused;
        std::vector<SceneValues::Problem> found;
        SceneValues::Parse(json, "test").ApplyTo(refused, &found);
        EXPECT_EQ(refused.moveDuration, fresh.moveDuration);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].where, "EF_ItemsEffect.moveDuration");
    }
}

// The footballer's speeds are read like the pitch's; a speed of 0 would never reach the kick.
TEST(SceneValuesTest, ThePlayerValuesArePutOnTheFootballer) {
    LogCapture log;
    const SceneValues values = SceneValues::Parse(R"({"Player": {"speed": 30, "speedChangeLane": 0}})", "test");
    KorvProject::PlayerController player;
    // Read before ApplyTo, since the same object is compared with it afterwards.
    const float defaultLaneSpeed = player.speedChangeLane;
    std::vector<SceneValues::Problem> found;
    values.ApplyTo(player, &found);
    EXPECT_EQ(player.speed, 30.0f);
    EXPECT_EQ(player.speedChangeLane, defaultLaneSpeed);
    // Falling back is of use only if the default itself works. Were it 0, the refused 0 would be
    // replaced by the same value and the comparison above would still pass.
    EXPECT_GT(defaultLaneSpeed, 0.0f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].where, "Player.speedChangeLane");
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Player.speedChangeLane"), 1);
}

// The water patch's near-miss values: Perfect is the closer of the two ranges, and the cone's
// half-angle stays within a half turn.
TEST(SceneValuesTest, TheWaterPatchAndWarningValuesArePutOnTheirTemplates) {
    // The patch and the marker are read from separate sections of one file, and neither call may
    // complain about the section meant for the other.
    LogCapture log;
    const SceneValues values = SceneValues::Parse(
        R"({"WaterPatch": {"rangeGood": 5, "rangePerfect": 2, "angle": 60, "width": 2.2, "depth": 3},
            "Warning": {"size": 40}})",
        "test");
    KorvProject::WaterPatchValues patch;
    KorvProject::WarningValues marker;
    values.ApplyTo(patch);
    values.ApplyTo(marker);
    EXPECT_EQ(patch.rangeGood, 5.0f);
    EXPECT_EQ(patch.rangePerfect, 2.0f);
    EXPECT_EQ(patch.angle, 60.0f);
    EXPECT_EQ(patch.width, 2.2f);
    EXPECT_EQ(patch.depth, 3.0f);
    EXPECT_EQ(marker.size, 40.0f);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);

    const KorvProject::WaterPatchValues fresh;
    // With rangePerfect 3 and rangeGood 2 the closer range would be the wider one. The problem is
    // named after rangePerfect, but both ranges return to their defaults, as the pair was refused
    // together. An angle of 200 exceeds 180, and a width of 0 leaves no patch.
    const struct {
        const char* json;
        const char* where;
    } bad[] = {
        {R"({"WaterPatch": {"rangeGood": 2, "rangePerfect": 3}})", "WaterPatch.rangePerfect"},
        {R"({"WaterPatch": {"angle": 200}})", "WaterPatch.angle"},
        {R"({"WaterPatch": {"width": 0}})", "WaterPatch.width"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.json);
        KorvProject::WaterPatchValues refused;
        std::vector<SceneValues::Problem> found;
        SceneValues::Parse(c.json, "test").ApplyTo(refused, &found);
        EXPECT_EQ(refused.rangeGood, fresh.rangeGood);
        EXPECT_EQ(refused.rangePerfect, fresh.rangePerfect);
        EXPECT_EQ(refused.angle, fresh.angle);
        EXPECT_EQ(refused.width, fresh.width);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].where, c.where);
    }
}

// A number no double can hold is a fault of the file, with its line, not an abort: the game keeps
// every default and goes on.
TEST(SceneValuesTest, ANumberTooLargeForADoubleKeepsEveryDefault) {
    const std::string texts[] = {"{\"GameManager\":\n {\"timePlay\": 1e999}}",
                                 "{\"GameManager\":\n {\"timeFinish\": -1e400}}"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        LogCapture log;
        const SceneValues values = SceneValues::Parse(text, "Scene/Game.json");
        GameManager manager;
        values.ApplyTo(manager);
        // This differs from a value out of range such as defaultItemCount 1e12, which costs one
        // field. Here the parser itself fails, so the whole file counts as not loaded.
        EXPECT_FALSE(values.loaded());
        ExpectDefaults(manager);
        // A parse failure is found in the problems of the SceneValues itself, not in a list handed
        // to ApplyTo, because it arises before any component is involved.
        ASSERT_EQ(values.problems().size(), 1u);
        EXPECT_EQ(values.problems()[0].line, 2);
        // The parenthesis is left open because just the start of the parser's own explanation is
        // compared.
        EXPECT_EQ(log.CountContaining(LogLevel::Error, "Scene/Game.json:2: the text is not valid JSON (number overflow"), 1);
    }
}

// The goal's shape is read by the goal and by the field around it: a bad value is logged once,
// and still kept at its default and reported to each reader.
TEST(SceneValuesTest, AValueReadTwiceLogsItsFaultOnce) {
    // The capture and the values stand outside the loop, so both readers share them. With a
    // SceneValues parsed anew in each turn there would be nothing to tell a repeated fault from a
    // first one.
    LogCapture log;
    const SceneValues values = SceneValues::Parse(R"({"Goal": {"mouthWidth": -1, "netDeep": 2}})", "test");
    for (int reader = 0; reader < 2; ++reader) {
        SCOPED_TRACE(reader);
        GoalValues goal;
        std::vector<SceneValues::Problem> found;
        values.ApplyTo(goal, &found);
        EXPECT_EQ(goal.mouthWidth, GoalValues{}.mouthWidth);
        // Reporting is separate from logging: each reader's list gets both entries, also the
        // second time, when the log stays silent. The unknown key netDeep is in the list too,
        // although it is logged as a warning and not as an error.
        ASSERT_EQ(found.size(), 2u);
        EXPECT_EQ(found[0].where, "Goal.mouthWidth");
        EXPECT_EQ(found[1].where, "Goal.netDeep");
    }
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Goal.mouthWidth"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "'netDeep'"), 1);
}

// The misspelt key carries a usable number, but it must not be matched to timePlay by likeness.
// The manager keeps its defaults and the warning quotes the key as the file has it.
TEST(SceneValuesTest, AnUnknownKeyIsReportedAsProbablyMisspelt) {
    LogCapture log;
    const SceneValues values = SceneValues::Parse(R"({"GameManager": {"timePley": 60}})", "test");
    GameManager manager;
    values.ApplyTo(manager);
    ExpectDefaults(manager);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "'timePley'"), 1);
}

// The shipped file is read without a complaint.
TEST(SceneValuesTest, TheShippedSceneFileIsClean) {
    // The data directory is pointed at the source tree's data for the one Load call, then set back
    // before any value is applied or checked.
    const std::filesystem::path previous = KorvEngine::Resources::DataDir();
    KorvEngine::Resources::SetDataDir(KORV_SOURCE_DATA_DIR);
    LogCapture log;
    const SceneValues values = SceneValues::Load();
    KorvEngine::Resources::SetDataDir(previous);
    GameManager manager;
    values.ApplyTo(manager);
    PitchValues pitch;
    values.ApplyTo(pitch);
    CameraController camera;
    values.ApplyTo(camera);
    GoalValues goal;
    values.ApplyTo(goal);
    GoalkeeperController keeper;
    values.ApplyTo(keeper);
    KorvProject::BallController ball;
    values.ApplyTo(ball);
    KorvProject::PlayerController player;
    values.ApplyTo(player);
    KorvProject::MapController map;
    values.ApplyTo(map);
    KorvProject::ItemController items;
    values.ApplyTo(items);
    // The names of the items serve as section names as well, so a name added to kItemNames is also
    // read from the file here.
    for (std::string_view name : KorvProject::ItemController::kItemNames) {
        KorvProject::ItemObjectController item;
        values.ApplyTo(item, name);
    }
    KorvProject::EffectControlItem itemFlights;
    values.ApplyTo(itemFlights);
    EXPECT_TRUE(values.loaded());
    // Has to come after the ApplyTo calls: a bad value or unknown key inside a section comes to
    // light when that section is applied, so an earlier count could miss it.
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
    EXPECT_GT(manager.timePlay, manager.timeStartup);
    EXPECT_LT(pitch.lastRowZ, pitch.kickLineZ);
    EXPECT_LT(pitch.kickLineZ, pitch.goalZ);
    // The shot is seen coming before it reaches the goalkeeper, who paces inside the posts.
    EXPECT_GT(goal.detectBallDistance, goal.keeperDistance);
    // The mouth is centred, so half its width is the distance from the middle to a post; the
    // goalkeeper's sideways range must stay below that.
    EXPECT_LT(keeper.alphaMove, goal.mouthWidth * 0.5f);
    EXPECT_LE(ball.minSpeed, ball.maxSpeed);
    // The field closes over the goal and behind its net, and the goal fits between the side lines.
    EXPECT_GT(pitch.boundaryHeight, goal.mouthHeight + 2.0f * goal.postRadius);
    // The room behind the goal line must hold the net and the thickness of its frame, or the wall
    // at the end of the pitch would cut through the net.
    EXPECT_GT(pitch.endBehindGoal, goal.netDepth + goal.postRadius);
    EXPECT_GT(pitch.halfWidth, goal.mouthWidth * 0.5f + 2.0f * goal.postRadius);
    // The kick line's trigger must end before the goal's detection zone begins. With a line at 120
    // and a goal at 140, for example, depth and detection distance must add up to less than 20.
    EXPECT_LT(pitch.kickLineZ + pitch.kickLineDepth, pitch.goalZ - goal.detectBallDistance);
    // A phone player runs 4 to 6 s from the count-down to the kick line, and moves over by a lane
    // within the depth the data check allows for it.
    const float secondsToKick = pitch.kickLineZ / player.speed;
    // The bounds limit speed and distance together: for a kick line at 120 they admit running
    // speeds from 20 to 30. Changing either value in the shipped file may require changing the
    // other.
    EXPECT_GE(secondsToKick, 4.0f);
    EXPECT_LE(secondsToKick, 6.0f);
    // Lane width divided by speedChangeLane is the time of a lane change, and times the running
    // speed it is the ground covered meanwhile. A runner at 24 who needs 0.25 s covers 6, so
    // laneChangeDepth must be at least 6. The small addition absorbs float rounding when both
    // sides are equal.
    EXPECT_LE(player.speed * KorvProject::KorvDefine::LANE_WIDTH / player.speedChangeLane, pitch.laneChangeDepth + 1e-4f);
    // The items float between the kick line's trigger and the goal, where only a kicked ball passes.
    EXPECT_GT(pitch.itemZ, pitch.kickLineZ + pitch.kickLineDepth);
    // The upper bound is the start of the detection zone, not the goal line, so the items hang in
    // the stretch between the two zones.
    EXPECT_LT(pitch.itemZ, pitch.goalZ - goal.detectBallDistance);
}

// The keys must be spelt forwardLenght, behidLenght and Lenght, exactly like the fields; a
// corrected spelling in the file would be an unknown key. Lenght takes fractions such as 12.5.
TEST(SceneValuesTest, TheMapValuesArePutOnTheEndlessPitch) {
    LogCapture log;
    const SceneValues values = SceneValues::Parse(
        R"({"Map": {"forwardLenght": 180, "behidLenght": 150, "Lenght": [25, 12.5]}})", "test");
    KorvProject::MapController map;
    std::vector<SceneValues::Problem> found;
    values.ApplyTo(map, &found);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(map.forwardLenght, 180.0f);
    EXPECT_EQ(map.behidLenght, 150.0f);
    EXPECT_EQ(map.Lenght, (std::vector<float>{25.0f, 12.5f}));
}

// Each item is read from a section chosen by the name passed to ApplyTo, so objects of one type
// can get different values. Zero is a usable value for maxItems and speed here, while number 0 is
// refused further below.
TEST(SceneValuesTest, TheItemValuesArePutOnTheSpawnerAndEachItem) {
    LogCapture log;
    const SceneValues values = SceneValues::Parse(
        R"({"ItemController": {"percent": 45, "percents": [60, 25, 15], "maxItems": 0},
            "ItemFireBall": {"number": 3, "speed": 0, "localAlphaX": 2.5}})",
        "test");
    KorvProject::ItemController items;
    KorvProject::ItemObjectController fireBall;
    KorvProject::ItemObjectController shield;
    std::vector<SceneValues::Problem> found;
    values.ApplyTo(items, &found);
    values.ApplyTo(fireBall, "ItemFireBall", &found);
    // The file has no ItemShield section. That is no fault: nothing is reported and the shield
    // keeps the number it was built with.
    values.ApplyTo(shield, "ItemShield", &found);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(items.percent, 45.0f);
    EXPECT_EQ(items.percents, (std::vector<float>{60.0f, 25.0f, 15.0f}));
    EXPECT_EQ(items.maxItems, 0);
    EXPECT_EQ(fireBall.number, 3);
    EXPECT_EQ(fireBall.speed, 0.0f);
    EXPECT_EQ(fireBall.localAlphaX, 2.5f);
    EXPECT_EQ(shield.number, KorvProject::ItemObjectController().number);
}

// The section name is passed in, as for the items. The defaults are written out as 0.1 and 1.0 in
// the table, so a change of either default in ShadowPos must be repeated here.
TEST(SceneValuesTest, AShadowTakesItsGroundAndStartScaleAndRefusesAScaleOfNothing) {
    struct Case {
        const char* text;
        float ground;
        float startScale;
        const char* problem;  // empty: none
    };
    // Covers both values set, a scale of zero, a ground below zero, and a file without the
    // section. The last expects the same defaults as the refused cases but no problem, which keeps
    // a missing section apart from a bad one.
    const Case cases[] = {
        {R"({"BallShadow": {"Ground": 0.03, "StartScale": 0.7}})", 0.03f, 0.7f, ""},
        {R"({"BallShadow": {"StartScale": 0}})", 0.1f, 1.0f, "BallShadow.StartScale"},
        {R"({"BallShadow": {"Ground": -0.5}})", 0.1f, 1.0f, "BallShadow.Ground"},
        {R"({"Ball": {}})", 0.1f, 1.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        KorvProject::ShadowPos shadow;
        std::vector<SceneValues::Problem> found;
        SceneValues::Parse(c.text, "test").ApplyTo(shadow, SceneValues::kBallShadow, &found);
        EXPECT_FLOAT_EQ(shadow.Ground, c.ground);
        EXPECT_FLOAT_EQ(shadow.StartScale, c.startScale);
        // Turned into a std::string because comparing the two character pointers would compare
        // addresses, not text.
        if (std::string(c.problem).empty()) {
            EXPECT_TRUE(found.empty());
        } else {
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found[0].where, c.problem);
        }
    }
}

// One file with a single bad value is applied to the map, the spawner and an item. The single
// problem expected shows that the right reader refuses it and that the other two stay quiet about
// a section that is not theirs.
TEST(SceneValuesTest, MapAndItemValuesTheGameCannotUseKeepTheirDefaults) {
    struct Case {
        const char* text;
        const char* where;
    };
    // Lenght needs both of its entries, each above zero. percent ends at 100, percents is refused
    // with two entries or a negative one, and maxItems must be whole. speed is refused at -2,
    // though 0 passed in the test above.
    const Case cases[] = {
        {R"({"Map": {"forwardLenght": 0}})", "Map.forwardLenght"},
        {R"({"Map": {"behidLenght": -1}})", "Map.behidLenght"},
        {R"({"Map": {"Lenght": [20]}})", "Map.Lenght"},
        {R"({"Map": {"Lenght": [20, 0]}})", "Map.Lenght"},
        {R"({"ItemController": {"percent": 101}})", "ItemController.percent"},
        {R"({"ItemController": {"percents": [50, 30]}})", "ItemController.percents"},
        {R"({"ItemController": {"percents": [50, -1, 20]}})", "ItemController.percents"},
        {R"({"ItemController": {"maxItems": 1.5}})", "ItemController.maxItems"},
        {R"({"ItemShield": {"number": 0}})", "ItemShield.number"},
        {R"({"ItemShield": {"speed": -2}})", "ItemShield.speed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        const SceneValues values = SceneValues::Parse(c.text, "test");
        KorvProject::MapController map;
        KorvProject::ItemController items;
        KorvProject::ItemObjectController shield;
        std::vector<SceneValues::Problem> found;
        values.ApplyTo(map, &found);
        values.ApplyTo(items, &found);
        values.ApplyTo(shield, "ItemShield", &found);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].where, c.where);
        const KorvProject::MapController freshMap;
        const KorvProject::ItemController freshItems;
        // The fields of all three objects are compared in each case, so a good default lost in an
        // object the file does not mention would also fail.
        EXPECT_EQ(map.forwardLenght, freshMap.forwardLenght);
        EXPECT_EQ(map.behidLenght, freshMap.behidLenght);
        EXPECT_EQ(map.Lenght, freshMap.Lenght);
        EXPECT_EQ(items.percent, freshItems.percent);
        EXPECT_EQ(items.percents, freshItems.percents);
        EXPECT_EQ(items.maxItems, freshItems.maxItems);
        EXPECT_EQ(shield.number, 1);
        EXPECT_EQ(shield.speed, KorvProject::ItemObjectController().speed);
    }
}

// The opposing side's, the defender's and the referee's values; a near-miss Perfect range beyond
// the Good one, or a template list naming what is no character, is refused.
TEST(SceneValuesTest, TheOpponentValuesArePutOnTheOpposingSideTheDefenderAndTheReferee) {
    // TeamB goes into a plain values object, while the defender and the referee are set on their
    // controllers directly. The order in poolItems is part of the expected result, so the list
    // must not be sorted.
    LogCapture log;
    const SceneValues values = SceneValues::Parse(R"({
        "TeamB": {"poolItems": ["Referee", "Defender"], "distanceSpawn": 90, "behidLenght": 30},
        "Defender": {"timeSliding": 0.8, "alphaWarning": 5, "rangePerfect": 1.2, "rangeGood": 2.6, "distanceSliding": 7},
        "Referee": {"rangePerfect": 1.4, "rangeGood": 2.8, "angle": 45}})",
                                                  "test");
    KorvProject::TeamBValues teamB;
    values.ApplyTo(teamB);
    EXPECT_EQ(teamB.poolItems, (std::vector<std::string>{"Referee", "Defender"}));
    EXPECT_EQ(teamB.distanceSpawn, 90.0f);
    EXPECT_EQ(teamB.behidLenght, 30.0f);
    KorvProject::EnemyController defender;
    values.ApplyTo(defender);
    EXPECT_EQ(defender.timeSliding, 0.8f);
    EXPECT_EQ(defender.alphaWarning, 5.0f);
    EXPECT_EQ(defender.rangePerfect, 1.2f);
    EXPECT_EQ(defender.rangeGood, 2.6f);
    EXPECT_EQ(defender.distanceSliding, 7.0f);
    KorvProject::RefereeController referee;
    values.ApplyTo(referee);
    EXPECT_EQ(referee.rangePerfect, 1.4f);
    EXPECT_EQ(referee.rangeGood, 2.8f);
    EXPECT_EQ(referee.angle, 45.0f);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);

    // WaterPatch is a section of the scene file but no character, so it spoils the list although
    // Defender beside it is fine. A single name without brackets is refused too, not taken as a
    // list of one.
    const struct {
        const char* json;
        const char* where;
    } bad[] = {
        {R"({"TeamB": {"poolItems": ["Defender", "WaterPatch"]}})", "TeamB.poolItems"},
        {R"({"TeamB": {"poolItems": "Defender"}})", "TeamB.poolItems"},
        {R"({"Defender": {"rangePerfect": 4, "rangeGood": 3}})", "Defender.rangePerfect"},
        {R"({"Defender": {"timeSliding": 0}})", "Defender.timeSliding"},
        {R"({"Referee": {"angle": 200}})", "Referee.angle"},
        {R"({"Referee": {"rangePerfect": 4, "rangeGood": 3}})", "Referee.rangePerfect"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.json);
        // The same parsed values go to all three readers with one shared list, so the count of 1
        // also rules out a complaint from a reader whose section is absent.
        const SceneValues refusedValues = SceneValues::Parse(c.json, "test");
        std::vector<SceneValues::Problem> found;
        KorvProject::TeamBValues refusedTeam;
        refusedValues.ApplyTo(refusedTeam, &found);
        KorvProject::EnemyController refusedDefender;
        refusedValues.ApplyTo(refusedDefender, &found);
        KorvProject::RefereeController refusedReferee;
        refusedValues.ApplyTo(refusedReferee, &found);
        EXPECT_EQ(refusedTeam.poolItems, KorvProject::TeamBValues().poolItems);
        EXPECT_EQ(refusedDefender.rangePerfect, KorvProject::EnemyController().rangePerfect);
        EXPECT_EQ(refusedReferee.angle, KorvProject::RefereeController().angle);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].where, c.where);
    }
}

}  // namespace
