/*
 * Connects the main menu's buttons to the game, displays the best score with its cup, and runs two
 * advert tests. Start loads the configuration if needed, fills in the score and subscribes the
 * test buttons, so SetAdvertTest has to come before it. The play, settings, leaderboard and
 * achievements handlers pass their work to GameManager and skip it when there is none. The advert
 * tests are coroutines on the scene's TaskScheduler; each holds a Ref to the menu, since the menu
 * can disappear while an advert is up.
 */
#include "screens/MenuController.h"

#include "config/ConfigLevelCup.h"
#include "config/ConfigManager.h"
#include "core/GameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/AdMediationManager.h"
#include "services/KorvSystem.h"
#include "services/SecondaryAdManager.h"

#include <algorithm>

namespace KorvProject {
namespace {

// Null without a KorvSystem or without a manager in it. The tests then skip the advert but still
// write their closing text.
AdMediationManager* Adverts() {
    KorvSystem* system = KorvSystem::instance();
    return system ? system->adMediationManager.get() : nullptr;
}

// The click sound of a button, through the game's cue table.
void RaiseCue(AllStatus cue) {
    if (GameManager* game = GameManager::instance()) game->SetAllStatus(cue);
}

}  // namespace

void MenuController::ShowMe(GameStatus) {
    const KorvSystem* system = scene().FindObjectOfType<KorvSystem>(true);
    SecondaryAdManager* secondary = system ? system->secondaryAdManager.get() : nullptr;
    if (secondary != nullptr && secondary->isHasBanner()) secondary->HideBanner();
}

// The country is drawn first, so it is already chosen when the status becomes BoostShop. After
// SetStatus only the local game pointer is used and no member of the menu, because the menu
// removes itself once the status leaves Menu.
void MenuController::PlayClick() {
    GameManager* game = GameManager::instance();
    if (game == nullptr) return;
    game->RandomCountry();
    game->SetStatus(GameStatus::BoostShop);
    game->SetAllStatus(AllStatus::ButtonPlay);
}

void MenuController::SettingClick() {
    KorvEngine::Log::Info("SettingClick");
    GameManager* game = GameManager::instance();
    if (game == nullptr) return;
    game->SetStatus(GameStatus::Setting);
    game->SetAllStatus(AllStatus::ButtonSetting);
}

void MenuController::ScoreClick() {
    KorvEngine::Log::Info("ScoreClick");
    if (GameManager* game = GameManager::instance()) game->ShowLeaderBoard();
}

void MenuController::AchiClick() {
    KorvEngine::Log::Info("AchiClick");
    if (GameManager* game = GameManager::instance()) game->ShowAchievements();
}

void MenuController::OnInterstitialAdsButton() {
    RaiseCue(AllStatus::ButtonSetting);
    scene().GetService<KorvEngine::TaskScheduler>().Start(InterstitialTest(KorvEngine::Ref<MenuController>(this)),
                                                          "MenuInterstitialTest");
}

void MenuController::OnRewardAdsButton() {
    RaiseCue(AllStatus::ButtonSetting);
    scene().GetService<KorvEngine::TaskScheduler>().Start(RewardedTest(KorvEngine::Ref<MenuController>(this)),
                                                          "MenuRewardedTest");
}

// Keeps plain pointers to the parts, so the caller's scene must keep them alive. The buttons get
// their handlers in Start; setting them later would leave them without any.
void MenuController::SetAdvertTest(KorvEngine::Button& interstitial, KorvEngine::Button& rewarded,
                                   KorvEngine::Label& result) {
    interstitialAdsButton = &interstitial;
    rewardedAdsButton = &rewarded;
    resultText = &result;
}

void MenuController::Start() {
    // Init runs only while there is no cup table, so opening the menu again does not repeat it.
    if (ConfigManager::instance().configLevelCup() == nullptr) ConfigManager::instance().Init();
    ShowBestScore();
    TraceLabels({lbBest});
    WireAdvertTest();
}

// Shows 0 when there is no GameManager. The cup's name comes from the configuration for that score
// and must also be in ListSpriteBestScore; otherwise the icon keeps the picture it had.
void MenuController::ShowBestScore() {
    const GameManager* game = GameManager::instance();
    const int best = game ? game->userData.bestScore : 0;
    if (lbBest != nullptr) lbBest->SetText(std::to_string(best));
    const ConfigLevelCup* cups = ConfigManager::instance().configLevelCup();
    if (spIconCup == nullptr || cups == nullptr) return;
    const std::string icon = cups->GetIconCup(best);
    const auto sprite = std::find(ListSpriteBestScore.begin(), ListSpriteBestScore.end(), icon);
    if (sprite == ListSpriteBestScore.end()) return;
    spIconCup->SetSprite(*sprite);
    spIconCup->SetNativeSize();
}

// Meant to run once per menu: a second call would subscribe the handlers again, and one click
// would start two tests.
void MenuController::WireAdvertTest() {
    SetResultText("");
    if (rewardedAdsButton != nullptr) rewardedAdsButton->onClick.Subscribe([this] { OnRewardAdsButton(); });
    if (interstitialAdsButton != nullptr) {
        interstitialAdsButton->onClick.Subscribe([this] { OnInterstitialAdsButton(); });
    }
}

void MenuController::SetResultText(std::string text) {
    if (resultText != nullptr) resultText->SetText(std::move(text));
}

// Static, with the Ref taken by value, so the coroutine's own frame holds it across the wait. The
// advert's result is dropped: the closing text is the same whether or not it was shown.
KorvEngine::Task<void> MenuController::InterstitialTest(KorvEngine::Ref<MenuController> self) {
    self->SetResultText("Show Interstitial Ads");
    if (AdMediationManager* ads = Adverts()) {
        KorvEngine::Task<bool> advert = ads->ShowInterstitialAsync();
        co_await advert;
    }
    // The menu may have been destroyed during the wait, so the Ref is tested before it is used
    // again.
    if (self) self->SetResultText("Show Interstitial Ads complete");
}

KorvEngine::Task<void> MenuController::RewardedTest(KorvEngine::Ref<MenuController> self) {
    self->SetResultText("Show reward Ads");
    // Stays false when there is no advert manager, so that case reports False just like an advert
    // that gave no reward.
    bool rewarded = false;
    if (AdMediationManager* ads = Adverts()) {
        KorvEngine::Task<bool> advert = ads->ShowRewardedAdAsync();
        rewarded = co_await advert;
    }
    if (self) self->SetResultText(rewarded ? "Reward ads result True" : "Reward ads result False");
}

}  // namespace KorvProject
