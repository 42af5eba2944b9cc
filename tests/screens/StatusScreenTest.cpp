#include "screens/StatusScreen.h"

#include "ScreensScene.h"
#include "platform/core/Trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KorvProject;

namespace {

// Each screen a status shows is recorded as shown, and as closed when the status leaves it.
TEST(StatusScreenTest, ShowingAndLeavingAScreenAreRecordedByItsName) {
    KorvTest::ScreensScene game;
    std::vector<std::string> screens;
    game.scene.GetService<KorvEngine::Trace>().onRecord.Subscribe([&](const KorvEngine::TraceRecord& record) {
        if (record.kind != "screen") return;
        screens.push_back(*record.Find("name")->text() + " " + *record.Find("action")->text());
    });
    game.Tick();  // the game starts in the menu
    game.game->SetStatus(GameStatus::BoostShop);
    game.game->SetStatus(GameStatus::Menu);
    const std::vector<std::string> expected = {"Menu show", "Menu close", "BoostViewController show",
                                               "BoostViewController close", "Menu show"};
    EXPECT_EQ(screens, expected);
}

}  // namespace
