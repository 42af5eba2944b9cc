#include "scene/GameSceneFixture.h"

#include "core/GameManager.h"
#include "platform/device/Resources.h"
#include "platform/scene/GameObject.h"
#include "player/MainCharacterController.h"
#include "screens/GuiManager.h"
#include "screens/ResultViewController.h"
#include "support/UnwritableFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using KorvProject::GameStatus;
using KorvProject::ItemType;
using KorvTest::GameSceneFixture;

namespace {

// Whether the profile file holds the key now (read through a second connection).
bool Stored(const GameSceneFixture& game, const char* key) {
    return KorvEngine::SettingsStore(game.profileFile()).HasKey(key);
}

int UnUseEvents(const GameSceneFixture& game) {
    return game.EventCount("PlayerUnUseShield") + game.EventCount("PlayerUnUseFireBall") +
           game.EventCount("PlayerUnUseExtraScore");
}

// ---- Armed boosts in a save made outside a result ------------------------------------------------

// Where the player is when the game saves without a result, with the boosts armed there.
struct ArmedSave {
    const char* name;
    std::function<void(GameSceneFixture&)> arm;   // arms boosts and brings the game to where it saves
    std::function<void(GameSceneFixture&)> save;  // the save: a focus loss or a clean quit
    const char* stored;                           // the inventory text the store holds afterwards
};

void ArmShieldInTheShop(GameSceneFixture& game) {
    game.gm().SetStatus(GameStatus::BoostShop);
    game.gm().UseBoot(ItemType::Shield);
}
void ArmFireBallAndRun(GameSceneFixture& game) {
    game.gm().SetStatus(GameStatus::BoostShop);
    game.gm().UseBoot(ItemType::FireBall);
    game.gm().PlayerReplay();
    ASSERT_TRUE(game.TickUntil(GameStatus::Run));
}
void UseUpAShieldInTheMatch(GameSceneFixture& game) {
    game.gm().SetStatus(GameStatus::BoostShop);
    game.gm().UseBoot(ItemType::Shield);
    game.gm().UseBoot(ItemType::ExtraScore);
    game.gm().PlayerReplay();
    ASSERT_TRUE(game.TickUntil(GameStatus::Run));
    for (int fall = 0; fall < 3; ++fall) game.gm().mainCharacterController->ActiveBoot(ItemType::Shield);
    ASSERT_EQ(game.gm().GetAmountActiveBoot(ItemType::Shield), 0);
}
void LoseTheFocus(GameSceneFixture& game) { game.engine().device().SetApplicationPaused(true); }
void QuitCleanly(GameSceneFixture& game) { game.gm().OnApplicationQuit(); }

// Each armed kind is stored as the one boost disarming it would give back, whatever its charges,
// and the running match goes on untouched: the same armed charges and inventory, no event.
TEST(GameManagerProfileTest, ASaveOutsideAResultStoresEachArmedKindAsOneBoostGivenBack) {
    const std::vector<ArmedSave> cases = {
        {"ShieldArmedInTheShopThenFocusLoss", ArmShieldInTheShop, LoseTheFocus, "1|3|2|3|0|0|3|3|"},
        {"ShieldArmedInTheShopThenQuit", ArmShieldInTheShop, QuitCleanly, "1|3|2|3|0|0|3|3|"},
        {"FireBallArmedMidMatchFocusLoss", ArmFireBallAndRun, LoseTheFocus, "1|3|2|3|0|0|3|3|"},
        {"UsedUpShieldStillGivenBack", UseUpAShieldInTheMatch, LoseTheFocus, "1|3|2|3|0|0|3|3|"},
    };
    for (const ArmedSave& c : cases) {
        SCOPED_TRACE(c.name);
        GameSceneFixture game;
        game.Tick();
        c.arm(game);
        const auto armedBefore = game.gm().mainCharacterController->dicUsedBoots;
        const auto ownedBefore = game.gm().mainCharacterController->dicBoots;
        ASSERT_FALSE(armedBefore.empty());
        int boostChanges = 0;
        KorvEngine::EventHandle handle =
            game.gm().mainCharacterController->BoostChange.Subscribe([&boostChanges] { ++boostChanges; });
        game.ClearTrace();

        c.save(game);

        EXPECT_EQ(game.StoredText("dicBoots"), c.stored);
        EXPECT_EQ(game.gm().mainCharacterController->dicUsedBoots, armedBefore);
        EXPECT_EQ(game.gm().mainCharacterController->dicBoots, ownedBefore);
        EXPECT_EQ(boostChanges, 0);
        EXPECT_EQ(UnUseEvents(game), 0);
        EXPECT_TRUE(game.Values("status").empty());
        game.gm().mainCharacterController->BoostChange.Unsubscribe(handle);
    }
}

// Armed in the shop and closed: the next start has the shield back in the inventory, not armed.
TEST(GameManagerProfileTest, AShieldArmedInTheShopIsOwnedAgainAfterQuitting) {
    GameSceneFixture game;
    game.Tick();
    ArmShieldInTheShop(game);
    ASSERT_EQ(game.gm().GetAmountInvenBoot(ItemType::Shield), 2);

    game.Restart();
    game.Tick();

    EXPECT_EQ(game.gm().GetAmountInvenBoot(ItemType::Shield), 3);
    EXPECT_EQ(game.gm().GetAmountActiveBoot(ItemType::Shield), 0);
    EXPECT_TRUE(game.gm().GetListActiveBoot().empty());
}

// The result spends what the match armed: its save keeps the armed boosts out.
TEST(GameManagerProfileTest, TheSaveAtAResultStoresTheArmedBoostsAsSpent) {
    GameSceneFixture game;
    game.Tick();
    game.gm().SetStatus(GameStatus::BoostShop);
    game.gm().UseBoot(ItemType::ExtraScore);
    game.gm().PlayerReplay();
    ASSERT_TRUE(game.TickUntil(GameStatus::Finish));
    game.gm().PlayerLose();
    ASSERT_TRUE(game.TickUntil(GameStatus::Result));
    EXPECT_EQ(game.StoredText("dicBoots"), "1|2|2|3|0|0|3|3|");

    game.Restart();
    game.Tick();
    EXPECT_EQ(game.gm().GetAmountInvenBoot(ItemType::ExtraScore), 2);
}

// ---- A run that wiped the store ------------------------------------------------------------------

void WriteSceneValues(const std::string& text) {
    std::ofstream(KorvEngine::Resources::DataDir() / "Scene" / "Game.json", std::ios::binary | std::ios::trunc) << text;
}

const char* const kWipingSceneValues = R"({"GameManager": {"timePlay": 40, "isLoadData": false}})";
const char* const kLoadingSceneValues = R"({"GameManager": {"timePlay": 40, "isLoadData": true}})";

// A run that did not read the store leaves it empty on a focus loss and a clean quit, so the
// next normal start is a first launch with its starting boosts.
TEST(GameManagerProfileTest, AfterARunThatWipedTheStoreTheNextStartIsAFirstLaunch) {
    GameSceneFixture::Options options;
    options.sceneValues = kWipingSceneValues;
    GameSceneFixture game(options);
    game.Tick();
    ASSERT_FALSE(game.gm().isLoadData);
    EXPECT_TRUE(game.gm().mainCharacterController->dicBoots.empty());
    game.gm().AddBoot(ItemType::FireBall, 1);  // a collected item
    game.engine().device().SetApplicationPaused(true);
    EXPECT_FALSE(Stored(game, "bestScore")) << "nothing is written";
    EXPECT_FALSE(Stored(game, "dicBoots"));

    game.Quit();
    WriteSceneValues(kLoadingSceneValues);
    game.Restart();
    game.Tick();

    ASSERT_TRUE(game.gm().isLoadData);
    EXPECT_EQ(game.gm().GetAmountInvenBoot(ItemType::ExtraScore), 3);
    EXPECT_EQ(game.gm().GetAmountInvenBoot(ItemType::FireBall), 3);
    EXPECT_EQ(game.gm().GetAmountInvenBoot(ItemType::Shield), 3);
    EXPECT_EQ(game.gm().GetAmountInvenBoot(ItemType::HardMode), 0);
}

// ---- Back from a pause taken on the result screen -------------------------------------------------

bool TouchBlocked() { return KorvProject::GuiManager::instance()->BlockTouchUi->activeSelf(); }

KorvProject::ResultViewController* ResultScreen(GameSceneFixture& game) {
    auto* screen = game.scene().FindObjectOfType<KorvProject::ResultViewController>();
    return screen != nullptr && !screen->IsDestroyed() ? screen : nullptr;
}

// How the player goes back to the result from the pause screen.
struct BackToResult {
    const char* name;
    std::function<void(GameSceneFixture&)> back;
    std::vector<std::string> statuses;
};

// The result's entry ran once: coming back from the pause neither saves again nor shows a second
// result advert, and the screen is the one that was there.
TEST(GameManagerProfileTest, ComingBackToTheResultFromThePauseRunsNoSecondEntry) {
    const std::vector<BackToResult> cases = {
        {"NoOnTheBackKeyQuestion", [](GameSceneFixture& game) { game.gm().Resume(); }, {"Result"}},
        {"ThePauseScreensResume", [](GameSceneFixture& game) { game.gm().SetStatus(GameStatus::Resume); },
         {"Resume", "Result"}},
        {"ThroughTheSettings",
         [](GameSceneFixture& game) {
             game.gm().SetStatus(GameStatus::Setting);
             game.gm().SetStatus(GameStatus::Pause);  // the settings closed
             game.gm().SetStatus(GameStatus::Resume);
         },
         {"Setting", "Pause", "Resume", "Result"}},
    };
    for (const BackToResult& c : cases) {
        SCOPED_TRACE(c.name);
        GameSceneFixture::Options options;
        options.adverts.fillRate = 1.0f;
        options.adverts.displaySeconds = 2.0f;
        GameSceneFixture game(options);
        game.Tick();
        game.StartMatch();
        ASSERT_TRUE(game.TickUntil(GameStatus::Finish));
        game.gm().PlayerLose();
        ASSERT_TRUE(game.TickUntil(GameStatus::Result, 10.0f));
        game.TickSeconds(3.0f);  // the result advert is over
        ASSERT_FALSE(TouchBlocked());
        const KorvEngine::Ref<KorvProject::ResultViewController> shown(ResultScreen(game));
        ASSERT_TRUE(shown);
        game.gm().userData.countryCode = "AR";  // changed after the result's save

        game.gm().SetStatus(GameStatus::Pause);  // the back key on the result screen
        game.ClearTrace();
        c.back(game);
        game.Tick();

        EXPECT_EQ(game.status(), GameStatus::Result);
        EXPECT_EQ(game.Values("status"), c.statuses);
        EXPECT_EQ(game.StoredText("countryCode"), "") << "no second save";
        EXPECT_FALSE(TouchBlocked()) << "no second result advert";
        ASSERT_TRUE(shown) << "the screen that was there is shown again";
        EXPECT_EQ(ResultScreen(game), shown.get());
        EXPECT_TRUE(shown->gameObject().activeInHierarchy());

        // Leaving the result removes the screen, and the next match's result saves again.
        game.gm().SetStatus(GameStatus::BoostShop);
        game.Tick();
        EXPECT_EQ(ResultScreen(game), nullptr);
        game.gm().PlayerReplay();
        ASSERT_TRUE(game.TickUntil(GameStatus::Finish));
        game.gm().PlayerLose();
        ASSERT_TRUE(game.TickUntil(GameStatus::Result, 10.0f));
        EXPECT_EQ(game.StoredText("countryCode"), "AR");
        EXPECT_TRUE(TouchBlocked()) << "its own result advert";
    }
}

// ---- The maintenance operations -------------------------------------------------------------------

TEST(GameManagerProfileTest, TheInventoryEncodingAndClearDataWorkOnTheGamesStore) {
    GameSceneFixture game;
    game.Tick();
    const KorvProject::MainCharacterController::BootMap boosts{{ItemType::ExtraScore, 5}, {ItemType::Shield, 0}};
    game.gm().SaveDictionaryItemTypeInt("dicSpare", &boosts);
    game.gm().SaveDictionaryItemTypeInt("dicNothing", nullptr);
    EXPECT_EQ(game.StoredText("dicSpare"), "1|5|3|0|");
    EXPECT_FALSE(Stored(game, "dicNothing"));
    EXPECT_EQ(game.gm().LoadDictionaryItemTypeInt("dicSpare"), boosts);
    EXPECT_TRUE(game.gm().LoadDictionaryItemTypeInt("dicNothing").empty());

    game.gm().SaveGame();
    ASSERT_EQ(game.StoredInt("bestScore"), 0);
    game.gm().ClearData();
    for (const char* key : {"countryCode", "countryState", "isEnableMusic", "isEnableSound", "isTutorialDone",
                            "bestScore", "dicBoots"}) {
        EXPECT_FALSE(Stored(game, key)) << key;
    }
    EXPECT_EQ(game.StoredInt("indexNotEnough"), game.gm().userData.indexNotEnough) << "the scarce kind is kept";
}

// ---- A profile folder that takes no writes --------------------------------------------------------

// The game plays with the saved profile, warns once that this run will not be saved, and leaves
// the file as it was.
TEST(GameManagerProfileTest, AProfileFolderThatTakesNoWritesStillGivesTheSavedProfile) {
    using Why = KorvTest::UnwritableFolder::Why;
    for (const auto& [name, why] : {std::pair{"ReadOnlyFolder", Why::ReadOnly}, std::pair{"FullDisk", Why::DiskFull}}) {
        SCOPED_TRACE(name);
        GameSceneFixture game;
        game.Tick();
        game.gm().userData.bestScore = 321;
        game.gm().userData.countryCode = "BR";
        game.gm().AddBoot(ItemType::Shield, 4);
        game.gm().SaveGame();
        game.Quit();
        {
            KorvTest::UnwritableFolder unwritable(game.profileFile().parent_path(), why,
                                                  {KorvEngine::Resources::DataDir()});
            if (!unwritable.failure().empty()) GTEST_SKIP() << "cannot make the folder unwritable: " << unwritable.failure();
            KorvEngine::LogCapture log;
            KorvProject::ResultViewController::bestScoreOld = 0;
            game.Restart();
            game.Tick();

            EXPECT_EQ(game.gm().userData.bestScore, 321);
            EXPECT_EQ(KorvProject::ResultViewController::bestScoreOld, 321);
            EXPECT_EQ(game.gm().userData.countryCode, "BR");
            EXPECT_EQ(game.gm().GetAmountInvenBoot(ItemType::Shield), 7);
            game.gm().userData.bestScore = 999;
            game.gm().SaveGame();
            game.engine().device().SetApplicationPaused(true);
            game.Quit();
            EXPECT_EQ(log.CountContaining(KorvEngine::LogLevel::Warning, "will not be saved"), 1);
            EXPECT_EQ(log.Count(KorvEngine::LogLevel::Error), 0);
        }
        EXPECT_EQ(game.StoredInt("bestScore"), 321);
        EXPECT_EQ(game.StoredText("dicBoots"), "1|3|2|3|0|0|3|7|");
    }
}

}  // namespace
