#include "scene/BoostShopTemplate.h"

#include "GameSceneFixture.h"
#include "platform/scene/GameObject.h"
#include "screens/BoostItemViewController.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A file of the shipped data, as text.
std::string Shipped(const std::string& file) {
    std::ifstream in(std::filesystem::path(KORV_SOURCE_DATA_DIR) / file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The info button's face (its "Button" child) spins a turn and stays a little larger while the
// boost's description is open, and spins back to its own size when it closes; the button that
// takes the touches keeps its size.
TEST(BoostShopTemplateTest, TheInfoClipsTurnAndPopTheInfoButtonsFace) {
    KorvTest::GameSceneFixture::Options options;
    options.tables["Animation/Clips"] = Shipped("Animation/Clips.txt");
    options.tables["Animation/Motion"] = Shipped("Animation/Motion.txt");
    KorvTest::GameSceneFixture game(options);
    game.Tick();
    game.gm().SetStatus(KorvProject::GameStatus::BoostShop);
    game.TickSeconds(1.0f);
    KorvEngine::GameObject* row = game.scene().Find("Shield");
    ASSERT_NE(row, nullptr);
    KorvEngine::GameObject* face = row->FindChild("ButtonInfo/Button");
    ASSERT_NE(face, nullptr);
    auto* item = row->GetComponent<KorvProject::BoostItemViewController>();
    ASSERT_NE(item, nullptr);
    EXPECT_NEAR(face->transform().localScale().x, 1.0f, 1e-4f);

    item->InfoClick();
    game.Tick();  // a quarter of a second: most of the way round
    EXPECT_GT(std::abs(glm::angle(face->transform().localRotation())), 0.5f) << "still turning";
    game.Tick(2);
    EXPECT_NEAR(face->transform().localScale().x, 1.15f, 1e-3f);
    EXPECT_NEAR(face->transform().localScale().z, 1.0f, 1e-3f);
    EXPECT_GT(std::abs(glm::dot(face->transform().localRotation(), glm::quat(1, 0, 0, 0))), 1.0f - 1e-4f) << "upright again";
    EXPECT_NEAR(row->FindChild("ButtonInfo")->transform().localScale().x, 1.0f, 1e-4f);

    item->InfoClick();
    game.Tick(3);
    EXPECT_NEAR(face->transform().localScale().x, 1.0f, 1e-3f);
}

}  // namespace
