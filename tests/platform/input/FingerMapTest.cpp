#include "platform/input/FingerMap.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using KorvEngine::FingerMap;

std::vector<int> Fingers(const FingerMap<int>& map) {
    std::vector<int> fingers;
    for (const auto& [finger, value] : map) fingers.push_back(finger);
    return fingers;
}

TEST(FingerMapTest, KeepsTheFingersInFingerOrderWhateverOrderTheyWentDownIn) {
    FingerMap<int> map;
    map[2] = 20;
    map[0] = 0;
    map[1] = 10;
    EXPECT_EQ(Fingers(map), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(map.at(1), 10);
    map.erase(1);
    EXPECT_FALSE(map.contains(1));
    EXPECT_EQ(map.find(1), map.end());
    EXPECT_EQ(Fingers(map), (std::vector<int>{0, 2}));
    map.erase(map.find(0));
    map.erase(7);  // not down: nothing happens
    EXPECT_EQ(Fingers(map), (std::vector<int>{2}));
    EXPECT_THROW(map.at(0), std::out_of_range);
}

TEST(FingerMapTest, AFingerAlreadyDownKeepsItsValueAndItsPlace) {
    FingerMap<int> map;
    map[4] = 40;
    map[4] += 1;
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map.at(4), 41);
}

// Swipe after swipe, fingers go down and up again all match long: the storage made at the
// start holds them every time (no allocation per touch).
TEST(FingerMapTest, FingersGoingDownAndUpAgainReuseTheSameStorage) {
    FingerMap<int> map;
    const int* first = &map[0];
    map.erase(0);
    for (int round = 0; round < 100; ++round) {
        for (int finger = 0; finger < static_cast<int>(FingerMap<int>::kFingers); ++finger) map[finger] = round;
        EXPECT_EQ(&map.at(0), first) << "round " << round;
        for (int finger = 0; finger < static_cast<int>(FingerMap<int>::kFingers); ++finger) map.erase(finger);
        EXPECT_TRUE(map.empty());
    }
}

}  // namespace
