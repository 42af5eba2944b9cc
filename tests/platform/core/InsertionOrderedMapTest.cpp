/*
 * Checks a map that iterates in the order its keys were first added, whichever of the inserting
 * calls added them. Writing to a present key leaves its place alone, while erasing it and adding
 * it again moves it to the end. Lookups and equality are covered too.
 */
#include "platform/core/InsertionOrderedMap.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace KorvEngine;

namespace {

using Map = InsertionOrderedMap<std::string, int>;

// Copies through the iterators, so a comparison sees the order as well as the contents.
std::vector<std::pair<std::string, int>> Entries(const Map& map) { return {map.begin(), map.end()}; }

TEST(InsertionOrderedMapTest, ListsKeysInTheOrderTheyWereFirstInserted) {
    Map map;
    map["c"] = 3;
    map.insert("a", 1);
    map.insert_or_assign("b", 2);
    EXPECT_EQ(Entries(map), (std::vector<std::pair<std::string, int>>{{"c", 3}, {"a", 1}, {"b", 2}}));
}

TEST(InsertionOrderedMapTest, ChangingAValueKeepsItsPlace) {
    Map map{{"a", 1}, {"b", 2}, {"c", 3}};
    map["a"] += 10;
    map.insert_or_assign("b", 20);
    EXPECT_EQ(Entries(map), (std::vector<std::pair<std::string, int>>{{"a", 11}, {"b", 20}, {"c", 3}}));
}

TEST(InsertionOrderedMapTest, InsertLeavesAnExistingValueAlone) {
    Map map{{"a", 1}};
    // For a present key the iterator points at the entry already there, which is how the caller
    // gets at the old value.
    const auto [where, added] = map.insert("a", 5);
    EXPECT_FALSE(added);
    EXPECT_EQ(where->second, 1);
    EXPECT_EQ(map.size(), 1u);
}

TEST(InsertionOrderedMapTest, EraseKeepsTheOthersInOrderAndAReinsertedKeyGoesLast) {
    Map map{{"a", 1}, {"b", 2}, {"c", 3}};
    EXPECT_EQ(map.erase("a"), 1u);
    EXPECT_EQ(map.erase("a"), 0u);
    map["a"] = 4;
    EXPECT_EQ(Entries(map), (std::vector<std::pair<std::string, int>>{{"b", 2}, {"c", 3}, {"a", 4}}));
}

TEST(InsertionOrderedMapTest, LooksUpPresentAndMissingKeys) {
    Map map{{"a", 1}};
    EXPECT_TRUE(map.contains("a"));
    EXPECT_FALSE(map.contains("z"));
    EXPECT_EQ(map.find("z"), map.end());
    EXPECT_EQ(map.at("a"), 1);
    EXPECT_THROW((void)map.at("z"), std::out_of_range);
    EXPECT_EQ(map["z"], 0);  // operator[] adds a default value
    EXPECT_EQ(map.size(), 2u);
}

TEST(InsertionOrderedMapTest, EqualityCountsTheOrder) {
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((Map{{"a", 1}, {"b", 2}}), (Map{{"a", 1}, {"b", 2}}));
    EXPECT_NE((Map{{"a", 1}, {"b", 2}}), (Map{{"b", 2}, {"a", 1}}));
}

}  // namespace
