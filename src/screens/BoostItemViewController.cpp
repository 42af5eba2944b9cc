/*
 * Runs one row of the boost shop. Start finds the row's config by mytype, fills the labels and
 * wires the buttons; without a config the row stays unwired and both refresh methods return early.
 * Taps change the counts through GameManager or the player character and do not redraw the row
 * themselves: the new counts appear when RefreshUI runs, for example through OnBoostChange. Buying
 * runs as a scheduled task made of static coroutines, so it does not depend on the row still
 * existing.
 */
#include "screens/BoostItemViewController.h"

#include "config/BoostConfig.h"
#include "config/ConfigManager.h"
#include "core/GameManager.h"
#include "platform/animation/Animation.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTween.h"
#include "player/MainCharacterController.h"
#include "screens/BoostItemViewControllerClips.h"
#include "screens/GuiManager.h"
#include "screens/NoticeViewController.h"
#include "services/AdMediationManager.h"
#include "services/KorvSystem.h"

#include <array>
#include <charconv>
#include <exception>
#include <string>

namespace KorvProject {
namespace {

// A null button is skipped, so a row may leave out any of its three buttons.
void SetShown(KorvEngine::Button* button, bool shown) {
    if (button != nullptr) button->gameObject().SetActive(shown);
}

}  // namespace

void BoostItemViewController::OnTapUse() {
    Arm();
    RaiseCue(AllStatus::ButtonSound);
}

void BoostItemViewController::OnTapUsed() {
    Disarm();
    RaiseCue(AllStatus::ButtonSound);
}

void BoostItemViewController::BtnSttClick() {
    if (myConfig == nullptr) return;
    // Armed is tested before owned, so with 2 owned and 1 armed a tap disarms and does not arm
    // another. Each tap takes exactly one branch.
    if (Armed() != 0) {
        Disarm();
    } else if (Owned() != 0) {
        Arm();
    } else {
        AskToBuy();
    }
    RaiseCue(AllStatus::ButtonSound);
}

std::string BoostItemViewController::PurchaseQuestion(const BoostConfig& config) {
    std::array<char, 32> price{};
    // Writes at most 7 significant digits without trailing zeros and with a point whatever the
    // locale, so 1.99 gives "1.99" and 2.50 gives "2.5". The 32 characters are more than that
    // format can need.
    const auto written =
        std::to_chars(price.data(), price.data() + price.size(), config.price, std::chars_format::general, 7);
    // to_chars writes no terminating zero, so the text must be cut at written.ptr.
    return "Buy " + std::to_string(config.amountsell) + " boost " + config.name + " for " +
           std::string(price.data(), written.ptr) + " $ ?";
}

void BoostItemViewController::OnTapBuy() {
    RaiseCue(AllStatus::ButtonSetting);
    GuiManager* gui = GuiManager::instance();
    // Without a GuiManager the reference is empty and the purchase goes on with no blocker.
    KorvEngine::Ref<KorvEngine::GameObject> blocker = gui ? gui->BlockTouchUi : KorvEngine::Ref<KorvEngine::GameObject>();
    // The blocker goes up before the task starts, so no second tap can start another purchase
    // while the advert is on its way.
    if (KorvEngine::GameObject* cover = blocker.get()) cover->SetActive(true);
    // The task gets copies of the kind and the blocker reference, not this row, because the shop
    // may close during the advert.
    scene().GetService<KorvEngine::TaskScheduler>().Start(
        BuyByAdvert(mytype, blocker), "BoostBuyByAdvert");
}

void BoostItemViewController::RefreshUIZ() {
    if (myConfig == nullptr) return;
    const int owned = Owned();
    const int armed = Armed();
    KorvEngine::Log::Info("{} inventoryCount = {}, activeCount = {}", lbName ? lbName->text() : std::string(), owned,
                          armed);
    // Armed wins over owned: 2 owned and 1 armed shows Used, 2 owned and none armed shows Use, and
    // none of either shows Buy.
    ShowOnly(armed != 0 ? btnUsed : (owned != 0 ? btnUse : btnBuy));
    if (lbAmount != nullptr) lbAmount->SetText(" x " + std::to_string(owned));
}

void BoostItemViewController::InfoClick() {
    // The old state is kept before the flip because it picks both the clip and the cue. The flag
    // flips even when there is no animation to play.
    const bool wasOpen = showInfo;
    showInfo = !showInfo;
    if (anim != nullptr) {
        anim->Play(wasOpen ? BoostItemViewControllerClips::kInfoHide : BoostItemViewControllerClips::kInfoShow);
    }
    RaiseCue(wasOpen ? AllStatus::ButtonSettingBack : AllStatus::ButtonSetting);
}

void BoostItemViewController::BtnInfoOpenClick() { PlayTweenGroup(1); }

void BoostItemViewController::BtnInfoCloseClick() { PlayTweenGroup(2); }

void BoostItemViewController::RefreshUI() {
    if (myConfig == nullptr) return;
    const int owned = Owned();
    const int armed = Armed();
    // Use and Used are both hidden first, so at most one of them comes back below. Buy stays
    // visible beside it, unlike in RefreshUIZ.
    SetShown(btnUse, false);
    SetShown(btnUsed, false);
    SetShown(btnBuy, true);
    if (armed != 0) {
        SetShown(btnUsed, true);
    } else if (owned != 0) {
        SetShown(btnUse, true);
    }
    if (lbAmount != nullptr) lbAmount->SetText(" x " + std::to_string(owned));
}

void BoostItemViewController::Start() {
    // With no config the labels keep their scene text and the buttons get no handlers.
    if (!FindConfig()) return;
    if (lbName != nullptr) lbName->SetText(myConfig->name);
    if (lbDes != nullptr) lbDes->SetText(myConfig->des);
    RefreshUI();
    WireButtons();
}

void BoostItemViewController::Arm() {
    if (GameManager* game = GameManager::instance()) game->UseBoot(mytype);
}

void BoostItemViewController::Disarm() {
    // Arming goes through GameManager, but disarming needs the player character itself; with no
    // character nothing changes.
    GameManager* game = GameManager::instance();
    if (game == nullptr) return;
    if (MainCharacterController* player = game->mainCharacterController.get()) player->UnUseBoot(mytype);
}

// None owned: the confirmation question of a purchase, whose Yes only closes it.
void BoostItemViewController::AskToBuy() {
    // Dereferences myConfig, so the caller must have checked it, as BtnSttClick does.
    NoticeViewController::instance()->ShowMe(KorvMessageType::Question, kConfirmTitle, PurchaseQuestion(*myConfig),
                                             [] {}, nullptr);
}

void BoostItemViewController::RaiseCue(AllStatus cue) {
    if (GameManager* game = GameManager::instance()) game->SetAllStatus(cue);
}

bool BoostItemViewController::FindConfig() {
    // A found config is kept; a failed lookup leaves null, so a later call would search again.
    if (myConfig == nullptr) myConfig = ConfigManager::instance().FindBoost(mytype);
    return myConfig != nullptr;
}

void BoostItemViewController::WireButtons() {
    if (btnBuy != nullptr) btnBuy->onClick.Subscribe([this] { OnTapBuy(); });
    if (btnUse != nullptr) btnUse->onClick.Subscribe([this] { OnTapUse(); });
    if (btnUsed != nullptr) btnUsed->onClick.Subscribe([this] { OnTapUsed(); });
}

// Compares pointers, so if the wanted button is null the buttons that do exist all end up hidden.
void BoostItemViewController::ShowOnly(KorvEngine::Button* shown) {
    SetShown(btnUse, btnUse == shown);
    SetShown(btnUsed, btnUsed == shown);
    SetShown(btnBuy, btnBuy == shown);
}

void BoostItemViewController::PlayTweenGroup(int group) {
    for (KorvEngine::UiTween* tween : KorvEngine::UiTween::FindAll(gameObject())) {
        if (tween->tweenGroup() != group) continue;
        // Rewinding first makes a tween that is half way or finished play from its start again.
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

int BoostItemViewController::Owned() const {
    const GameManager* game = GameManager::instance();
    // No GameManager counts as none owned, just as Armed then reports none armed, so the row falls
    // back to Buy.
    return game ? game->GetAmountInvenBoot(mytype) : 0;
}

int BoostItemViewController::Armed() const {
    const GameManager* game = GameManager::instance();
    return game ? game->GetAmountActiveBoot(mytype) : 0;
}

// The purchase: the answer of the rewarded advert, where a show that cannot start, fails or ends
// with an error counts as no reward; the blocker comes down whatever happened, also when the
// shop has closed meanwhile.
KorvEngine::Task<void> BoostItemViewController::BuyByAdvert(ItemType type,
                                                            KorvEngine::Ref<KorvEngine::GameObject> blocker) {
    bool rewarded = false;
    try {
        KorvEngine::Task<bool> advert = RewardedAdvert();
        rewarded = co_await advert;
    } catch (...) {
        // RewardedAdvert turns ordinary errors into false, so what arrives here is mainly a
        // cancellation. The blocker must come down before it is passed on, or the interface would
        // stay covered.
        if (KorvEngine::GameObject* cover = blocker.get()) cover->SetActive(false);
        throw;
    }
    if (rewarded) {
        // GameManager is looked up only now, after the wait, because the one from before the
        // advert may be gone.
        if (GameManager* game = GameManager::instance()) game->AddBoot(type, 1);
    }
    if (KorvEngine::GameObject* cover = blocker.get()) cover->SetActive(false);
}

KorvEngine::Task<bool> BoostItemViewController::RewardedAdvert() {
    KorvSystem* system = KorvSystem::instance();
    AdMediationManager* ads = system ? system->adMediationManager.get() : nullptr;
    // With no advert service the answer is simply no reward.
    if (ads == nullptr) co_return false;
    bool rewarded = false;
    try {
        KorvEngine::Task<bool> show = ads->ShowRewardedAdAsync();
        rewarded = co_await show;
    } catch (const KorvEngine::TaskCancelled&) {
        throw;
    } catch (const std::exception& error) {
        // The assignment above did not happen, so rewarded is still false when it is returned.
        KorvEngine::Log::Error("The rewarded advert ended with an error ({}); no boost is given", error.what());
    }
    co_return rewarded;
}

}  // namespace KorvProject
