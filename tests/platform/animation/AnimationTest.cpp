/*
 * Plays short clips on a scene object and checks playback in two ways. The rule cases run against
 * a Rig: the clip events and the case's own notes go into one string in the order they happen, and
 * that transcript must match exactly. The pose tests run against a PosedRunner, whose clips also
 * carry bone keys, and compare bone transforms after chosen ticks. Each case builds a new scene,
 * so playheads, queues and warnings do not carry over.
 */
#include "platform/animation/Animation.h"

#include "platform/animation/AnimationClipLibrary.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/ClipMotionLibrary.h"
#include "platform/scene/Transform.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>
#include <spdlog/fmt/fmt.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

using namespace KorvEngine;

namespace {

// The clips every case plays: two one-shots, a loop, a kick with its wind-up and strike, a
// short fall, a clamped card clip, and a clip whose event nobody listens to.
constexpr std::string_view kClips = R"(
Wave   1.0  Once          | 0.4 Hello
Walk   1.0  Loop          | 0.4 Step
Idle   2.0  Loop
Kick   1.0  Once          | 0.25 BeginKick | 0.5 KickDone | 1.0 FinishAnimation Kick
Fall   0.5  Once          | 0.5 FinishAnim Fall
Card   1.0  ClampForever  | 0.5 Toot
Mute   1.0  Once          | 0.5 Nobody
)";

// Writes down every clip event the object receives ("FinishAnim(Fall) "), then lets the case react.
class EventLog : public Component {
public:
    // Events and notes share this string, so their relative order is part of what a case checks.
    std::string heard;
    // May be empty. It runs inside the event's delivery, after the event has been written down, so
    // whatever a case does here happens in the middle of a frame.
    std::function<void(std::string_view message)> react;

    // Starts listening to a message.
    void Listen(const std::string& message) {
        // The message is captured by value because the lambda outlives this call. It also holds
        // this component's address.
        RegisterMessage(message, [this, message](std::string_view argument) {
            heard += argument.empty() ? message : fmt::format("{}({})", message, argument);
            heard += ' ';
            if (react) react(message);
        });
    }
};

// An object with the test clips and a listener for every message but "Nobody".
struct Rig {
    // Declared first so that it already captures while the scene and the clips are being set up.
    // The references below point into the scene and need it constructed before them.
    LogCapture logs;
    Scene scene;
    GameObject& object = scene.CreateObject("Dancer");
    Animation& anim = object.AddComponent<Animation>();
    EventLog& log = object.AddComponent<EventLog>();

    Rig() {
        // The library ends with this constructor, while the clips play on through what AddClip
        // took from it.
        AnimationClipLibrary library;
        library.Read(kClips, "TestClips.txt");
        for (const auto& clip : library.clips()) anim.AddClip(clip);
        for (const char* message : {"Hello", "Step", "BeginKick", "KickDone", "FinishAnimation", "FinishAnim", "Toot"}) {
            log.Listen(message);
        }
    }

    // Runs whole frames of the scene.
    void Tick(float dt, int frames = 1) {
        // Frames are separate ticks: four of 0.25 cover the same second as one of 1.0 but cross
        // the events in different frames.
        for (int i = 0; i < frames; ++i) scene.Tick(dt);
    }
    // Adds an observation to the transcript.
    void Note(const std::string& text) { log.heard += "[" + text + "] "; }
    // "[Wave playing]" or "[Wave stopped]".
    void NotePlaying(std::string_view name) { Note(fmt::format("{} {}", name, anim.IsPlaying(name) ? "playing" : "stopped")); }
    // "[Idle 1.50]": where the clip's playhead is.
    void NoteTime(std::string_view name) { Note(fmt::format("{} {:.2f}", name, anim.State(name)->time())); }
    // "[Idle w0.80]": the clip's blend weight.
    void NoteWeight(std::string_view name) { Note(fmt::format("{} w{:.2f}", name, anim.State(name)->weight())); }
};

// One rule of clip playback: what the case does and the transcript it must give.
struct RuleCase {
    const char* rule;
    // A plain function pointer, so the lambdas in the table cannot capture; they reach everything
    // through the rig.
    void (*run)(Rig& rig);
    const char* transcript;
};

// Lets GoogleTest print a case by its rule instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const RuleCase& rule) { return out << rule.rule; }

// A bracketed piece of a transcript is a note from the case, and the rest are events. The numbers
// come from the clip texts above.
const RuleCase kRules[] = {
    {"an event fires once when the clip passes it",
     [](Rig& rig) {
         // Hello sits at 0.4, between the notes at 0.25 and 0.50. The last four frames run past
         // the clip's end and must not bring it back.
         rig.anim.Play("Wave");
         rig.Tick(0.25f);
         rig.Note("0.25");
         rig.Tick(0.25f);
         rig.Note("0.50");
         rig.Tick(0.25f, 4);
     },
     "[0.25] Hello [0.50] "},
    {"no event fires at speed 0",
     [](Rig& rig) {
         rig.anim.Play("Wave");
         rig.anim.State("Wave")->SetSpeed(0.0f);
         rig.Tick(0.5f, 4);
         rig.NoteTime("Wave");
         rig.NotePlaying("Wave");
     },
     "[Wave 0.00] [Wave playing] "},
    {"an event fires again after its clip is restarted",
     [](Rig& rig) {
         // The first half second passes 0.4. The restart puts the playhead back to 0, so the
         // second half second passes it again.
         rig.anim.Play("Wave");
         rig.Tick(0.5f);
         rig.anim.CrossFade("Wave", 0.0f, QueueMode::PlayNow);
         rig.Tick(0.5f);
     },
     "Hello Hello "},
    {"play now restarts a clip that is already playing",
     [](Rig& rig) {
         // Fall ends at 0.5. The restart at 0.25 sends it back to 0, so the end event needs two
         // more quarter seconds; without the restart it would come before the second time note.
         rig.anim.CrossFade("Fall", 0.1f);
         rig.Tick(0.25f);
         rig.anim.CrossFade("Fall", 0.1f);
         rig.NoteTime("Fall");
         rig.Tick(0.25f);
         rig.NoteTime("Fall");
         rig.Tick(0.25f);
     },
     "[Fall 0.00] [Fall 0.25] FinishAnim(Fall) "},
    {"play now keeps a time set since the clip last played, once",
     [](Rig& rig) {
         rig.anim.Play("Wave");
         // A time set on a clip that is not playing is kept by the next start only: 1.5 survives
         // the first CrossFade, and the second begins at 0.
         rig.anim.State("Idle")->SetTime(1.5f);
         rig.anim.CrossFade("Idle", 0.0f);
         rig.NoteTime("Idle");
         rig.Tick(0.25f);
         rig.NoteTime("Idle");
         rig.anim.CrossFade("Idle", 0.0f);
         rig.NoteTime("Idle");
     },
     "[Idle 1.50] [Idle 1.75] [Idle 0.00] "},
    {"play goes on with a clip that is already playing",
     [](Rig& rig) {
         // Play differs here from CrossFade: on a clip already playing it leaves the playhead at
         // 0.50 instead of restarting.
         rig.anim.Play("Idle");
         rig.Tick(0.5f);
         rig.anim.Play("Idle");
         rig.NoteTime("Idle");
     },
     "[Idle 0.50] "},
    {"complete others waits for a clip playing once to end",
     [](Rig& rig) {
         rig.anim.Play("Wave");
         // Idle is only queued. After half a second Wave is still running, and after a full second
         // it has ended and Idle has taken over in the same frame.
         rig.anim.CrossFade("Idle", 0.2f, QueueMode::CompleteOthers);
         rig.NotePlaying("Idle");
         rig.Tick(0.5f);
         rig.NotePlaying("Idle");
         rig.Tick(0.5f);
         rig.NotePlaying("Wave");
         rig.NotePlaying("Idle");
     },
     "[Idle stopped] Hello [Idle stopped] [Wave stopped] [Idle playing] "},
    {"complete others behind a looping clip starts at the end of its loop",
     [](Rig& rig) {
         // Walk stands at 0.25 when Wave is queued. The next frame reaches 0.75 and fires Step;
         // the one after crosses the loop's end at 1.0, where Wave starts instead of a second
         // round, so there is no second Step.
         rig.anim.Play("Walk");
         rig.Tick(0.25f);
         rig.anim.CrossFade("Wave", 0.0f, QueueMode::CompleteOthers);
         rig.Tick(0.5f);
         rig.NotePlaying("Wave");
         rig.Tick(0.5f);
         rig.NotePlaying("Walk");
         rig.NotePlaying("Wave");
         rig.Tick(0.5f);
     },
     "Step [Wave stopped] [Walk stopped] [Wave playing] Hello "},
    {"complete others behind a clamped clip starts once it holds its last pose",
     [](Rig& rig) {
         // A clamped clip never ends by itself, so reaching its last pose at 1.0 is what releases
         // the queue. Card still counts as playing because the fade of 0.2 has only begun.
         rig.anim.Play("Card");
         rig.anim.CrossFade("Wave", 0.2f, QueueMode::CompleteOthers);
         rig.Tick(0.5f);
         rig.NotePlaying("Wave");
         rig.Tick(0.5f);
         rig.NotePlaying("Card");
         rig.NotePlaying("Wave");
     },
     "Toot [Wave stopped] [Card playing] [Wave playing] "},
    {"complete others with nothing else playing starts at once",
     [](Rig& rig) {
         rig.anim.CrossFade("Wave", 0.0f, QueueMode::CompleteOthers);
         rig.NotePlaying("Wave");
     },
     "[Wave playing] "},
    {"a looping clip fires its events on every loop",
     [](Rig& rig) {
         // Six frames of 0.5 make three loops of one second, each passing 0.4 once.
         rig.anim.Play("Walk");
         rig.Tick(0.5f, 6);
     },
     "Step Step Step "},
    {"one long frame over several loops fires each loop's events",
     [](Rig& rig) {
         rig.anim.Play("Walk");
         // In a single frame the playhead passes 0.4, 1.4 and 2.4, hence three Steps, and comes to
         // rest at 2.5 less two loops.
         rig.Tick(2.5f);
         rig.NoteTime("Walk");
     },
     "Step Step Step [Walk 0.50] "},
    {"is-playing is false for a clip the object does not have",
     [](Rig& rig) {
         rig.anim.Play("Walk");
         rig.Note(rig.anim.HasClip("Nope") ? "has Nope" : "no Nope");
         rig.NotePlaying("Nope");
         // A refused CrossFade must leave the current clip alone, which the last note checks.
         rig.Note(rig.anim.CrossFade("Nope", 0.2f) ? "faded" : "refused");
         rig.NotePlaying("Walk");
     },
     "[no Nope] [Nope stopped] [refused] [Walk playing] "},
    {"is-playing is false once a clip has ended",
     [](Rig& rig) {
         rig.anim.Play("Wave");
         rig.Tick(1.0f);
         rig.NotePlaying("Wave");
         rig.Note(rig.anim.IsPlaying() ? "something plays" : "nothing plays");
     },
     "Hello [Wave stopped] [nothing plays] "},
    {"is-playing is true for a clip fading in, and the weights blend",
     [](Rig& rig) {
         rig.anim.Play("Idle");
         rig.anim.CrossFade("Wave", 0.5f);
         // An eighth of a second into a half-second fade gives weight 0.125 / 0.5 = 0.25, with
         // 0.75 left for Idle. The next tick completes the fade, drops Idle and passes Hello at
         // 0.4.
         rig.Tick(0.125f);
         rig.NotePlaying("Wave");
         rig.NoteWeight("Wave");
         rig.NoteWeight("Idle");
         rig.Tick(0.5f);
         rig.NoteWeight("Wave");
         rig.NotePlaying("Idle");
     },
     "[Wave playing] [Wave w0.25] [Idle w0.75] Hello [Wave w1.00] [Idle stopped] "},
    {"is-playing follows the queue and stop",
     [](Rig& rig) {
         // A queued clip does not count as playing until its turn comes.
         rig.anim.Play("Wave");
         rig.anim.CrossFade("Idle", 0.2f, QueueMode::CompleteOthers);
         rig.NotePlaying("Idle");
         rig.Tick(1.0f);
         rig.NotePlaying("Idle");
         rig.anim.Stop("Idle");
         rig.NotePlaying("Idle");
         rig.anim.Play("Walk");
         rig.anim.Stop();
         rig.Note(rig.anim.IsPlaying() ? "something plays" : "nothing plays");
     },
     "[Idle stopped] Hello [Idle playing] [Idle stopped] [nothing plays] "},
    {"stopping the clip a queued one waits for starts the queued one",
     [](Rig& rig) {
         rig.anim.Play("Idle");
         rig.anim.CrossFade("Wave", 0.0f, QueueMode::CompleteOthers);
         // The queue moves inside Stop itself: Wave is playing with no tick in between.
         rig.anim.Stop("Idle");
         rig.NotePlaying("Wave");
     },
     "[Wave playing] "},
    {"play now drops a clip waiting in the queue",
     [](Rig& rig) {
         rig.anim.Play("Wave");
         rig.anim.CrossFade("Card", 0.0f, QueueMode::CompleteOthers);
         // Replaces Wave and also clears the queue. The tick of 2.5 is long enough for Wave to
         // have ended, and Card clamps, so a Card left in the queue would still be playing at the
         // note.
         rig.anim.CrossFade("Idle", 0.0f, QueueMode::PlayNow);
         rig.Tick(2.5f);
         rig.NotePlaying("Card");
     },
     "[Card stopped] "},
    {"a clip fading out fires no events",
     [](Rig& rig) {
         rig.anim.Play("Wave");
         rig.Tick(0.25f);
         // Wave's playhead still moves on from 0.25 past Hello at 0.4, but silently, because it is
         // on its way out. It counts as playing until the fade of 0.5 is over.
         rig.anim.CrossFade("Idle", 0.5f);
         rig.Tick(0.25f);
         rig.NotePlaying("Wave");
         rig.Tick(0.5f);
         rig.NotePlaying("Wave");
     },
     "[Wave playing] [Wave stopped] "},
    {"a clip fading in fires its events",
     [](Rig& rig) {
         rig.anim.Play("Idle");
         // At 0.4 the fade has not finished, so an event does not wait for full weight.
         rig.anim.CrossFade("Wave", 0.5f);
         rig.Tick(0.5f);
     },
     "Hello "},
    {"a handler that sets speed 0 stops the playhead at its event, even in a long frame",
     [](Rig& rig) {
         // The handler acts in the middle of a one-second frame. The playhead must stop at 0.25
         // and leave out the rest of the frame, which would have passed KickDone at 0.5. The clip
         // still counts as playing at speed 0, and back at speed 1 two frames of 0.5 carry it to
         // the end.
         rig.log.react = [&rig](std::string_view message) {
             if (message == "BeginKick") rig.anim.SetSpeed(0.0f);
         };
         rig.anim.CrossFade("Kick", 0.0f);
         rig.Tick(1.0f);
         rig.NoteTime("Kick");
         rig.Tick(0.5f);
         rig.NotePlaying("Kick");
         rig.anim.SetSpeed(1.0f);
         rig.Tick(0.5f);
         rig.Tick(0.5f);
         rig.NotePlaying("Kick");
     },
     "BeginKick [Kick 0.25] [Kick playing] KickDone FinishAnimation(Kick) [Kick stopped] "},
    {"a handler may switch clips; the old clip fires nothing more",
     [](Rig& rig) {
         // The frame is long enough for all three Kick events. After the switch at 0.25 the other
         // two must not arrive.
         rig.log.react = [&rig](std::string_view message) {
             if (message == "BeginKick") rig.anim.CrossFade("Idle", 0.0f);
         };
         rig.anim.Play("Kick");
         rig.Tick(1.0f);
         rig.NotePlaying("Kick");
         rig.NotePlaying("Idle");
     },
     "BeginKick [Kick stopped] [Idle playing] "},
    {"an end handler may start the next clip, whose events follow",
     [](Rig& rig) {
         // Fall's last event starts Card from within the frame in which Fall ends. Two frames of
         // 0.3 then carry Card past Toot at 0.5.
         rig.log.react = [&rig](std::string_view message) {
             if (message == "FinishAnim") rig.anim.CrossFade("Card", 0.1f);
         };
         rig.anim.CrossFade("Fall", 0.1f);
         rig.Tick(0.5f);
         rig.NotePlaying("Fall");
         rig.NotePlaying("Card");
         rig.Tick(0.3f, 2);
     },
     "FinishAnim(Fall) [Fall stopped] [Card playing] Toot "},
    {"a message with no receiver is a warning, once, not a crash",
     [](Rig& rig) {
         // Played twice but warned about once. Wave afterwards shows that events are still
         // delivered.
         rig.anim.Play("Mute");
         rig.Tick(1.0f);
         rig.anim.Play("Mute");
         rig.Tick(1.0f);
         rig.Note(fmt::format("{} warning", rig.logs.CountContaining(LogLevel::Warning, "Nobody")));
         rig.anim.Play("Wave");
         rig.Tick(1.0f);
     },
     "[1 warning] Hello "},
};

// The parameter is a whole row, so a rule runs and fails as a test of its own.
class AnimationRule : public ::testing::TestWithParam<RuleCase> {};

}  // namespace

TEST_P(AnimationRule, GivesItsTranscript) {
    // A new Rig per case; the handlers that capture it by reference live in its own EventLog.
    Rig rig;
    GetParam().run(rig);
    EXPECT_EQ(rig.log.heard, GetParam().transcript);
}

// Test names may not hold spaces or punctuation, so only letters and digits of the rule are kept:
// "no event fires at speed 0" becomes "noeventfiresatspeed0". Two rules must not shrink to the
// same name.
INSTANTIATE_TEST_SUITE_P(Rules, AnimationRule, ::testing::ValuesIn(kRules), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.rule; *c != '\0'; ++c) {
        // isalnum is undefined for negative values, which a plain char can hold; hence the cast.
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    }
    return name;
});

// ---- Posing bones ------------------------------------------------------------------------------

namespace {

// Standing with the leg straight, striding with it at 90 degrees and the hips lower and twice as big, reaching
// the arm up over a second and holding it there; the arm's hand is a bone the runner lacks.
constexpr std::string_view kPoseClips = R"(
Stand   1.0  Loop
Stride  1.0  Loop
Reach   1.0  ClampForever
)";
// A key line gives bone, time, channel and three values, with rotations in degrees. Stand and
// Stride have one key per channel, so their pose is constant and blends are easy to work out. Only
// Arm has two keys, 60 degrees apart over one second.
constexpr std::string_view kPoseMotion = R"(
clip Stand
  Leg   0.0  rot   0 0 0
  Hips  0.0  pos   0 1.0 0
  Hips  0.0  scale 1 1 1
clip Stride
  Leg   0.0  rot  90 0 0
  Hips  0.0  pos   0 0.5 0
  Hips  0.0  scale 2 2 2
clip Reach
  Arm   0.0  rot   0 0 0
  Arm   1.0  rot  60 0 0
  Hand  0.5  rot  10 0 0
)";

glm::quat AboutX(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }

// A runner whose bones nest (Runner/Body/Hips/Leg, Runner/Body/Arm), with the pose clips.
struct PosedRunner {
    // The order of these members matters: the bones are created by their initializers, so the
    // scene comes first and the hips come before the leg and the arm that are placed by them.
    LogCapture logs;
    Scene scene;
    GameObject& object = scene.CreateObject("Runner");
    Animation& anim = object.AddComponent<Animation>();
    Transform& hips = Bone("Hips", Bone("Body", object.transform()));
    Transform& leg = Bone("Leg", hips);
    // The arm hangs from the parent of the hips, which is Body, and so is a sibling of the hips.
    Transform& arm = Bone("Arm", hips.parent() ? *hips.parent() : hips);

    PosedRunner() {
        AnimationClipLibrary clips;
        clips.Read(kPoseClips, "PoseClips.txt");
        ClipMotionLibrary motions;
        motions.Read(kPoseMotion, "PoseMotion.txt");
        // Clip and motion come from two texts and are matched by name.
        for (const auto& clip : clips.clips()) anim.AddClip(clip, motions.Find(clip->name));
    }

    Transform& Bone(const char* name, Transform& parent) {
        Transform& bone = scene.CreateObject(name).transform();
        bone.SetParent(&parent, false);
        return bone;
    }
    // Gives the size of the turn but not its axis, so a turn about the wrong axis would pass
    // unless the quaternion is compared too.
    float Degrees(const Transform& bone) const { return glm::degrees(glm::angle(bone.localRotation())); }
};

TEST(AnimationPose, CrossFadeHalfwayGivesTheHalfwayPose) {
    PosedRunner runner;
    runner.anim.Play("Stand");
    runner.scene.Tick(0.1f);
    EXPECT_NEAR(runner.Degrees(runner.leg), 0.0f, 1e-3f);
    EXPECT_NEAR(runner.hips.localPosition().y, 1.0f, 1e-5f);
    runner.anim.CrossFade("Stride", 1.0f);
    runner.scene.Tick(0.5f);
    // Half a second into a one-second fade. The expected values below are midpoints: leg between 0
    // and 90, hip height between 1.0 and 0.5, hip scale between 1 and 2.
    ASSERT_NEAR(runner.anim.State("Stride")->weight(), 0.5f, 1e-5f);
    EXPECT_NEAR(runner.Degrees(runner.leg), 45.0f, 1e-2f);
    // A quaternion and its negative are the same rotation, so the absolute dot product is what has
    // to be close to 1.
    EXPECT_GT(std::abs(glm::dot(runner.leg.localRotation(), AboutX(45.0f))), 1.0f - 1e-5f);
    EXPECT_NEAR(runner.hips.localPosition().y, 0.75f, 1e-5f);
    EXPECT_NEAR(runner.hips.localScale().x, 1.5f, 1e-5f);
    // No clip has a scale key for the leg, so its own local scale stays at 1 while its parent
    // grows.
    EXPECT_NEAR(runner.leg.localScale().x, 1.0f, 1e-5f);
    // Brings the fade to 1.1 seconds, past its length, so Stand is gone and Stride's values apply
    // in full.
    runner.scene.Tick(0.6f);
    EXPECT_FALSE(runner.anim.IsPlaying("Stand"));
    EXPECT_NEAR(runner.Degrees(runner.leg), 90.0f, 1e-2f);
    EXPECT_NEAR(runner.hips.localPosition().y, 0.5f, 1e-5f);
    EXPECT_NEAR(runner.hips.localScale().y, 2.0f, 1e-5f);
}

// Under ClampForever the arm rises with the playhead, then its last key holds while the clip plays on.
struct ClampCase {
    float elapsed;
    float armDegrees;
};
// Runs the same check at several elapsed times, before, at and beyond the clip's last key.
class AnimationPoseClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(AnimationPoseClamp, LastKeyHolds) {
    PosedRunner runner;
    runner.anim.Play("Reach");
    // Cuts the time into frames of at most 0.25, so 3.0 takes twelve ticks and the hold is checked
    // over many frames. The small threshold keeps a rounding remainder from adding another frame.
    for (float left = GetParam().elapsed; left > 1e-6f; left -= 0.25f) runner.scene.Tick(std::min(0.25f, left));
    EXPECT_NEAR(runner.Degrees(runner.arm), GetParam().armDegrees, 1e-2f);
    EXPECT_TRUE(runner.anim.IsPlaying("Reach"));
}

// The arm rises 60 degrees in one second, so 0.25 gives 15 and 0.5 gives 30. From 1.0 on it stays
// at 60.
INSTANTIATE_TEST_SUITE_P(Times, AnimationPoseClamp,
                         ::testing::Values(ClampCase{0.25f, 15.0f}, ClampCase{0.5f, 30.0f}, ClampCase{1.0f, 60.0f},
                                           ClampCase{3.0f, 60.0f}));

// A bone the object lacks is one warning; the bones it has are still posed, and bones no
// playing clip moves keep their pose.
TEST(AnimationPose, MissingBoneWarnsOnceAndTheRestIsPosed) {
    PosedRunner runner;
    // Turned by hand to a value no clip contains. Reach has no key for the leg, so 20 degrees must
    // still be there at the end.
    runner.leg.SetLocalRotation(AboutX(20.0f));
    runner.anim.Play("Reach");
    runner.scene.Tick(0.5f);
    // A second frame, to show that the warning is not repeated. The playhead is then at 0.75, and
    // 0.75 of 60 degrees is 45.
    runner.scene.Tick(0.25f);
    EXPECT_EQ(runner.logs.CountContaining(LogLevel::Warning, "no bone 'Hand'"), 1);
    EXPECT_NEAR(runner.Degrees(runner.arm), 45.0f, 1e-2f);
    EXPECT_NEAR(runner.Degrees(runner.leg), 20.0f, 1e-2f);
}

// A bone destroyed while its clip plays is left out; the other bones go on being posed.
TEST(AnimationPose, ADestroyedBoneIsLeftOut) {
    PosedRunner runner;
    runner.anim.Play("Stride");
    // One frame before the destruction, so the clip has already posed the leg when it goes.
    runner.scene.Tick(0.1f);
    runner.scene.Destroy(runner.leg.gameObject());
    runner.scene.Tick(0.1f);
    // Moves the hips off their pose, so the 0.5 below can only come from the next tick posing them
    // again.
    runner.hips.SetLocalPosition(glm::vec3(0.0f));
    runner.scene.Tick(0.1f);
    EXPECT_NEAR(runner.hips.localPosition().y, 0.5f, 1e-5f);
    EXPECT_TRUE(runner.anim.IsPlaying("Stride"));
}

}  // namespace
