/*
 * Reads bone lists from text and checks the bones, their parents and their rest offsets. A line
 * holds a name, a parent or "-" for none, and three numbers, and a parent has to be listed above
 * its children. The parameterized part puts one broken line between two good ones and expects a
 * single problem.
 */
#include "platform/animation/AnimationRig.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>

using namespace KorvEngine;

namespace {

TEST(AnimationRig, ReadsBonesParentsAndRestOffsets) {
    LogCapture logs;
    AnimationRig rig;
    EXPECT_TRUE(rig.Read("# body\nHips - 0 0.95 0\nSpine Hips 0 0.1 0   # above the hips\n\nBall - 0 0 0\n", "Rig.txt").empty());
    ASSERT_EQ(rig.bones().size(), 3u);
    EXPECT_EQ(rig.bones()[1].name, "Spine");
    EXPECT_EQ(rig.bones()[1].parent, "Hips");
    EXPECT_TRUE(rig.bones()[0].parent.empty());
    EXPECT_FLOAT_EQ(rig.bones()[0].rest.y, 0.95f);
    // The names keep the order of the file, which puts parents ahead of their children.
    EXPECT_EQ(rig.names(), (std::vector<std::string>{"Hips", "Spine", "Ball"}));
    EXPECT_TRUE(rig.Has("Ball"));
    EXPECT_FALSE(rig.Has("Tail"));
}

// Each broken line is skipped with its reason; the bones after it still load.
struct BadBone {
    const char* line;
    const char* reason;
};
class AnimationRigBadLine : public ::testing::TestWithParam<BadBone> {};

TEST_P(AnimationRigBadLine, IsSkippedWithItsReason) {
    LogCapture logs;
    AnimationRig rig;
    // Head comes last for a reason: one row is a broken Head line, and if that line had left its
    // name behind, this one would be refused as already listed and give a second problem.
    const auto problems = rig.Read(std::string("Hips - 0 1 0\n") + GetParam().line + "\nHead Hips 0 0.6 0\n", "Rig.txt");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 2);
    EXPECT_NE(problems[0].text.find(GetParam().reason), std::string::npos) << problems[0].text;
    EXPECT_EQ(logs.CountContaining(LogLevel::Error, "Rig.txt:2:"), 1);
    EXPECT_TRUE(rig.Has("Head"));
}

INSTANTIATE_TEST_SUITE_P(Lines, AnimationRigBadLine,
                         ::testing::Values(BadBone{"Spine Hips", "rest offset x y z"},
                                           BadBone{"Spine Hips 0 up 0", "not three numbers"},
                                           BadBone{"Hips - 0 0 0", "already listed"},
                                           BadBone{"Head Neck 0 0.1 0", "not listed before it"}));

}  // namespace
