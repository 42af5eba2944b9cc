/*
 * Checks how AtlasPacker hands out slots: rectangles stay inside the page, do not overlap on a
 * shared page, and spill onto further pages. Refused requests must leave the packer usable.
 */
#include "platform/text/AtlasPacker.h"

#include <gtest/gtest.h>

#include <vector>

using namespace KorvEngine;

namespace {

struct Placed {
    AtlasSlot slot;
    int width;
    int height;
};

// Strict comparisons let rectangles touch edge to edge without counting as overlapping.
bool Overlap(const Placed& a, const Placed& b) {
    return a.slot.page == b.slot.page && a.slot.x < b.slot.x + b.width && b.slot.x < a.slot.x + a.width &&
           a.slot.y < b.slot.y + b.height && b.slot.y < a.slot.y + a.height;
}

TEST(AtlasPackerTest, PlacesRectanglesInsideThePageWithoutOverlapAndOpensPagesWhenFull) {
    constexpr int kPage = 64;
    AtlasPacker packer(kPage);
    std::vector<Placed> placed;
    for (int i = 0; i < 60; ++i) {
        // Widths run from 5 to 17 and heights from 6 to 16, so 60 rectangles cover roughly 7,200
        // texels against 64 * 64 = 4,096 on one page.
        const int width = 5 + (i * 7) % 13;
        const int height = 6 + (i * 5) % 11;
        AtlasSlot slot;
        ASSERT_TRUE(packer.Reserve(width, height, slot)) << i;
        placed.push_back({slot, width, height});
    }
    EXPECT_GT(packer.pageCount(), 1);
    for (size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        EXPECT_GE(p.slot.x, 1) << i;
        EXPECT_GE(p.slot.y, 1) << i;
        EXPECT_LE(p.slot.x + p.width, kPage - 1) << i;
        EXPECT_LE(p.slot.y + p.height, kPage - 1) << i;
        EXPECT_LT(p.slot.page, packer.pageCount()) << i;
        for (size_t j = i + 1; j < placed.size(); ++j) EXPECT_FALSE(Overlap(p, placed[j])) << i << " and " << j;
    }
}

TEST(AtlasPackerTest, RefusesWhatNoPageCanHoldAndKeepsPacking) {
    AtlasPacker packer(32);
    AtlasSlot slot;
    // A one-texel border on both sides leaves 32 - 2 = 30 usable texels, so 31 is refused while 30
    // fits exactly.
    EXPECT_FALSE(packer.Reserve(31, 4, slot));
    EXPECT_FALSE(packer.Reserve(4, 40, slot));
    EXPECT_FALSE(packer.Reserve(0, 4, slot));
    EXPECT_TRUE(packer.Reserve(30, 30, slot));
    EXPECT_EQ(packer.pageCount(), 1);
    EXPECT_TRUE(packer.Reserve(4, 4, slot));
    EXPECT_EQ(slot.page, 1);
}

}  // namespace
