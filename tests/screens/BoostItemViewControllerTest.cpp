#include "screens/BoostItemViewController.h"

#include "ScreensScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screens/BoostViewController.h"
#include "screens/NoticeViewController.h"
#include "config/BoostConfig.h"
#include "services/AdMediationManager.h"
#include "services/KorvSystem.h"
#include "services/SecondaryAdManager.h"
#include "services/ServicesConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KorvProject;
using KorvTest::ScreensScene;

namespace {

// The boost shop open in a headless game scene with house adverts of the given behaviour.
struct ShopScene {
    explicit ShopScene(const KorvEngine::HouseAdvertSettings& house) {
        {
            KorvEngine::Scene::LoadBatch batch(game.scene);
            KorvEngine::GameObject& holder = game.scene.CreateObject("KorvSystem");
            auto& adverts = holder.AddComponent<AdMediationManager>();
            auto& secondary = holder.AddComponent<SecondaryAdManager>();
            auto& system = holder.AddComponent<KorvSystem>();
            ServicesConfig config;
            config.adverts.house = house;
            system.UseConfig(config);
            system.adMediationManager = &adverts;
            system.secondaryAdManager = &secondary;
        }
        game.Tick();
        game.RunFor(2.0f);  // the adverts start and load
        game.game->SetStatus(GameStatus::BoostShop);
        game.Tick();
    }

    BoostItemViewController& Row(ItemType type) {
        for (BoostItemViewController* row : game.Find<BoostViewController>()->arrItemView) {
            if (row->mytype == type) return *row;
        }
        throw std::logic_error("no such row");
    }
    bool BlockerUp() const { return game.gui->BlockTouchUi->activeSelf(); }

    ScreensScene game;
};

KorvEngine::HouseAdvertSettings Adverts(float fillRate, bool watchToEnd, bool failDisplay) {
    KorvEngine::HouseAdvertSettings house;
    house.fillRate = fillRate;
    house.initializeSeconds = 0.2f;
    house.loadSeconds = 0.3f;
    house.displaySeconds = 1.0f;
    house.watchToEnd = watchToEnd;
    house.failDisplay = failDisplay;
    return house;
}

// Which of the three buttons a row shows and its amount text.
struct Shown {
    bool use;
    bool used;
    bool buy;
    std::string amount;
    bool operator==(const Shown&) const = default;
};

Shown ShownBy(const BoostItemViewController& row) {
    return {row.btnUse->gameObject().activeSelf(), row.btnUsed->gameObject().activeSelf(),
            row.btnBuy->gameObject().activeSelf(), row.lbAmount->text()};
}

}  // namespace

// A row shows Buy always, Use only while one is owned and not armed, Used while armed; the
// amount is the owned count.
TEST(BoostItemViewControllerTest, ButtonsFollowTheOwnedAndArmedCounts) {
    ShopScene shop(Adverts(0.0f, true, false));
    BoostItemViewController& row = shop.Row(ItemType::HardMode);
    ASSERT_EQ(shop.game.game->GetAmountInvenBoot(ItemType::HardMode), 0);
    EXPECT_EQ(row.lbName->text(), "Hard Mode");
    EXPECT_EQ(ShownBy(row), (Shown{false, false, true, " x 0"}));

    shop.game.game->AddBoot(ItemType::HardMode, 1);
    EXPECT_EQ(ShownBy(row), (Shown{true, false, true, " x 1"}));

    row.OnTapUse();
    EXPECT_NE(shop.game.game->GetAmountActiveBoot(ItemType::HardMode), 0);
    EXPECT_EQ(ShownBy(row), (Shown{false, true, true, " x 0"}));

    row.OnTapUsed();
    EXPECT_EQ(shop.game.game->GetAmountActiveBoot(ItemType::HardMode), 0);
    EXPECT_EQ(ShownBy(row), (Shown{true, false, true, " x 1"}));
}

// The one-button refresh shows exactly one button: Used, else Use, else Buy.
TEST(BoostItemViewControllerTest, OneButtonRefreshShowsExactlyOne) {
    ShopScene shop(Adverts(0.0f, true, false));
    BoostItemViewController& row = shop.Row(ItemType::HardMode);
    row.RefreshUIZ();
    EXPECT_EQ(ShownBy(row), (Shown{false, false, true, " x 0"}));
    shop.game.game->AddBoot(ItemType::HardMode, 1);
    row.RefreshUIZ();
    EXPECT_EQ(ShownBy(row), (Shown{true, false, false, " x 1"}));
    row.OnTapUse();
    row.RefreshUIZ();
    EXPECT_EQ(ShownBy(row), (Shown{false, true, false, " x 0"}));
}

// Buy raises the touch blocker while the rewarded advert runs; a watched advert adds one boost,
// and one that is skipped, fails to display or was never there gives nothing. In every case the
// blocker comes down and the shop stays usable.
TEST(BoostItemViewControllerTest, BuyGivesOneForARewardAndAlwaysLowersTheBlocker) {
    struct Case {
        const char* name;
        KorvEngine::HouseAdvertSettings house;
        int gained;
    };
    const std::vector<Case> cases = {
        {"watched", Adverts(1.0f, true, false), 1},
        {"skipped", Adverts(1.0f, false, false), 0},
        {"display fails", Adverts(1.0f, true, true), 0},
        {"no advert", Adverts(0.0f, true, false), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopScene shop(c.house);
        BoostItemViewController& row = shop.Row(ItemType::Shield);
        const int before = shop.game.game->GetAmountInvenBoot(ItemType::Shield);
        row.OnTapBuy();
        EXPECT_EQ(shop.BlockerUp(), c.house.fillRate > 0.0f) << "up while an advert is on its way";
        shop.game.RunFor(3.0f);
        EXPECT_FALSE(shop.BlockerUp());
        EXPECT_EQ(shop.game.game->GetAmountInvenBoot(ItemType::Shield), before + c.gained);
        EXPECT_EQ(row.lbAmount->text(), " x " + std::to_string(before + c.gained));
        EXPECT_EQ(shop.game.game->currentStatus(), GameStatus::BoostShop);
    }
}

// The state button does the one thing the row's counts allow: disarm an armed boost, arm an
// owned one, or ask whether to buy a pack when there is none; the question's Yes only closes it.
// Each tap plays the switch click.
TEST(BoostItemViewControllerTest, TheStateButtonDisarmsArmsOrAsksToBuy) {
    struct Case {
        const char* name;
        int owned;
        bool armed;
        int ownedAfter;
        bool armedAfter;
        bool asks;
    };
    const std::vector<Case> cases = {
        {"none owned asks", 0, false, 0, false, true},
        {"one owned is armed", 1, false, 0, true, false},
        {"armed is given back", 0, true, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopScene shop(Adverts(0.0f, true, false));
        GameManager& game = *shop.game.game;
        BoostItemViewController& row = shop.Row(ItemType::HardMode);
        game.AddBoot(ItemType::HardMode, c.owned + (c.armed ? 1 : 0) - game.GetAmountInvenBoot(ItemType::HardMode));
        if (c.armed) game.UseBoot(ItemType::HardMode);
        ASSERT_EQ(game.GetAmountInvenBoot(ItemType::HardMode), c.owned);
        game.currentAllSatus = AllStatus::None;

        row.BtnSttClick();
        EXPECT_EQ(game.GetAmountInvenBoot(ItemType::HardMode), c.ownedAfter);
        EXPECT_EQ(game.GetAmountActiveBoot(ItemType::HardMode) != 0, c.armedAfter);
        EXPECT_EQ(game.currentAllSatus, AllStatus::ButtonSound);
        NoticeViewController& notice = *NoticeViewController::instance();
        ASSERT_EQ(notice.IsShowing(), c.asks);
        if (!c.asks) continue;
        EXPECT_EQ(notice.txtTitle1->text(), "Confirm");
        EXPECT_EQ(notice.txtCaption->text(), BoostItemViewController::PurchaseQuestion(*row.config()));
        notice.ApplyClick();
        EXPECT_FALSE(notice.IsShowing());
        EXPECT_EQ(game.GetAmountInvenBoot(ItemType::HardMode), 0) << "Yes gives nothing";
        EXPECT_EQ(game.currentStatus(), GameStatus::BoostShop);
    }
}

// The purchase question names the pack, the boost and its price in at most seven significant
// digits without trailing zeros.
TEST(BoostItemViewControllerTest, ThePurchaseQuestionNamesPackBoostAndPrice) {
    struct Case {
        int amount;
        const char* name;
        float price;
        const char* question;
    };
    const std::vector<Case> cases = {
        {3, "Shield", 1.99f, "Buy 3 boost Shield for 1.99 $ ?"},
        {1, "Hard Mode", 0.99f, "Buy 1 boost Hard Mode for 0.99 $ ?"},
        {3, "Fire Ball", 2.0f, "Buy 3 boost Fire Ball for 2 $ ?"},
        {1, "Extra Score", 0.1f, "Buy 1 boost Extra Score for 0.1 $ ?"},
        {10, "Shield", 1234567.0f, "Buy 10 boost Shield for 1234567 $ ?"},
        {1, "Shield", 123456789.0f, "Buy 1 boost Shield for 1.234568e+08 $ ?"},
    };
    for (const Case& c : cases) {
        BoostConfig config;
        config.amountsell = c.amount;
        config.name = c.name;
        config.price = c.price;
        EXPECT_EQ(BoostItemViewController::PurchaseQuestion(config), c.question);
    }
}

// The shop closing while the advert runs still lowers the blocker when it ends.
TEST(BoostItemViewControllerTest, LeavingTheShopDuringTheAdvertStillLowersTheBlocker) {
    ShopScene shop(Adverts(1.0f, true, false));
    const int before = shop.game.game->GetAmountInvenBoot(ItemType::Shield);
    shop.Row(ItemType::Shield).OnTapBuy();
    shop.game.Tick();
    shop.game.game->SetStatus(GameStatus::Menu);
    shop.game.Tick();
    EXPECT_EQ(shop.game.Count<BoostViewController>(), 0u);
    shop.game.RunFor(3.0f);
    EXPECT_FALSE(shop.BlockerUp());
    EXPECT_EQ(shop.game.game->GetAmountInvenBoot(ItemType::Shield), before + 1);
}

// The info button opens the boost's description over the row (its group-1 tween) and closes it
// again (group 2).
TEST(BoostItemViewControllerTest, InfoOpensAndClosesTheDescription) {
    ShopScene shop(Adverts(0.0f, true, false));
    BoostItemViewController& row = shop.Row(ItemType::FireBall);
    KorvEngine::Transform& panel = row.lbDes->gameObject().transform().parent()->gameObject().transform();
    EXPECT_FALSE(row.lbDes->text().empty());
    EXPECT_FLOAT_EQ(panel.localScale().x, 0.0f);
    row.InfoClick();
    row.BtnInfoOpenClick();
    shop.game.RunFor(0.5f);
    EXPECT_TRUE(row.showInfo);
    EXPECT_FLOAT_EQ(panel.localScale().x, 1.0f);
    row.InfoClick();
    row.BtnInfoCloseClick();
    shop.game.RunFor(0.5f);
    EXPECT_FALSE(row.showInfo);
    EXPECT_FLOAT_EQ(panel.localScale().x, 0.0f);
}
