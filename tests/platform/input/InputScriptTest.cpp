/*
 * Checks input scripts from their text to the pointer samples they produce. The first part parses
 * single lines and whole files, comparing the steps with ones built by hand and the errors with
 * their exact wording. The second part plays scripts: a runner is installed as the source of the
 * scene's input service, usually wrapped in a recorder, and each Tick of the scene is one frame,
 * counted from 1. What happened is then read from the trace records, which tell when a line ran,
 * and from the recorded samples, which tell what the fingers did. A source must be removed from
 * the input service before it is destroyed.
 */
#include "platform/input/InputScript.h"

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/input/Input.h"
#include "platform/core/Log.h"
#include "platform/core/QuotedText.h"
#include "platform/scene/Scene.h"
#include "platform/input/ScriptRunner.h"
#include "platform/core/Trace.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <map>
#include <string>
#include <vector>

using namespace KorvEngine;

namespace {

using Trigger = ScriptTrigger::Kind;
using Action = ScriptAction::Kind;
using Phase = PointerSample::Phase;

// Also the expected trigger of a line that names none: such a line parses like one starting with
// "+0".
ScriptTrigger After(double seconds) { return {Trigger::AfterPrevious, seconds, {}}; }
ScriptTrigger At(double seconds) { return {Trigger::AtTime, seconds, {}}; }
// Waits for a name, so the seconds stay 0. The steps are compared as a whole, and the unused
// fields have to match too.
ScriptTrigger When(Trigger kind, std::string name) { return {kind, 0.0, std::move(name)}; }

// The text is the action as the script wrote it, without trigger and comment and with runs of
// blanks reduced to one space.
ScriptAction Make(Action kind, std::string text) {
    ScriptAction action;
    action.kind = kind;
    action.text = std::move(text);
    return action;
}
ScriptAction KeyAction(Key key, std::string text) {
    ScriptAction action = Make(Action::Key, std::move(text));
    action.key = key;
    return action;
}
ScriptAction PointAction(Action kind, ScriptPoint point, std::string text) {
    ScriptAction action = Make(kind, std::move(text));
    action.path = {point};
    return action;
}
// The direction has y pointing up the screen, so "up" is {0, 1}. A script cannot choose a swipe's
// duration, which is a constant of InputScript.
ScriptAction Swipe(glm::vec2 direction, std::string text) {
    ScriptAction action = Make(Action::Swipe, std::move(text));
    action.direction = direction;
    action.seconds = InputScript::kSwipeSeconds;
    return action;
}
// The path is in travel order, unlike the script line, which names the end before the via points:
// "drag 1 2 3 4 via 5 6 7 8" becomes (1,2), (5,6), (7,8), (3,4).
ScriptAction Drag(std::vector<ScriptPoint> path, float seconds, std::string text) {
    ScriptAction action = Make(Action::Drag, std::move(text));
    action.path = std::move(path);
    action.seconds = seconds;
    return action;
}
// Keeps the name and no position, because the object is looked up when the line runs.
ScriptAction Click(std::string name, std::string text) {
    ScriptAction action = Make(Action::Click, std::move(text));
    action.objectName = std::move(name);
    return action;
}

// A failed parse is reported with its error but does not stop the test; the caller then gets the
// script as Parse left it.
InputScript ParseOrFail(std::string_view text) {
    InputScript script;
    std::string error;
    EXPECT_TRUE(InputScript::Parse(text, "test.txt", script, error)) << error;
    return script;
}

struct GoodLine {
    const char* line;
    ScriptTrigger trigger;
    ScriptAction action;
};

// Without this overload a failing case would be printed as the raw bytes of the struct.
void PrintTo(const GoodLine& c, std::ostream* out) { *out << '"' << c.line << '"'; }

class ScriptGoodLine : public ::testing::TestWithParam<GoodLine> {};

struct BadLine {
    const char* line;
    const char* error;  // after "s.txt:3: "
};

void PrintTo(const BadLine& c, std::ostream* out) { *out << '"' << c.line << '"'; }

class ScriptBadLine : public ::testing::TestWithParam<BadLine> {};

}  // namespace

TEST_P(ScriptGoodLine, ParsesToItsStep) {
    const InputScript script = ParseOrFail(GetParam().line);
    ASSERT_EQ(script.steps().size(), 1u);
    const ScriptStep& step = script.steps()[0];
    // Lines are counted from 1.
    EXPECT_EQ(step.line, 1);
    EXPECT_EQ(step.trigger, GetParam().trigger);
    EXPECT_EQ(step.action, GetParam().action) << "text: '" << step.action.text << "'";
}

// Some cases rest on small rules. Escape is the script's name for Key::Back, and a trailing
// carriage return is dropped. The sign that ends a name belongs to DX, so
// "@Player@Player_skin-1e1,0" is the name "Player@Player_skin" with the offset (-10, 0), while DY
// carries its own sign, as in ",+2". A drag without a time gets the default one, and a time has to
// stand before "via".
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptGoodLine,
    ::testing::Values(
        GoodLine{"at 2.5 key Space", At(2.5), KeyAction(Key::Space, "key Space")},
        GoodLine{"at 0 key Escape", At(0), KeyAction(Key::Back, "key Escape")},
        GoodLine{"+0.5 swipe left", After(0.5), Swipe({-1, 0}, "swipe left")},
        GoodLine{"+0 swipe up", After(0), Swipe({0, 1}, "swipe up")},
        GoodLine{"when status Run swipe right", When(Trigger::WhenStatus, "Run"), Swipe({1, 0}, "swipe right")},
        GoodLine{"when event PlayerBeginKick drag 405 200 405 1100 0.3", When(Trigger::WhenEvent, "PlayerBeginKick"),
                 Drag({{405, 200}, {405, 1100}}, 0.3f, "drag 405 200 405 1100 0.3")},
        GoodLine{"swipe down", After(0), Swipe({0, -1}, "swipe down")},
        GoodLine{"drag 1 2 3 4 via 5 6 7 8", After(0),
                 Drag({{1, 2}, {5, 6}, {7, 8}, {3, 4}}, InputScript::kDefaultDragSeconds, "drag 1 2 3 4 via 5 6 7 8")},
        GoodLine{"at 1 drag 0 0 10 10 1.5 via -5 2.5", At(1),
                 Drag({{0, 0}, {-5, 2.5f}, {10, 10}}, 1.5f, "drag 0 0 10 10 1.5 via -5 2.5")},
        GoodLine{"  +1e-1\ttap   10.5  -3   # after the comment: ignored", After(0.1),
                 PointAction(Action::Tap, {10.5f, -3}, "tap 10.5 -3")},
        GoodLine{"down 1 2\r", After(0), PointAction(Action::Down, {1, 2}, "down 1 2")},
        GoodLine{"at 3 click ButtonPlay", At(3), Click("ButtonPlay", "click ButtonPlay")},
        // Named points: the name as written, the offset's sign on DX, DY with its own sign.
        GoodLine{"tap @ButtonPlay", After(0), PointAction(Action::Tap, ScriptPoint("ButtonPlay", {0, 0}), "tap @ButtonPlay")},
        GoodLine{"down @Ball+0,0", After(0), PointAction(Action::Down, ScriptPoint("Ball", {0, 0}), "down @Ball+0,0")},
        GoodLine{"when event PlayerBeginKick drag @Player @Goal+60,20 0.3", When(Trigger::WhenEvent, "PlayerBeginKick"),
                 Drag({ScriptPoint("Player", {0, 0}), ScriptPoint("Goal", {60, 20})}, 0.3f,
                      "drag @Player @Goal+60,20 0.3")},
        GoodLine{"drag 100 200 @Goal-60,-20.5 via @KickLine+1.5,+2 300 400", After(0),
                 Drag({{100, 200}, ScriptPoint("KickLine", {1.5f, 2}), {300, 400}, ScriptPoint("Goal", {-60, -20.5f})},
                      InputScript::kDefaultDragSeconds, "drag 100 200 @Goal-60,-20.5 via @KickLine+1.5,+2 300 400")},
        GoodLine{"tap @Player@Player_skin-1e1,0", After(0),
                 PointAction(Action::Tap, ScriptPoint("Player@Player_skin", {-10, 0}), "tap @Player@Player_skin-1e1,0")},
        GoodLine{"quit", After(0), Make(Action::Quit, "quit")}));

TEST_P(ScriptBadLine, IsRefusedWithItsLineNumber) {
    // The line under test comes third, after a comment and a valid step, so the expected number 3
    // also shows that comment lines are counted.
    const std::string text = std::string("# a header\nat 1 key Space\n") + GetParam().line + "\nquit\n";
    // Starts with one step, so a refused parse that emptied the script or added to it would change
    // the count checked at the end.
    InputScript script = ParseOrFail("quit");
    std::string error;
    EXPECT_FALSE(InputScript::Parse(text, "s.txt", script, error));
    EXPECT_EQ(error, std::string("s.txt:3: ") + GetParam().error);
    ASSERT_EQ(script.steps().size(), 1u) << "a refused script leaves the old one untouched";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptBadLine,
    ::testing::Values(
        BadLine{"jump", "unknown action 'jump'"},
        BadLine{"at 2 jump 3", "unknown action 'jump'"},
        BadLine{"at 2", "missing an action after the trigger"},
        BadLine{"at soon key Space", "'at' needs a game time in seconds (0 or more), not 'soon'"},
        BadLine{"at -1 key Space", "'at' needs a game time in seconds (0 or more), not '-1'"},
        BadLine{"at", "'at' needs a game time in seconds (0 or more)"},
        BadLine{"+x key Space", "'+x' needs seconds (0 or more) right after the '+'"},
        BadLine{"+ 1 key Space", "'+' needs seconds (0 or more) right after the '+'"},
        BadLine{"+0,5 key Space", "'+0,5' needs seconds (0 or more) right after the '+'"},
        BadLine{"when score 3 quit", "'when' needs 'status NAME' or 'event NAME', not 'score'"},
        BadLine{"when status", "'when status' needs a name"},
        BadLine{"when event Goal", "missing an action after the trigger"},
        BadLine{"key", "'key' needs a key name (Left, Right, Up, Down, Space, D, P, U, Escape, Enter, F3, F11)"},
        BadLine{"key space",
                "unknown key 'space' (keys: Left, Right, Up, Down, Space, D, P, U, Escape, Enter, F3, F11)"},
        BadLine{"key Space Left", "unexpected 'Left' after the 'key' action"},
        BadLine{"tap 1", "'tap' needs X Y as numbers"},
        BadLine{"down a 2", "'down' needs X Y as numbers, not 'a'"},
        BadLine{"tap 1 nan", "'tap' needs X Y as numbers, not 'nan'"},
        BadLine{"tap 1 2 3", "unexpected '3' after the 'tap' action"},
        BadLine{"swipe", "'swipe' needs left, right, up or down"},
        BadLine{"swipe Left", "'swipe' needs left, right, up or down, not 'Left'"},
        BadLine{"drag 1 2 3", "'drag' needs X1 Y1 X2 Y2 as numbers"},
        BadLine{"drag 1 2 3 4 0", "'drag' needs its time in seconds (above 0), not '0'"},
        BadLine{"drag 1 2 3 4 fast", "'drag' needs its time in seconds (above 0), not 'fast'"},
        BadLine{"drag 1 2 3 4 via", "'via' needs X Y pairs"},
        BadLine{"drag 1 2 3 4 0.5 via 5", "'via' needs X Y pairs as numbers"},
        BadLine{"drag 1 2 3 4 via 5 6 0.5", "'via' needs X Y pairs as numbers"},
        BadLine{"click", "'click' needs an object name"},
        BadLine{"tap @", "'@' needs an object name right after the '@'"},
        BadLine{"drag @+60,20 @Goal", "'@+60,20' needs an object name right after the '@'"},
        BadLine{"tap @Goal+", "'@Goal+' needs its offset in pixels as @NAME+DX,DY or @NAME-DX,DY"},
        BadLine{"tap @Goal+60", "'@Goal+60' needs its offset in pixels as @NAME+DX,DY or @NAME-DX,DY"},
        BadLine{"tap @Goal+60,", "'@Goal+60,' needs its offset in pixels as @NAME+DX,DY or @NAME-DX,DY"},
        BadLine{"tap @Goal+a,2", "'@Goal+a,2' needs its offset in pixels as @NAME+DX,DY or @NAME-DX,DY"},
        BadLine{"tap @Goal+-6,2", "'@Goal+-6,2' needs its offset in pixels as @NAME+DX,DY or @NAME-DX,DY"},
        BadLine{"tap @Goal+6,2,3", "'@Goal+6,2,3' needs its offset in pixels as @NAME+DX,DY or @NAME-DX,DY"},
        BadLine{"tap @Goal+6,1e300", "'@Goal+6,1e300' needs its offset in pixels as @NAME+DX,DY or @NAME-DX,DY"},
        BadLine{"tap @Goal 5", "unexpected '5' after the 'tap' action"},
        BadLine{"drag @Player", "'drag' needs X1 Y1 X2 Y2 as numbers"},
        BadLine{"tap 1 @Goal", "'tap' needs X Y as numbers, not '@Goal'"},
        BadLine{"click Play Button", "unexpected 'Button' after the 'click' action"},
        BadLine{"quit now", "unexpected 'now' after the 'quit' action"},
        BadLine{"tap 1e300 1", "'tap' needs X Y as numbers, not '1e300'"},
        BadLine{"drag 1 2 3 4 1e300", "'drag' needs its time in seconds (above 0), not '1e300'"},
        BadLine{"key \x1B[2J\x01\xFF", "unknown key '\\x1B[2J\\x01\\xFF' (keys: Left, Right, Up, Down, Space, D, P, U, "
                                        "Escape, Enter, F3, F11)"}));

TEST(InputScriptTest, ReadsAWholeFileSkippingCommentsAndBlankLines) {
    const InputScript script = ParseOrFail("# warm up\r\n\r\nat 2.5 key Space\r\n   \n\t# wait\n+0.5 swipe left\nquit");
    ASSERT_EQ(script.steps().size(), 3u);
    EXPECT_EQ(script.steps()[0].line, 3);
    EXPECT_EQ(script.steps()[1].line, 6);
    EXPECT_EQ(script.steps()[2].line, 7);
    EXPECT_TRUE(script.EndsWithQuit());
    // A quit that is followed by another step does not count as ending the script.
    EXPECT_FALSE(ParseOrFail("quit\ntap 1 1\n").EndsWithQuit());
    // A script without steps parses without an error.
    EXPECT_FALSE(ParseOrFail("# nothing\n").EndsWithQuit());
}

TEST(InputScriptTest, TheFirstBadLineIsReported) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(InputScript::Parse("tap 1 1\nfly\nswim\n", "s.txt", script, error));
    EXPECT_EQ(error, "s.txt:2: unknown action 'fly'");
}

TEST(InputScriptTest, AnErrorQuotesAtMostAShortPieceOfAHugeWord) {
    const std::string huge(5 * 1024 * 1024, 'w');
    InputScript script;
    std::string error;
    EXPECT_FALSE(InputScript::Parse("tap 1 1\nswipe " + huge + "\n", "s.txt", script, error));
    // The quoted word is cut to kQuotedTextLength characters and closed with the three UTF-8 bytes
    // of an ellipsis, so five megabytes of input still give a short message.
    EXPECT_EQ(error, "s.txt:2: 'swipe' needs left, right, up or down, not '" + std::string(kQuotedTextLength, 'w') +
                         "\xE2\x80\xA6'");
}

TEST(InputScriptTest, WhenLinesMustWaitForNamesTheGameKnows) {
    // Parsing accepts any status or event name; the names are compared with these lists in a
    // separate step, once the game's own names are available.
    const ScriptTriggerNames known{{"Menu", "Run"}, {"PlayerBeginKick"}};
    std::string error;
    EXPECT_TRUE(ParseOrFail("when status Run tap 1 1\nwhen event PlayerBeginKick quit").CheckTriggerNames(
        known, "s.txt", error))
        << error;
    EXPECT_FALSE(ParseOrFail("at 1 tap 1 1\nwhen status NoSuchStatus quit").CheckTriggerNames(known, "s.txt", error));
    EXPECT_EQ(error, "s.txt:2: unknown status 'NoSuchStatus' (statuses: Menu, Run)");
    EXPECT_FALSE(ParseOrFail("\nwhen event Run quit").CheckTriggerNames(known, "s.txt", error));
    EXPECT_EQ(error, "s.txt:2: unknown event 'Run' (events: PlayerBeginKick)");
}

TEST(InputScriptTest, LoadsAFileAndExplainsOneItCannotRead) {
    KorvTest::TempDir folder("korv-script");
    std::ofstream(folder / "ok.txt") << "at 1 tap 5 5\nquit\n";
    std::ofstream(folder / "bad.txt") << "at 1 tap 5 5\n\njump\n";
    InputScript script;
    std::string error;
    // Asserted, because the loads below are all refused and the last check needs the two steps
    // read here.
    ASSERT_TRUE(InputScript::Load(folder / "ok.txt", script, error)) << error;
    EXPECT_EQ(script.steps().size(), 2u);

    EXPECT_FALSE(InputScript::Load(folder / "bad.txt", script, error));
    EXPECT_EQ(error, (folder / "bad.txt").string() + ":3: unknown action 'jump'");
    EXPECT_FALSE(InputScript::Load(folder / "missing.txt", script, error));
    // The reason at the end is the system's own text for the error.
    EXPECT_EQ(error, "cannot read the script " + (folder / "missing.txt").string() + ": No such file or directory");
    EXPECT_FALSE(InputScript::Load(folder.path(), script, error));
    EXPECT_NE(error.find("it is a folder"), std::string::npos) << error;
    // A file that is there but whose reading fails (this one answers every read with EIO).
    std::filesystem::create_symlink("/proc/self/mem", folder / "failing.txt");
    // The link leads to the process's own memory, where a read from the start hits an unmapped
    // address. Opening succeeds and reading fails, which a missing file cannot show.
    EXPECT_FALSE(InputScript::Load(folder / "failing.txt", script, error));
    EXPECT_EQ(error, "cannot read the script " + (folder / "failing.txt").string() + ": Input/output error");
    // Four refused loads later, the script still holds the two steps of ok.txt.
    EXPECT_EQ(script.steps().size(), 2u);
}

// ---- Playing a script ------------------------------------------------------------------------

namespace {

// Passes the runner's report on to the input service, keeping a copy of each frame's samples.
class RecordingSource : public GestureSource {
public:
    struct Seen {
        uint64_t frame;
        Phase phase;
        int finger;
        glm::vec2 position;
    };

    // Keeps references, so the scene and the inner source have to outlive this object.
    RecordingSource(Scene& scene, GestureSource& inner) : _scene(scene), _inner(inner) {}
    void Poll(InputReport& report) override {
        // The report may already hold samples when it arrives, so just those added by the inner
        // source are copied.
        const size_t before = report.pointers.size();
        _inner.Poll(report);
        for (size_t i = before; i < report.pointers.size(); ++i) {
            const PointerSample& sample = report.pointers[i];
            // Stamped with the frame being polled, which lets a test compare exactly when each
            // sample was given.
            seen.push_back({_scene.time().frameCount(), sample.phase, sample.finger, sample.position});
        }
    }
    std::vector<Seen> seen;

private:
    Scene& _scene;
    GestureSource& _inner;
};

// Writes the trace records it is given, in Update of the frames given.
class RecordWriter : public Component {
public:
    std::map<uint64_t, std::vector<std::pair<std::string, std::string>>> byFrame;

protected:
    void Update(float) override {
        // Looking up a frame without an entry inserts an empty list, so on such frames the loop
        // has nothing to write.
        for (const auto& [kind, value] : byFrame[time().frameCount()]) {
            scene().GetService<Trace>().Add(kind, {{"value", value}});
        }
    }
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    ScriptRunnerTest() {
        Log::SetConsoleEnabled(false);
        // Subscribed in the constructor body, when the list of records already exists, so records
        // written from the first frame on are kept.
        trace.onRecord.Subscribe([this](const TraceRecord& record) { records.push_back(record); });
    }
    ~ScriptRunnerTest() override {
        // The runner and recorder are declared after the scene and so are destroyed before it.
        // Without this line the input service would be left pointing at a source that is gone.
        scene.GetService<Input>().SetSource(nullptr);
        Log::SetConsoleEnabled(true);
    }

    // Plays the script for the frames, dt seconds each.
    ScriptRunner& Play(std::string_view text, float dt, int frames) {
        // The order matters: the recorder takes a reference to the runner, and the input service a
        // pointer to the recorder. All three have to be in place before the first Tick, which is
        // frame 1.
        runner.emplace(scene, ParseOrFail(text));
        recorder.emplace(scene, *runner);
        scene.GetService<Input>().SetSource(&*recorder);
        for (int i = 0; i < frames; ++i) scene.Tick(dt);
        return *runner;
    }
    // The frame of each "input" record, in order.
    std::vector<uint64_t> InputFrames() const {
        std::vector<uint64_t> frames;
        for (const TraceRecord& record : records) {
            // Each line that runs writes one such record, so these frames are the moments at which
            // the lines ran.
            if (record.kind == "input") frames.push_back(record.frame);
        }
        return frames;
    }

    // Declared first because the trace below belongs to it and the runner and recorder refer to
    // it; members are destroyed in reverse order, so it also goes last.
    Scene scene;
    Trace& trace = scene.GetService<Trace>();
    std::vector<TraceRecord> records;
    std::optional<ScriptRunner> runner;
    std::optional<RecordingSource> recorder;
};

struct TimingCase {
    const char* name;
    float dt;
    const char* script;
    std::vector<uint64_t> frames;  // of the lines that ran, in order
};

void PrintTo(const TimingCase& c, std::ostream* out) { *out << '"' << c.script << "\" at dt " << c.dt; }

class ScriptTiming : public ScriptRunnerTest, public ::testing::WithParamInterface<TimingCase> {};

}  // namespace

TEST_P(ScriptTiming, LinesRunOnTheFrameTheirTriggerComes) {
    // 130 frames leave room for the slowest case, which needs 125 frames of 0.02 s to reach 2.5 s.
    Play(GetParam().script, GetParam().dt, 130);
    // Compares the whole list, so a line that ran twice or not at all fails as well as one that
    // ran on the wrong frame.
    EXPECT_EQ(InputFrames(), GetParam().frames);
}

// With 0.3 s frames, "at 1" runs on frame 4, at 1.2 s. A following "+0.5" counts from there and is
// due at 1.7 s, so it runs on frame 6, at 1.8 s; counted from the planned 1.0 s it would already
// run on frame 5. A trigger that is already met does not cost a frame, which is why several lines
// can share one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptTiming,
    ::testing::Values(
        TimingCase{"AtRunsOnTheFirstFrameAtOrPastItsTime", 0.25f, "at 2.5 key Space", {10}},
        // 125 frames of 0.02f add up to 2.49999994…: close enough to count as 2.5.
        TimingCase{"AtForgivesTheFrameClocksRounding", 0.02f, "at 2.5 key Space", {125}},
        TimingCase{"AtBetweenFramesWaitsForTheNext", 0.3f, "at 1 key Left", {4}},
        TimingCase{"PlusCountsFromWhenThePreviousLineRan", 0.3f, "at 1 key Left\n+0.5 key Right", {4, 6}},
        TimingCase{"FirstPlusCountsFromTheStart", 0.25f, "+0.5 key Left\n+0 key Right\nkey Up", {2, 2, 2}},
        TimingCase{"APassedTimeRunsRightAfterThePreviousLine", 0.25f, "at 1 key Left\nat 0.5 key Right", {4, 4}},
        TimingCase{"ZeroTimeRunsOnTheFirstFrame", 0.25f, "at 0 key Left", {1}}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.name); });

TEST_F(ScriptRunnerTest, WhenRunsOnTheFrameAfterTheMatchingRecordWrittenAfterThePreviousLine) {
    // Added before the script is played, so its records appear while the frames run.
    auto& writer = scene.CreateObject("Writer").AddComponent<RecordWriter>();
    writer.byFrame = {{2, {{"status", "Run"}}},   // before "at 1" ran: does not count
                      {5, {{"event", "Goal"}}},   // the Goal line is not waited for yet
                      {6, {{"event", "Run"}}},    // wrong kind
                      {7, {{"status", "Startup"}}},  // wrong value
                      {8, {{"status", "Run"}}},   // this one: the next line runs on frame 9
                      {10, {{"event", "Goal"}}}};
    Play("at 1 key Left\nwhen status Run key Right\nwhen event Goal key Up", 0.25f, 14);
    // "at 1" runs on frame 4 with 0.25 s frames. The status record of frame 8 releases the second
    // line on frame 9, and the event of frame 10 the third on frame 11. The Goal of frame 5 is not
    // remembered, because the script was still waiting for the status.
    EXPECT_EQ(InputFrames(), (std::vector<uint64_t>{4, 9, 11}));
    EXPECT_TRUE(runner->IsFinished());
}

TEST_F(ScriptRunnerTest, EveryLineThatRunsWritesItsActionToTheTrace) {
    // The second line has extra blanks and a comment, and neither may show up in its trace record.
    // It runs 0.25 s after the first, on frame 3 at 0.75 s.
    Play("at 0.5 key Space\n  +0.25   tap 1 2   # a comment\n", 0.25f, 4);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(Trace::FormatLine(records[0]), R"({"frame":2,"time":0.5,"kind":"input","action":"key Space"})");
    EXPECT_EQ(Trace::FormatLine(records[1]), R"({"frame":3,"time":0.75,"kind":"input","action":"tap 1 2"})");
}

namespace {

// One expected sample. The position is in screen pixels with y growing upwards, as the upward
// swipe shows.
struct Expected {
    uint64_t frame;
    Phase phase;
    int finger;
    float x;
    float y;
};

struct GestureCase {
    const char* name;
    float dt;
    const char* script;
    // In the order they are reported, including the order within one frame.
    std::vector<Expected> samples;
};

void PrintTo(const GestureCase& c, std::ostream* out) { *out << '"' << c.script << "\" at dt " << c.dt; }

class ScriptGestures : public ScriptRunnerTest, public ::testing::WithParamInterface<GestureCase> {};

}  // namespace

TEST_P(ScriptGestures, GiveTheirPointerSamplesFrameByFrame) {
    // The longest gesture below ends on frame 5, so 12 frames also reveal samples that come after
    // the end.
    Play(GetParam().script, GetParam().dt, 12);
    const auto& seen = recorder->seen;
    const auto& expected = GetParam().samples;
    // Asserted, because the loop uses one index for both lists.
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE("sample " + std::to_string(i));
        EXPECT_EQ(seen[i].frame, expected[i].frame);
        EXPECT_EQ(seen[i].phase, expected[i].phase);
        EXPECT_EQ(seen[i].finger, expected[i].finger);
        // Positions along a path are worked out from float times, so they are compared with a
        // small tolerance.
        EXPECT_NEAR(seen[i].position.x, expected[i].x, 1e-3);
        EXPECT_NEAR(seen[i].position.y, expected[i].y, 1e-3);
    }
    // Checked after the samples: a runner is finished when its lines have run and no finger is
    // left moving.
    EXPECT_TRUE(runner->IsFinished());
}

// Down comes on the frame the line runs, and moves start on the next. The left swipe covers 240 px
// in four steps of 60: 405, 345, 285, 225, 165. The drag over a via point covers 200 px in 0.25 s,
// so 50 px per frame of 0.0625 s. The last frame gives a Move to the exact end and then the Up.
// Within a frame, gestures already running report before newly started ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptGestures,
    ::testing::Values(
        // 240 px left from the centre of the 810 x 1440 screen in 0.1 s: four steps of 0.025 s.
        GestureCase{"SwipeLeftFromTheCentre", 0.025f, "swipe left",
                    {{1, Phase::Down, 0, 405, 720},
                     {2, Phase::Move, 0, 345, 720},
                     {3, Phase::Move, 0, 285, 720},
                     {4, Phase::Move, 0, 225, 720},
                     {5, Phase::Move, 0, 165, 720},
                     {5, Phase::Up, 0, 165, 720}}},
        GestureCase{"SwipeUpGoesUpTheScreen", 0.05f, "swipe up",
                    {{1, Phase::Down, 0, 405, 720},
                     {2, Phase::Move, 0, 405, 840},
                     {3, Phase::Move, 0, 405, 960},
                     {3, Phase::Up, 0, 405, 960}}},
        // 200 px of path (100 along, 100 up) at constant speed in four steps.
        GestureCase{"DragFollowsItsViaPoints", 0.0625f, "drag 0 0 100 100 0.25 via 100 0",
                    {{1, Phase::Down, 0, 0, 0},
                     {2, Phase::Move, 0, 50, 0},
                     {3, Phase::Move, 0, 100, 0},
                     {4, Phase::Move, 0, 100, 50},
                     {5, Phase::Move, 0, 100, 100},
                     {5, Phase::Up, 0, 100, 100}}},
        GestureCase{"DragShorterThanAFrameLiftsOnTheNext", 0.25f, "drag 0 0 10 0 0.1",
                    {{1, Phase::Down, 0, 0, 0}, {2, Phase::Move, 0, 10, 0}, {2, Phase::Up, 0, 10, 0}}},
        GestureCase{"TapIsDownAndUpOnOneFrame", 0.25f, "at 0.5 tap 10 20",
                    {{2, Phase::Down, 0, 10, 20}, {2, Phase::Up, 0, 10, 20}}},
        GestureCase{"DownIsHeldUntilTheNextLineRuns", 0.25f, "down 5 5\n+0.5 tap 7 7",
                    {{1, Phase::Down, 0, 5, 5},
                     {3, Phase::Up, 0, 5, 5},
                     {3, Phase::Down, 0, 7, 7},
                     {3, Phase::Up, 0, 7, 7}}},
        GestureCase{"AGestureStartedDuringAnotherTakesTheNextFinger", 0.25f, "drag 0 0 0 100 0.5\n+0.25 tap 9 9",
                    {{1, Phase::Down, 0, 0, 0},
                     {2, Phase::Move, 0, 0, 50},
                     {2, Phase::Down, 1, 9, 9},
                     {2, Phase::Up, 1, 9, 9},
                     {3, Phase::Move, 0, 0, 100},
                     {3, Phase::Up, 0, 0, 100}}},
        // Finger 0 is lifted while finger 1 is still down: the tap takes 0 again, the lowest free.
        GestureCase{"ALiftedFingerIsTheFirstToBeTakenAgain", 0.25f,
                    "drag 0 0 0 100 0.5\n+0.25 drag 5 5 5 55 0.5\n+0.25 tap 9 9\n+0 tap 8 8",
                    {{1, Phase::Down, 0, 0, 0},
                     {2, Phase::Move, 0, 0, 50},
                     {2, Phase::Down, 1, 5, 5},
                     {3, Phase::Move, 0, 0, 100},
                     {3, Phase::Up, 0, 0, 100},
                     {3, Phase::Move, 1, 5, 30},
                     {3, Phase::Down, 0, 9, 9},
                     {3, Phase::Up, 0, 9, 9},
                     {3, Phase::Down, 0, 8, 8},
                     {3, Phase::Up, 0, 8, 8},
                     {4, Phase::Move, 1, 5, 55},
                     {4, Phase::Up, 1, 5, 55}}}),
    [](const ::testing::TestParamInfo<GestureCase>& info) { return std::string(info.param.name); });

TEST_F(ScriptRunnerTest, ClickThatFindsNothingIsAnErrorRecordAndTheScriptGoesOn) {
    std::vector<std::string> asked;
    // Built by hand instead of with Play, which would run the frames before the locator could be
    // set.
    runner.emplace(scene, ParseOrFail("click Missing\nkey Space\n+0.25 click Play"));
    // Stands in for the search for UI objects: it notes each name it is asked for and knows the
    // position of "Play" alone.
    runner->SetLocator([&asked](std::string_view name) -> std::optional<glm::vec2> {
        asked.emplace_back(name);
        if (name == "Play") return glm::vec2(100, 200);
        return std::nullopt;
    });
    recorder.emplace(scene, *runner);
    Input& input = scene.GetService<Input>();
    input.SetSource(&*recorder);

    scene.Tick(0.25f);
    EXPECT_TRUE(input.GetKeyDown(Key::Space)) << "the line after the failed click ran on the same frame";
    // The click writes its own input record first, then the error, and the key line adds the
    // third.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].kind, "input");
    EXPECT_EQ(records[1].kind, "error");
    // Asserted before the pointer is used in the next check.
    ASSERT_NE(records[1].Find("text"), nullptr);
    EXPECT_EQ(*records[1].Find("text"), TraceValue("click: no active UI object named 'Missing'"));
    EXPECT_EQ(records[2].kind, "input");
    // The failed click put no finger down.
    EXPECT_TRUE(recorder->seen.empty());

    scene.Tick(0.25f);
    // Each name was looked up once, so a click that found nothing is not tried again on the next
    // frame.
    EXPECT_EQ(asked, (std::vector<std::string>{"Missing", "Play"}));
    ASSERT_EQ(recorder->seen.size(), 2u) << "a tap at the object's centre";
    EXPECT_EQ(recorder->seen[0].phase, Phase::Down);
    EXPECT_EQ(recorder->seen[0].position, glm::vec2(100, 200));
    EXPECT_EQ(recorder->seen[1].phase, Phase::Up);
}

TEST_F(ScriptRunnerTest, QuitAsksTheQuitHandlerOnItsFrame) {
    std::vector<uint64_t> quitOn;
    runner.emplace(scene, ParseOrFail("at 0.5 quit"));
    // The handler notes the frame and lets the scene go on, so a repeated request would show up as
    // a second entry.
    runner->SetQuitHandler([&] { quitOn.push_back(scene.time().frameCount()); });
    // The runner is installed directly, since this test needs no pointer samples.
    scene.GetService<Input>().SetSource(&*runner);
    for (int i = 0; i < 5; ++i) scene.Tick(0.25f);
    // "at 0.5" with 0.25 s frames is frame 2. Three more frames follow, and none of them asks to
    // quit again.
    EXPECT_EQ(quitOn, (std::vector<uint64_t>{2}));
    EXPECT_EQ(runner->StepsRun(), 1u);
}
