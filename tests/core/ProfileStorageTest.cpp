/*
 * Tests how the player's profile and boost inventory travel through a settings file and back. The
 * fixture holds one open store; Storage() wraps it for each call, Start() loads into fresh
 * objects, and Reopen() replaces the store so that later reads come from the file. Changes to a
 * loaded profile or inventory stay in memory until they are passed to a save call. Parameterised
 * suites cover the choice of the scarce kind and the inventory text, a run of "kind|count|" pairs,
 * in both directions.
 */
#include "core/ProfileStorage.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/SettingsStore.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace KorvProject;
using KorvEngine::LogCapture;
using KorvEngine::LogLevel;
using KorvEngine::Random;
using KorvEngine::SettingsStore;

namespace {

using Inventory = ProfileStorage::Inventory;

// The wipe and ClearData tests loop over this list, so a new profile key is covered by them only
// once it is added here.
constexpr const char* kProfileKeys[] = {"countryCode", "countryState", "isEnableMusic", "isEnableSound",
                                        "isTutorialDone", "bestScore", "indexNotEnough", "dicBoots"};

// Copies the pairs in iteration order, so comparing the result checks the order of the boosts as
// well as their counts.
std::vector<std::pair<ItemType, int>> Entries(const Inventory& inventory) {
    return {inventory.begin(), inventory.end()};
}

// A profile file in a fresh folder; Reopen() is the game being closed and started again.
class ProfileStorageTest : public ::testing::Test {
protected:
    // Must stay declared before store: the store's path is built from it, and members are
    // destroyed in reverse order, so the store closes first.
    KorvTest::TempDir tempDir{"korv-profile"};
    std::unique_ptr<SettingsStore> store = std::make_unique<SettingsStore>(tempDir / "settings.db");

    // Made anew for each call because Reopen() destroys the store object; a ProfileStorage kept
    // across it would still belong to the old one.
    ProfileStorage Storage() { return ProfileStorage(*store); }

    // Closes the store without writing anything more and opens the same file again.
    void Reopen() {
        // The old store has to go first. Assigning directly would construct the new store while
        // the old one still had the same file open.
        store.reset();
        store = std::make_unique<SettingsStore>(tempDir / "settings.db");
    }

    // One game start: a fresh profile and inventory loaded from the store.
    struct Started {
        UserData userData;
        Inventory inventory;
        ProfileStorage::LoadResult result;
    };
    // The fixed seed makes the scarce-kind draw repeatable. The 3 given to Load is the starting
    // count of the collectable boosts; the first-launch test shows that HardMode starts at 0
    // instead.
    Started Start(bool isLoadData = true, uint64_t seed = 7) {
        Started started;
        Random random(seed);
        started.result = Storage().Load(started.userData, started.inventory, isLoadData, 3, random);
        return started;
    }
};

TEST_F(ProfileStorageTest, FirstLaunchGivesTheStartingProfileAndInventory) {
    const Started first = Start();

    EXPECT_TRUE(first.result.loaded);
    EXPECT_TRUE(first.userData.isEnableMusic);
    EXPECT_TRUE(first.userData.isEnableSound);
    EXPECT_EQ(first.userData.countryCode, "");
    EXPECT_EQ(first.userData.countryState, "");
    EXPECT_FALSE(first.userData.isTutorialDone);
    EXPECT_EQ(first.userData.bestScore, 0);
    EXPECT_EQ(first.result.bestScore, 0);
    // Only the range is checked here, because the exact index depends on the seed; the next test
    // compares it with the generator.
    EXPECT_GE(first.userData.indexNotEnough, 0);
    EXPECT_LE(first.userData.indexNotEnough, 2);
    EXPECT_EQ(first.result.indexNotEnough, first.userData.indexNotEnough);
    EXPECT_EQ(Entries(first.inventory), (std::vector<std::pair<ItemType, int>>{{ItemType::ExtraScore, 3},
                                                                               {ItemType::FireBall, 3},
                                                                               {ItemType::HardMode, 0},
                                                                               {ItemType::Shield, 3}}));

    Storage().Save(first.userData, first.inventory);
    // Save must commit by itself, since Reopen() writes nothing more and would drop changes that
    // were only staged.
    EXPECT_FALSE(store->HasStagedChanges());
    Reopen();
    // Reads as ExtraScore 3, FireBall 3, HardMode 0, Shield 3. The kinds appear in the map's own
    // order, not by number.
    EXPECT_EQ(store->GetString("dicBoots"), "1|3|2|3|0|0|3|3|");
    EXPECT_EQ(store->GetInt("indexNotEnough", -1), first.userData.indexNotEnough);
}

TEST_F(ProfileStorageTest, TheScarceKindIsDrawnEvenlyFromTheThreeCollectables) {
    std::set<int> drawn;
    for (uint64_t seed = 0; seed < 40; ++seed) {
        UserData userData;
        Inventory inventory;
        Random random(seed);
        // All rounds share one store and none saves. If Load stored its draw, the value from seed
        // 0 would be found again each time and drawn would end up with one member instead of
        // three.
        Storage().Load(userData, inventory, true, 3, random);
        // A second generator with the same seed gives the same number only if Load's first use of
        // its generator is this very draw; another draw before it would break the match.
        EXPECT_EQ(userData.indexNotEnough, Random(seed).RangeInclusive(0, 2)) << "seed " << seed;
        drawn.insert(userData.indexNotEnough);
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
}

TEST_F(ProfileStorageTest, ASavedProfileIsReadBackOnTheNextStart) {
    UserData saved;
    saved.countryCode = "GB";
    saved.countryState = "Scotland";
    saved.isEnableMusic = false;
    saved.isEnableSound = false;
    saved.isTutorialDone = true;
    saved.bestScore = 1234;
    saved.indexNotEnough = 1;
    // HardMode is left out, one count is zero and the kinds are out of numeric order. All of that
    // must survive: loading a stored inventory adds no starting counts.
    const Inventory inventory{{ItemType::Shield, 2}, {ItemType::ExtraScore, 0}, {ItemType::FireBall, 7}};
    Storage().Save(saved, inventory);
    Reopen();

    // Switches are stored as the numbers 0 and 1. The default of -1 keeps a missing key from
    // passing as switched off.
    EXPECT_EQ(store->GetInt("isEnableMusic", -1), 0);
    EXPECT_EQ(store->GetInt("isTutorialDone", -1), 1);
    const Started next = Start();
    EXPECT_EQ(next.userData.ToJsonClass(), saved.ToJsonClass());
    EXPECT_EQ(next.result.bestScore, 1234);
    EXPECT_EQ(next.result.indexNotEnough, 1);
    EXPECT_EQ(next.inventory, inventory);
}

TEST_F(ProfileStorageTest, ASwitchIsOnOnlyWhenItsStoredNumberIsOne) {
    // The values 2 and -1 rule out a test for "not zero".
    const std::vector<std::pair<int, bool>> cases{{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& [stored, expected] : cases) {
        store->SetInt("isEnableMusic", stored);
        store->SetInt("isTutorialDone", stored);
        store->Save();
        const Started started = Start();
        EXPECT_EQ(started.userData.isEnableMusic, expected) << stored;
        EXPECT_EQ(started.userData.isTutorialDone, expected) << stored;
        EXPECT_TRUE(started.userData.isEnableSound) << "a missing key keeps the first-launch value";
    }
}

// One stored scarce index and what Load must make of it. When stored is false the key is left
// absent and value is ignored.
struct ScarceCase {
    // Becomes part of the test's name, so it must be unique within the suite and made of letters,
    // digits or underscores.
    const char* name;
    bool stored;
    int value;
    bool drawn;  // a new draw replaces the stored value
    int errors;
};
// Names the case in test listings.
void PrintTo(const ScarceCase& c, std::ostream* os) { *os << c.name; }

class ProfileScarceKindTest : public ProfileStorageTest, public ::testing::WithParamInterface<ScarceCase> {};

TEST_P(ProfileScarceKindTest, KeepsAStoredKindAndDrawsWhenThereIsNone) {
    const ScarceCase& c = GetParam();
    if (c.stored) {
        store->SetInt("indexNotEnough", c.value);
        store->Save();
    }
    // Capturing starts after the store is prepared, so just the lines logged by the load are
    // counted.
    LogCapture log;
    const uint64_t seed = 11;
    const Started started = Start(true, seed);
    // A redraw is predicted by a fresh generator with the same seed; otherwise the stored value
    // must come through unchanged.
    const int expected = c.drawn ? Random(seed).RangeInclusive(0, 2) : c.value;
    EXPECT_EQ(started.userData.indexNotEnough, expected);
    EXPECT_EQ(started.result.indexNotEnough, expected);
    EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
}

// Both an absent key and -1, the value of IndexItemNotEnough::None, mean that no kind was chosen,
// so a new one is drawn silently. The number 7 is outside 0 to 2: it is replaced too, but costs
// one error line.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileScarceKindTest,
                         ::testing::Values(ScarceCase{"Missing", false, 0, true, 0},
                                           ScarceCase{"MinusOneIsRedrawn", true, -1, true, 0},
                                           ScarceCase{"Zero", true, 0, false, 0},
                                           ScarceCase{"Two", true, 2, false, 0},
                                           ScarceCase{"NoKindIsRedrawn", true, 7, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileStorageTest, LoadingSwitchedOffWipesTheStoreAndGivesNoInventory) {
    UserData saved;
    saved.bestScore = 500;
    saved.isTutorialDone = true;
    saved.indexNotEnough = 2;
    // Non-default values go in first, so that a wipe which did nothing would be noticed.
    Storage().Save(saved, Inventory{{ItemType::Shield, 9}});

    const Started started = Start(false);

    EXPECT_FALSE(started.result.loaded);
    EXPECT_TRUE(started.inventory.empty());
    EXPECT_EQ(started.userData.ToJsonClass(), UserData{}.ToJsonClass());
    EXPECT_EQ(started.result.bestScore, 0);
    // No kind is drawn on this path: the index stays at -1 where a normal load would give 0 to 2.
    EXPECT_EQ(started.result.indexNotEnough, -1);
    // Looking after a reopen proves that the wipe reached the file and not just the open store.
    Reopen();
    for (const char* key : kProfileKeys) EXPECT_FALSE(store->HasKey(key)) << key;
}

TEST_F(ProfileStorageTest, ABoostBoughtAfterTheLastSaveIsLostWhenTheGameCloses) {
    Started first = Start();
    Storage().Save(first.userData, first.inventory);
    // Changes the loaded copy from 3 to 4; the file still says 3, which the next start reads.
    first.inventory[ItemType::Shield] += 1;  // bought in the shop; no result follows
    Reopen();

    EXPECT_EQ(Start().inventory.at(ItemType::Shield), 3);

    // The copy in first is independent of the store and still holds 4, so it can be saved through
    // the reopened one.
    Storage().Save(first.userData, first.inventory);  // had a result come, it would have been kept
    Reopen();
    EXPECT_EQ(Start().inventory.at(ItemType::Shield), 4);
}

TEST_F(ProfileStorageTest, ClearDataForgetsTheProfileButKeepsTheScarceKind) {
    UserData saved;
    saved.countryCode = "BR";
    saved.bestScore = 90;
    saved.isEnableSound = false;
    saved.indexNotEnough = 1;
    Storage().Save(saved, Inventory{{ItemType::FireBall, 1}});

    Storage().ClearData();
    Reopen();

    for (const char* key : kProfileKeys) {
        // Compares two truth values: the key must be present exactly when it is indexNotEnough, so
        // one loop checks both the removal and the exception.
        EXPECT_EQ(store->HasKey(key), std::string(key) == "indexNotEnough") << key;
    }
    const Started next = Start();
    EXPECT_EQ(next.userData.countryCode, "");
    EXPECT_EQ(next.userData.bestScore, 0);
    EXPECT_TRUE(next.userData.isEnableSound);
    EXPECT_EQ(next.userData.indexNotEnough, 1);
    // The saved map had no ExtraScore, so this 3 can only come from the starting inventory, given
    // again because dicBoots is gone.
    EXPECT_EQ(next.inventory.at(ItemType::ExtraScore), 3);
}

// A map and its exact text, checked in both directions. The text ends with a separator after the
// last count.
struct EncodingCase {
    const char* name;
    Inventory inventory;
    const char* text;
};
// Names the case in test listings.
void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

class ProfileInventoryEncodingTest : public ProfileStorageTest, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(ProfileInventoryEncodingTest, IsSavedAsItsTextAndReadBackAsTheSameMap) {
    const EncodingCase& c = GetParam();
    EXPECT_EQ(ProfileStorage::EncodeInventory(c.inventory), c.text);

    Storage().SaveDictionaryItemTypeInt("dicBoots", &c.inventory);
    Reopen();
    // The default tells an absent key apart from a stored text.
    EXPECT_EQ(store->GetString("dicBoots", "missing"), c.text);
    EXPECT_EQ(Storage().LoadDictionaryItemTypeInt("dicBoots"), c.inventory);
}

// Zero counts are written like others: ExtraScore 5 and Shield 0 become "1|5|3|0|". Shield placed
// before HardMode gives "3|12|0|1|", so the kinds are not sorted by number.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileInventoryEncodingTest,
    ::testing::Values(EncodingCase{"ExtraScoreAndEmptyShield", {{ItemType::ExtraScore, 5}, {ItemType::Shield, 0}}, "1|5|3|0|"},
                      EncodingCase{"Starting",
                                   {{ItemType::ExtraScore, 3},
                                    {ItemType::FireBall, 3},
                                    {ItemType::HardMode, 0},
                                    {ItemType::Shield, 3}},
                                   "1|3|2|3|0|0|3|3|"},
                      EncodingCase{"OrderIsKept", {{ItemType::Shield, 12}, {ItemType::HardMode, 1}}, "3|12|0|1|"},
                      EncodingCase{"Empty", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A stored text, the pairs that must survive it, and the number of error lines, which is one
// however many pairs are bad.
struct DecodingCase {
    const char* name;
    const char* text;
    std::vector<std::pair<ItemType, int>> expected;
    int errorLines;
};
// Names the case in test listings.
void PrintTo(const DecodingCase& c, std::ostream* os) { *os << c.name; }

class ProfileInventoryDecodingTest : public ProfileStorageTest, public ::testing::WithParamInterface<DecodingCase> {};

TEST_P(ProfileInventoryDecodingTest, ReadsTheGoodPairsAndReportsTheBadOnesOnce) {
    const DecodingCase& c = GetParam();
    store->SetString("dicBoots", c.text);
    store->Save();
    LogCapture log;

    EXPECT_EQ(Entries(Storage().LoadDictionaryItemTypeInt("dicBoots")), c.expected);
    EXPECT_EQ(log.Count(LogLevel::Error), c.errorLines);
    if (c.errorLines > 0) {
        // The error line must quote the whole stored text, and just one line may do so.
        EXPECT_EQ(log.CountContaining(LogLevel::Error, c.text), 1);
    }
}

// A piece counts once a separator closes it: "1|5" holds no full pair and "1|5|3" leaves its 3
// over, neither being an error. A bad pair is dropped whole, so "x|5|3|1|" still reads 3|1 as
// Shield 1. Spaces, a plus sign, and a count too large for a 32-bit int make a pair bad. In
// "2|1|1|2|2|3|" FireBall is first 1, then overwritten with 3 while keeping its place before
// ExtraScore.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileInventoryDecodingTest,
    ::testing::Values(
        DecodingCase{"NoTrailingSeparator", "1|5", {}, 0},
        DecodingCase{"OnePair", "1|5|", {{ItemType::ExtraScore, 5}}, 0},
        DecodingCase{"OddPieceLeftOver", "1|5|3", {{ItemType::ExtraScore, 5}}, 0},
        DecodingCase{"OnlySeparator", "|", {}, 0},
        DecodingCase{"KindNotANumber", "x|5|3|1|", {{ItemType::Shield, 1}}, 1},
        DecodingCase{"CountNotANumber", "1|five|2|4|", {{ItemType::FireBall, 4}}, 1},
        DecodingCase{"KindOutsideTheBoosts", "9|1|1|2|", {{ItemType::ExtraScore, 2}}, 1},
        DecodingCase{"NegativeKind", "-1|1|0|1|", {{ItemType::HardMode, 1}}, 1},
        DecodingCase{"SpacesAndSigns", " 1|5|+2|3|3| 4|", {}, 1},
        DecodingCase{"CountTooLarge", "1|99999999999|2|1|", {{ItemType::FireBall, 1}}, 1},
        DecodingCase{"EmptyPieces", "||1|2|", {{ItemType::ExtraScore, 2}}, 1},
        DecodingCase{"SeveralBadPairsOneLine", "1|2|x|y|7|7|2|z|", {{ItemType::ExtraScore, 2}}, 1},
        DecodingCase{"RepeatedKindTakesTheLastCountInItsFirstPlace",
                     "2|1|1|2|2|3|",
                     {{ItemType::FireBall, 3}, {ItemType::ExtraScore, 2}},
                     0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileStorageTest, AMissingOrNonTextInventoryReadsAsEmpty) {
    EXPECT_TRUE(Storage().LoadDictionaryItemTypeInt("dicBoots").empty());
    // A number under this key must give an empty map, just as the absent key does above.
    store->SetInt("dicBoots", 13);
    EXPECT_TRUE(Storage().LoadDictionaryItemTypeInt("dicBoots").empty());
}

TEST_F(ProfileStorageTest, NoMapWritesNothing) {
    // A null map means there is nothing to save, which differs from an empty map: the key is not
    // even created.
    Storage().SaveDictionaryItemTypeInt("dicBoots", nullptr);
    EXPECT_FALSE(store->HasKey("dicBoots"));
}

TEST_F(ProfileStorageTest, ABadInventoryTextDoesNotStopTheRestOfTheLoad) {
    // The pairs are 1|4, oops|2 and 3|1. The middle one is dropped, and FireBall and HardMode are
    // not filled in with starting counts.
    store->SetString("dicBoots", "1|4|oops|2|3|1|");
    store->SetInt("bestScore", 321);
    store->SetInt("indexNotEnough", 2);
    store->Save();
    LogCapture log;

    const Started started = Start();

    EXPECT_EQ(Entries(started.inventory),
              (std::vector<std::pair<ItemType, int>>{{ItemType::ExtraScore, 4}, {ItemType::Shield, 1}}));
    EXPECT_EQ(started.result.bestScore, 321);
    EXPECT_EQ(started.userData.indexNotEnough, 2);
    // The single error belongs to the inventory, since the stored index 2 is valid and is kept
    // without a message.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
