/*
 * Checks how motion text is read, sampled and compared with other data, using short texts held in
 * the tests. Read turns the text into motions, one per clip with a track per bone, and returns the
 * lines it had to skip as problems with a line number and a text. Find then gives a motion by its
 * clip name, and its tracks are sampled by time. CheckClips, CheckBones and ClipsWithoutMotion
 * work on what Read kept, so they come after it.
 */
#include "platform/animation/ClipMotionLibrary.h"

#include "platform/animation/AnimationClipLibrary.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>
#include <string_view>

using namespace KorvEngine;

namespace {

// A stride: the leg swings forward and back, the hips bob; the clip's name has a space.
constexpr std::string_view kMotion = R"(# a comment line
clip Stride
  Leg   0.5  rot  -30 0 0     # keys out of order are sorted
  Leg   0.0  rot   30 0 0
  Leg   1.0  rot   30 0 0
  Hips  0.0  pos   0 1.0 0
  Hips  0.5  pos   0 0.8 0

clip "Net Ripple"
  Net   0.2  rot   0 0 10
)";

glm::quat AboutX(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }

// A quaternion and its negative are the same rotation, so the sign of the dot product is dropped.
// The dot is the cosine of half the angle between them, which puts the limit of 1e-5 at about half
// a degree.
bool SameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }

TEST(ClipMotionLibrary, ReadsClipsBonesAndKeys) {
    LogCapture logs;
    ClipMotionLibrary library;
    EXPECT_TRUE(library.Read(kMotion, "Motion.txt").empty());
    ASSERT_EQ(library.motions().size(), 2u);
    const auto stride = library.Find("Stride");
    ASSERT_NE(stride, nullptr);
    EXPECT_EQ(stride->sourceLine, 2);
    ASSERT_EQ(stride->tracks.size(), 2u);
    EXPECT_EQ(stride->tracks[0].bone, "Leg");
    EXPECT_EQ(stride->tracks[0].rotations.size(), 3u);
    EXPECT_TRUE(stride->tracks[0].positions.empty());
    // The latest key of the whole motion counts: Leg ends at 1.0 s, Hips already at 0.5 s.
    EXPECT_FLOAT_EQ(stride->LastKeyTime(), 1.0f);
    ASSERT_NE(library.Find("Net Ripple"), nullptr);
    EXPECT_EQ(library.Find("Walk"), nullptr);
}

// Between keys the pose blends (rotations by angle), outside them it holds the nearest key.
struct SampleCase {
    float time;
    float legDegrees;
    float hipsHeight;
};
class ClipMotionSample : public ::testing::TestWithParam<SampleCase> {};

TEST_P(ClipMotionSample, BlendsBetweenKeysAndHoldsOutside) {
    LogCapture logs;
    ClipMotionLibrary library;
    library.Read(kMotion, "Motion.txt");
    const auto stride = library.Find("Stride");
    ASSERT_NE(stride, nullptr);
    const SampleCase& sample = GetParam();
    // Sorted, the leg's keys are 30 at 0 s, -30 at 0.5 s and 30 at 1 s, so 0.25 s lies halfway and
    // gives 0 degrees.
    EXPECT_TRUE(SameRotation(stride->Find("Leg")->RotationAt(sample.time), AboutX(sample.legDegrees)));
    EXPECT_NEAR(stride->Find("Hips")->PositionAt(sample.time).y, sample.hipsHeight, 1e-5f);
}

// At 0.75 s the leg still blends towards its last key while the hips, whose keys stop at 0.5 s,
// hold 0.8. At 1.5 s both hold.
INSTANTIATE_TEST_SUITE_P(Times, ClipMotionSample,
                         ::testing::Values(SampleCase{0.0f, 30.0f, 1.0f}, SampleCase{0.25f, 0.0f, 0.9f},
                                           SampleCase{0.5f, -30.0f, 0.8f}, SampleCase{0.75f, 0.0f, 0.8f},
                                           SampleCase{1.5f, 30.0f, 0.8f}));

// Scale keys blend like positions; a bone without them keeps its own size (one).
TEST(ClipMotionLibrary, ScaleKeysBlendAndABoneWithoutThemIsOne) {
    LogCapture logs;
    ClipMotionLibrary library;
    EXPECT_TRUE(library.Read("clip Pop\n  Button 0.2 scale 1.4 1.4 1\n  Button 0 scale 1 1 1\n  Leg 0 rot 0 0 0\n", "Motion.txt").empty());
    const auto pop = library.Find("Pop");
    ASSERT_NE(pop, nullptr);
    const ClipMotion::Track* button = pop->Find("Button");
    ASSERT_NE(button, nullptr);
    // 0.1 s is halfway between the keys at 0 and 0.2 s, although the text gives the later one
    // first: x is 1 + 0.5 * 0.4 = 1.2.
    EXPECT_NEAR(button->ScaleAt(0.1f).x, 1.2f, 1e-5f);
    EXPECT_NEAR(button->ScaleAt(0.1f).z, 1.0f, 1e-5f);
    EXPECT_NEAR(button->ScaleAt(5.0f).y, 1.4f, 1e-5f);
    EXPECT_EQ(pop->Find("Leg")->ScaleAt(0.1f), glm::vec3(1.0f));
    EXPECT_FLOAT_EQ(pop->LastKeyTime(), 0.2f);
    const auto twice = library.Read("clip Pop2\n  Button 0 scale 1 1 1\n  Button 0 scale 2 2 2\n", "Motion.txt");
    ASSERT_EQ(twice.size(), 1u);
    EXPECT_EQ(twice[0].line, 3);
    EXPECT_NE(twice[0].text.find("already has a scale key"), std::string::npos) << twice[0].text;
}

// Each broken line is skipped with its line number and a reason; the good lines around it load.
struct BadLine {
    const char* text;
    const char* reason;
};
class ClipMotionBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(ClipMotionBadLine, IsSkippedWithItsReason) {
    LogCapture logs;
    ClipMotionLibrary library;
    const std::string text = std::string("clip Stride\n  Leg 0.0 rot 1 2 3\n") + GetParam().text + "\n  Arm 0.1 rot 0 0 0\n";
    const auto problems = library.Read(text, "Motion.txt");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 3);
    EXPECT_NE(problems[0].text.find(GetParam().reason), std::string::npos) << problems[0].text;
    EXPECT_EQ(logs.CountContaining(LogLevel::Error, "Motion.txt:3:"), 1);
    const auto stride = library.Find("Stride");
    ASSERT_NE(stride, nullptr);
    EXPECT_NE(stride->Find("Leg"), nullptr);
    EXPECT_NE(stride->Find("Arm"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Lines, ClipMotionBadLine,
                         ::testing::Values(BadLine{"  Leg 0.5 rot 1 2", "three numbers"},
                                           BadLine{"  Leg -0.5 rot 1 2 3", "key time"},
                                           BadLine{"  Leg 0.5 turn 1 2 3", "none of rot, pos and scale"},
                                           BadLine{"  Leg 0.5 rot 1 x 3", "'x' is not a number"},
                                           BadLine{"  Leg 0.0 rot 4 5 6", "already has a rotation key"},
                                           BadLine{"  \"Leg 0.5 rot 1 2 3", "not closed"}));

TEST(ClipMotionLibrary, SkipsKeysBeforeAnyClipAndRepeatedClips) {
    LogCapture logs;
    ClipMotionLibrary library;
    const auto problems = library.Read("Leg 0 rot 0 0 0\nclip A\nA 0 rot 0 0 0\nclip A\nclip\n", "Motion.txt");
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].line, 1);
    EXPECT_NE(problems[0].text.find("before any 'clip'"), std::string::npos);
    EXPECT_EQ(problems[1].line, 4);
    EXPECT_NE(problems[1].text.find("already defined"), std::string::npos);
    EXPECT_EQ(problems[2].line, 5);
    EXPECT_EQ(library.motions().size(), 1u);
}

// The rules against the clip file and the rig: the broken ones name their line.
TEST(ClipMotionLibrary, ChecksClipsBonesAndKeyTimes) {
    LogCapture logs;
    AnimationClipLibrary clips;
    clips.Read("Stride 0.8 Loop\nIdle 2.0 Loop\n\"Net Ripple\" 1.0 Once\n", "Clips.txt");
    ClipMotionLibrary library;
    library.Read(std::string(kMotion) + "clip Ghost\n  Leg 0 rot 0 0 0\n", "Motion.txt");
    const auto problems = library.CheckClips(clips);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].line, 5);  // Stride's leg key at 1.0 s of a 0.8 s clip
    EXPECT_NE(problems[0].text.find("after the clip's end"), std::string::npos) << problems[0].text;
    EXPECT_EQ(problems[1].line, 11);
    EXPECT_NE(problems[1].text.find("'Ghost' is not a clip"), std::string::npos) << problems[1].text;
    const auto bones = library.CheckBones({"Hips", "Leg"});
    ASSERT_EQ(bones.size(), 1u);
    EXPECT_EQ(bones[0].line, 10);  // Net is no bone of this rig
    EXPECT_NE(bones[0].text.find("'Net Ripple' moves 'Net', which is not a bone"), std::string::npos) << bones[0].text;
    // Stride has a key past its end but still counts as having motion.
    EXPECT_EQ(library.ClipsWithoutMotion(clips), std::vector<std::string>{"Idle"});
}

// Stride's last key at 1.0 s equals the clip's length: only a key later than the end is a problem.
TEST(ClipMotionLibrary, KeysAtTheClipsEndAndKnownBonesPass) {
    LogCapture logs;
    AnimationClipLibrary clips;
    clips.Read("Stride 1.0 Loop\n\"Net Ripple\" 1.0 Once\n", "Clips.txt");
    ClipMotionLibrary library;
    library.Read(kMotion, "Motion.txt");
    EXPECT_TRUE(library.CheckClips(clips).empty());
    EXPECT_TRUE(library.CheckBones({"Hips", "Leg", "Net"}).empty());
    EXPECT_TRUE(library.ClipsWithoutMotion(clips).empty());
}

}  // namespace
