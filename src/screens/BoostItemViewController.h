#pragma once

#include "core/KorvEnums.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tasks/Task.h"

#include <string>

namespace KorvEngine {
class Animation;
class Button;
class GameObject;
class Label;
}  // namespace KorvEngine

namespace KorvProject {

struct BoostConfig;

// One row of the boost shop: a boost's name, description and owned count, with Use (arm one),
// Used (armed: press to give it back) and Buy (one more for watching a rewarded advert), and the
// boost's picture as a one-tap state button. Every button plays its click through the cue table.
class BoostItemViewController : public KorvEngine::Component {
public:
    ItemType mytype = ItemType::HardMode;     // the boost this row stands for
    KorvEngine::Label* lbName = nullptr;      // the boost's name
    KorvEngine::Label* lbAmount = nullptr;    // how many the player owns
    KorvEngine::Label* lbDes = nullptr;       // the boost's description
    KorvEngine::Button* btnUse = nullptr;     // arms one owned boost
    KorvEngine::Button* btnUsed = nullptr;    // shows the boost is armed; disarms it
    KorvEngine::Button* btnBuy = nullptr;     // one boost for a rewarded advert
    KorvEngine::Animation* anim = nullptr;    // plays the info clips
    bool showInfo = false;                    // whether the info is open

    // Title of the purchase question of the state button.
    static constexpr const char* kConfirmTitle = "Confirm";

    // Arms one owned boost of this kind for the next match.
    void OnTapUse();
    // Disarms this kind and gives its boost back.
    void OnTapUsed();
    // The one-tap state button: disarms when armed, else arms one owned, else asks whether to
    // buy a pack (the question's Yes only closes it).
    void BtnSttClick();
    // The purchase question for a boost: "Buy 3 boost Shield for 1.99 $ ?".
    static std::string PurchaseQuestion(const BoostConfig& config);
    // Shows a rewarded advert with the touch blocker up; a reward adds one boost. A refused or
    // failed show gives nothing; the blocker comes down in every case.
    void OnTapBuy();
    // The one-button refresh: exactly one of Used, Use and Buy shows.
    void RefreshUIZ();
    // Opens or closes the info, playing its clip.
    void InfoClick();
    // Plays the row's opening tweens (group 1) from the start.
    void BtnInfoOpenClick();
    // Plays the row's closing tweens (group 2) from the start.
    void BtnInfoCloseClick();
    // Does nothing.
    void BuyThisItem() {}
    // The boost counts changed: the row shows them again.
    void OnBoostChange() { RefreshUI(); }
    // Shows the owned count and the buttons for it: Used when armed, else Use when owned; Buy
    // always.
    void RefreshUI();
    // The boost-table row of this kind, null when there is none.
    const BoostConfig* config() const { return myConfig; }

protected:
    void Start() override;

private:
    void Arm();
    void Disarm();
    void AskToBuy();
    static void RaiseCue(AllStatus cue);
    bool FindConfig();
    void WireButtons();
    void ShowOnly(KorvEngine::Button* shown);
    void PlayTweenGroup(int group);
    int Owned() const;
    int Armed() const;
    static KorvEngine::Task<void> BuyByAdvert(ItemType type, KorvEngine::Ref<KorvEngine::GameObject> blocker);
    static KorvEngine::Task<bool> RewardedAdvert();

    const BoostConfig* myConfig = nullptr;
};

}  // namespace KorvProject
