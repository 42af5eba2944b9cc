#pragma once

#include "platform/tasks/Task.h"
#include "screens/StatusScreen.h"

#include <string>
#include <vector>

namespace KorvEngine {
class Button;
class Image;
class Label;
}  // namespace KorvEngine

namespace KorvProject {

// The main menu: the best score with its cup, Play, Settings, Leaderboard and Achievements, and
// two advert test buttons; it removes itself when the status leaves Menu.
class MenuController : public StatusScreen {
public:
    KorvEngine::Label* lbBest = nullptr;          // the best score
    KorvEngine::Image* spIconCup = nullptr;       // the cup of the best score
    std::vector<std::string> ListSpriteBestScore;  // the cup sprites the icon may show, by name

    // Called when GuiManager shows the menu: a banner of the second advert wrapper would be
    // hidden (it never has one, so the banner of the adverts stays); the previous status is
    // not used.
    void ShowMe(GameStatus parentStt) override;
    // The screen belongs to Menu only.
    bool BelongsTo(GameStatus status) const override { return status == GameStatus::Menu; }

    // Play: the player gets a random team's country and the boost shop opens.
    void PlayClick();
    // Opens the settings screen, which comes back to the menu.
    void SettingClick();
    // Opens the games service's leaderboard.
    void ScoreClick();
    // Opens the games service's achievements.
    void AchiClick();
    // Advert test: shows an interstitial and says when it is over.
    void OnInterstitialAdsButton();
    // Advert test: shows a rewarded advert and says whether it rewarded (nothing is given).
    void OnRewardAdsButton();

    // Scene setup: the advert test buttons and the text they report on.
    void SetAdvertTest(KorvEngine::Button& interstitial, KorvEngine::Button& rewarded, KorvEngine::Label& result);

protected:
    void Start() override;

private:
    void ShowBestScore();
    void WireAdvertTest();
    static KorvEngine::Task<void> InterstitialTest(KorvEngine::Ref<MenuController> self);
    static KorvEngine::Task<void> RewardedTest(KorvEngine::Ref<MenuController> self);
    void SetResultText(std::string text);

    KorvEngine::Button* interstitialAdsButton = nullptr;
    KorvEngine::Button* rewardedAdsButton = nullptr;
    KorvEngine::Label* resultText = nullptr;
};

}  // namespace KorvProject
