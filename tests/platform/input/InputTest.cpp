/*
 * Checks how pointer samples, scripted gestures and key presses become gesture events and
 * per-frame key state. The fixture subscribes to the input service of a real scene and logs each
 * gesture with the scene's frame count. A test pushes samples or installs a source, ticks the
 * scene by a fixed step, then reads the log by kind or as one ordered sequence. Expected frame
 * numbers therefore count ticks, starting at 1. Key presses are watched from a component's update,
 * and the mapping between keys and script names is tested without a scene.
 */
#include "platform/input/Input.h"

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/input/InputScript.h"
#include "platform/scene/Scene.h"
#include "platform/input/ScriptRunner.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <string>
#include <vector>

using namespace KorvEngine;

namespace {

using Phase = PointerSample::Phase;

// Every gesture the input service raised, with the frame it came on.
struct GestureLog {
    struct Entry {
        uint64_t frame;
        std::string what;  // "down", "begin", "move", "end", "up"
        int finger;
        glm::vec2 position;
        glm::vec2 extra;  // begin: start; move: delta; up: (wasDrag, 0)
    };
    std::vector<Entry> entries;

    std::vector<Entry> Of(const std::string& what) const {
        std::vector<Entry> found;
        for (const Entry& entry : entries) {
            if (entry.what == what) found.push_back(entry);
        }
        return found;
    }
    // Joins kind and finger into names such as "down0" or "up1". Comparing the whole list catches
    // extra or misordered gestures, which looking at one kind at a time would miss.
    std::vector<std::string> Sequence() const {
        std::vector<std::string> names;
        for (const Entry& entry : entries) names.push_back(entry.what + std::to_string(entry.finger));
        return names;
    }
};

class InputTest : public ::testing::Test {
protected:
    InputTest() : input(scene.GetService<Input>()) {
        input.onFingerDown.Subscribe([this](const FingerDownGesture& g) { Note("down", g.finger, g.position, {}); });
        input.onDragBegin.Subscribe(
            [this](const DragBeginGesture& g) { Note("begin", g.finger, g.position, g.startPosition); });
        input.onDragMove.Subscribe([this](const DragMoveGesture& g) { Note("move", g.finger, g.position, g.delta); });
        input.onDragEnd.Subscribe([this](const DragEndGesture& g) { Note("end", g.finger, g.position, {}); });
        input.onFingerUp.Subscribe(
            [this](const FingerUpGesture& g) { Note("up", g.finger, g.position, {g.wasDrag ? 1.0f : 0.0f, 0.0f}); });
    }

    // Reads the frame count while the gesture is being raised, so an entry carries the frame of
    // the tick that produced it.
    void Note(const char* what, int finger, glm::vec2 position, glm::vec2 extra) {
        log.entries.push_back({scene.time().frameCount(), what, finger, position, extra});
    }
    // Pushes the samples and runs one frame.
    void Frame(std::initializer_list<PointerSample> samples) {
        // Samples go in before the tick and in list order, so they all belong to the frame about
        // to run.
        for (const PointerSample& sample : samples) input.PushPointer(sample);
        scene.Tick(kDt);
    }

    // A power of two, exact in binary floating point: four steps add up to exactly 0.25 s, so
    // scripted timings land on whole frames.
    static constexpr float kDt = 1.0f / 16.0f;
    // Must stay declared before input: members are initialised in declaration order, and the
    // constructor gets input from this scene.
    Scene scene;
    Input& input;
    GestureLog log;
};

glm::vec2 SumOfMoves(const GestureLog& log, int finger) {
    // Starts from an explicit zero, so a finger with no moves sums to (0, 0).
    glm::vec2 sum{0.0f};
    for (const auto& move : log.Of("move")) {
        if (move.finger == finger) sum += move.extra;
    }
    return sum;
}

}  // namespace

TEST_F(InputTest, DragBeginsPastTheThresholdAndItsMovesAddUpToTheEnd) {
    Frame({{Phase::Down, 0, {100, 100}}});   // frame 1
    Frame({{Phase::Move, 0, {103, 104}}});   // 5 px from the start
    Frame({{Phase::Move, 0, {106, 108}}});   // exactly the threshold: not past it
    Frame({{Phase::Move, 0, {109, 112}}});   // 15 px: the drag begins here, frame 4
    Frame({{Phase::Move, 0, {120, 130}}});   // frame 5
    Frame({{Phase::Move, 0, {120, 130}}});   // did not move: no drag move
    Frame({{Phase::Move, 0, {140, 150}}});   // frame 7
    Frame({{Phase::Up, 0, {150, 160}}});     // frame 8: a last move, then the end

    // ASSERT rather than EXPECT, because the lines below index the result and must not run on an
    // empty vector.
    ASSERT_EQ(log.Of("down").size(), 1u);
    EXPECT_EQ(log.Of("down")[0].position, glm::vec2(100, 100));
    ASSERT_EQ(log.Of("begin").size(), 1u);
    EXPECT_EQ(log.Of("begin")[0].frame, 4u);
    EXPECT_EQ(log.Of("begin")[0].position, glm::vec2(109, 112));
    EXPECT_EQ(log.Of("begin")[0].extra, glm::vec2(100, 100));

    const auto moves = log.Of("move");
    // Frame 4 raises the begin without a move and frame 6 repeats the old position, which leaves
    // frames 5, 7 and 8.
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0].frame, 5u);
    EXPECT_EQ(moves[0].extra, glm::vec2(11, 18));
    EXPECT_EQ(moves[1].frame, 7u);
    EXPECT_EQ(moves[2].frame, 8u);
    EXPECT_EQ(moves[2].position, glm::vec2(150, 160));
    // Deltas count from where the drag began, not from where the finger went down: (11, 18) + (20,
    // 20) + (10, 10) = (41, 48).
    EXPECT_EQ(SumOfMoves(log, 0), glm::vec2(150, 160) - glm::vec2(109, 112));

    ASSERT_EQ(log.Of("end").size(), 1u);
    EXPECT_EQ(log.Of("end")[0].position, glm::vec2(150, 160));
    ASSERT_EQ(log.Of("up").size(), 1u);
    EXPECT_EQ(log.Of("up")[0].extra.x, 1.0f) << "finger up tells it was a drag";
    EXPECT_EQ(log.Sequence(), (std::vector<std::string>{"down0", "begin0", "move0", "move0", "move0", "end0", "up0"}));
}

// The first sample is already past the threshold and begins the drag at (20, 0). The other two
// merge into one move, (45, 5) - (20, 0) = (25, 5).
TEST_F(InputTest, SeveralSamplesInOneFrameGiveOneMoveWithTheFramesMovement) {
    Frame({{Phase::Down, 0, {0, 0}}});
    Frame({{Phase::Move, 0, {20, 0}}, {Phase::Move, 0, {30, 0}}, {Phase::Move, 0, {45, 5}}});
    ASSERT_EQ(log.Of("begin").size(), 1u);
    EXPECT_EQ(log.Of("begin")[0].position, glm::vec2(20, 0));
    ASSERT_EQ(log.Of("move").size(), 1u);
    EXPECT_EQ(log.Of("move")[0].extra, glm::vec2(25, 5));
    EXPECT_EQ(log.Of("move")[0].frame, 2u);
}

// The farthest sample is (6, 7) from the start, about 9.2 px and so under the 10 px threshold. The
// up still reports the lifting position.
TEST_F(InputTest, SmallMovementIsATapNotADrag) {
    Frame({{Phase::Down, 0, {50, 50}}});
    Frame({{Phase::Move, 0, {55, 55}}});
    Frame({{Phase::Up, 0, {56, 57}}});
    EXPECT_EQ(log.Sequence(), (std::vector<std::string>{"down0", "up0"}));
    EXPECT_EQ(log.Of("up")[0].position, glm::vec2(56, 57));
    EXPECT_EQ(log.Of("up")[0].extra.x, 0.0f) << "not a drag";
    EXPECT_FALSE(input.IsFingerDown(0));
}

TEST_F(InputTest, FingersAreIndependent) {
    Frame({{Phase::Down, 0, {0, 0}}});
    Frame({{Phase::Move, 0, {30, 0}}, {Phase::Down, 1, {500, 500}}});
    Frame({{Phase::Move, 1, {503, 500}}, {Phase::Move, 0, {60, 0}}});
    EXPECT_TRUE(input.IsFingerDown(0));
    EXPECT_TRUE(input.IsFingerDown(1));
    Frame({{Phase::Up, 1, {503, 500}}, {Phase::Up, 0, {60, 0}}});

    ASSERT_EQ(log.Of("begin").size(), 1u);
    EXPECT_EQ(log.Of("begin")[0].finger, 0);
    for (const auto& move : log.Of("move")) EXPECT_EQ(move.finger, 0);
    // Only frame 3 adds a move, from (30, 0) to (60, 0); the finger then lifts where it already
    // was.
    EXPECT_EQ(SumOfMoves(log, 0), glm::vec2(30, 0));
    const auto ups = log.Of("up");
    ASSERT_EQ(ups.size(), 2u);
    // Ups follow the order of the samples, not the finger numbers: finger 1 was pushed first.
    EXPECT_EQ(ups[0].finger, 1);
    EXPECT_EQ(ups[0].extra.x, 0.0f);
    EXPECT_EQ(ups[1].finger, 0);
    EXPECT_EQ(ups[1].extra.x, 1.0f);
    EXPECT_EQ(log.Of("end").size(), 1u);
}

TEST_F(InputTest, DownOfAFingerAlreadyDownLiftsItFirst) {
    Frame({{Phase::Down, 0, {0, 0}}});
    Frame({{Phase::Move, 0, {40, 0}}});
    Frame({{Phase::Down, 0, {300, 300}}, {Phase::Move, 7, {1, 1}}, {Phase::Up, 8, {1, 1}}});
    EXPECT_EQ(log.Sequence(), (std::vector<std::string>{"down0", "begin0", "end0", "up0", "down0"}))
        << "and samples of fingers that are not down are ignored";
    // The forced end uses the last known position of the old touch, not the (300, 300) of the new
    // one.
    EXPECT_EQ(log.Of("end")[0].position, glm::vec2(40, 0));
}

// The drag covers 300 px in four frames, 75 px each: y is 175 on frame 2, already past the
// threshold, then 250, 325 and 400 on frame 5.
TEST_F(InputTest, ScriptedDragGivesOneBeginMovesEveryFrameAndOneEnd) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Parse("drag 100 100 100 400 0.25", "test", script, error)) << error;
    ScriptRunner runner(scene, script);
    input.SetSource(&runner);
    for (int i = 0; i < 8; ++i) scene.Tick(kDt);  // 0.25 s is four frames of 1/16 s

    ASSERT_EQ(log.Of("down").size(), 1u);
    EXPECT_EQ(log.Of("down")[0].frame, 1u);
    ASSERT_EQ(log.Of("begin").size(), 1u);
    EXPECT_EQ(log.Of("begin")[0].frame, 2u);
    EXPECT_EQ(log.Of("begin")[0].position, glm::vec2(100, 175));
    EXPECT_EQ(log.Of("begin")[0].extra, glm::vec2(100, 100));
    const auto moves = log.Of("move");
    ASSERT_EQ(moves.size(), 3u);
    for (size_t i = 0; i < moves.size(); ++i) {
        EXPECT_EQ(moves[i].frame, 3u + i);
        EXPECT_EQ(moves[i].extra, glm::vec2(0, 75));
    }
    EXPECT_EQ(SumOfMoves(log, 0), glm::vec2(100, 400) - glm::vec2(100, 175));
    ASSERT_EQ(log.Of("end").size(), 1u);
    EXPECT_EQ(log.Of("end")[0].frame, 5u);
    EXPECT_EQ(log.Of("end")[0].position, glm::vec2(100, 400));
    ASSERT_EQ(log.Of("up").size(), 1u);
    EXPECT_TRUE(runner.IsFinished());
    // The runner is a local while input belongs to the fixture, so it is detached before it goes
    // out of scope.
    input.SetSource(nullptr);
}

namespace {

// Reads the space key in Update, as game code does.
class SpaceWatcher : public Component {
public:
    std::vector<uint64_t> framesSeen;

protected:
    // Logs every frame on which the key reads as down, so a press lasting two frames would show up
    // as an extra entry.
    void Update(float) override {
        if (scene().GetService<Input>().GetKeyDown(Key::Space)) framesSeen.push_back(time().frameCount());
    }
};

// Reports keys it is given once, as a window would.
class OneShotKeys : public GestureSource {
public:
    std::vector<Key> next;
    void Poll(InputReport& report) override {
        report.keysDown.insert(report.keysDown.end(), next.begin(), next.end());
        // Without this the same keys would be reported again on every later poll.
        next.clear();
    }
};

}  // namespace

TEST_F(InputTest, KeyIsDownOnlyOnTheFrameItWentDown) {
    auto& watcher = scene.CreateObject("Watcher").AddComponent<SpaceWatcher>();
    OneShotKeys keys;
    input.SetSource(&keys);
    scene.Tick(kDt);
    input.PushKey(Key::Space);  // pushed: frame 2
    scene.Tick(kDt);
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_FALSE(input.GetKeyDown(Key::Left));
    scene.Tick(kDt);
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
    keys.next = {Key::Space, Key::Back};  // from the source: frame 4
    scene.Tick(kDt);
    EXPECT_TRUE(input.GetKeyDown(Key::Back));
    // One more tick, so that a key wrongly still down on frame 5 would reach the watcher's list.
    scene.Tick(kDt);
    EXPECT_EQ(watcher.framesSeen, (std::vector<uint64_t>{2, 4}));
    input.SetSource(nullptr);
}

TEST(KeyNamesTest, ScriptNamesMatchTheKeys) {
    const std::vector<std::pair<std::string_view, Key>> names = {
        {"Left", Key::Left},   {"Right", Key::Right}, {"Up", Key::Up},   {"Down", Key::Down},
        {"Space", Key::Space}, {"D", Key::D},         {"P", Key::P},     {"U", Key::U},
        {"Escape", Key::Back}, {"Enter", Key::Enter}, {"F3", Key::F3},   {"F11", Key::F11}};
    for (const auto& [name, key] : names) {
        // Starts at a value no row expects, so a parse that returns true without writing the key
        // fails.
        Key parsed = Key::Count;
        EXPECT_TRUE(ParseKeyName(name, parsed)) << name;
        EXPECT_EQ(parsed, key) << name;
        EXPECT_EQ(KeyName(key), name);
    }
    Key untouched = Key::F3;
    EXPECT_FALSE(ParseKeyName("escape", untouched)) << "case counts";
    // The enumerator is called Back, but its script name is "Escape"; only the script name parses.
    EXPECT_FALSE(ParseKeyName("Back", untouched));
    // A failed parse leaves the output key as it was.
    EXPECT_EQ(untouched, Key::F3);
}
