/*
 * Builds the full-screen house advert from scene objects once, then keeps it in step with
 * HouseAdvertSource. CreateIn lays out the tree, fills in the component's pointers, subscribes to
 * finger-up gestures and hides the panel; from then on Update calls Follow, which reads the source
 * and matches the panel, its words, bar and countdown to it. The only timing kept here is the
 * length noted when the advert appeared. A tap on the close button travels the other way, to
 * CloseFullScreen, and the panel goes once a later Follow sees that the showing has ended.
 */
#include "platform/device/HouseAdvertPanel.h"

#include "platform/device/HouseAdvertSource.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace KorvEngine {

namespace {

// The house adverts' own words, by kind.
struct Words {
    const char* tag;
    const char* headline;
    const char* caption;
    const char* callToAction;
    const char* countdown;  // followed by the whole seconds left
};
// The countdown words end in a space because the number is appended straight after them: "Closes
// in " and 3 make "Closes in 3".
constexpr Words kInterstitialWords{"HOUSE ADVERT", "CUP NIGHT", "Seven lanes. One goal. Every second counts.",
                                   "Tonight on the pitch: play the cup!", "Closes in "};
constexpr Words kRewardedWords{"REWARDED ADVERT", "FREE BOOST", "Watch this advert to the end",
                               "and the boost is yours to keep.", "Reward in "};

constexpr Color kBackdrop{0.03f, 0.05f, 0.09f, 1.0f};
constexpr Color kCardEdge{0.04f, 0.22f, 0.10f, 1.0f};
constexpr Color kStripeLight{0.18f, 0.58f, 0.24f, 1.0f};
constexpr Color kStripeDark{0.13f, 0.49f, 0.20f, 1.0f};
constexpr Color kChalk{0.95f, 0.97f, 0.95f, 0.85f};
constexpr Color kGold{0.99f, 0.78f, 0.13f, 1.0f};
constexpr Color kNavy{0.05f, 0.08f, 0.18f, 1.0f};
// Partly clear, so that it darkens the grass behind light text without hiding it.
constexpr Color kShade{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

constexpr float kCardWidth = 720.0f;
constexpr float kCardHeight = 1180.0f;
constexpr int kStripes = 10;

// The advert's words for its kind.
const Words& WordsOf(AdvertKind kind) {
    return kind == AdvertKind::Rewarded ? kRewardedWords : kInterstitialWords;
}

// A rect over the whole of its parent.
RectTransform& Stretched(GameObject& object) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.FillParent();
    return rect;
}

// A rect of this size whose pivot hangs at a point of its parent (fractions), moved by an offset.
RectTransform& Placed(GameObject& object, glm::vec2 at, glm::vec2 size, glm::vec2 offset = {0.0f, 0.0f}) {
    auto& rect = object.AddComponent<RectTransform>();
    // Equal anchors make the size delta the rect's whole size, and a pivot at the same fractions
    // keeps the rect on the inner side of that edge: at {1, 1} with the offset {-20, -20}, the
    // close button's top right corner lies 20 units in from the panel's.
    rect.SetAnchors(at, at);
    rect.SetPivot(at);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return rect;
}

// Touches pass through a fill unless asked otherwise, so decorations leave them to the backdrop or
// the close button, the two fills that stop them.
Image& Fill(GameObject& object, Color color, bool stopsTouches = false) {
    auto& image = object.AddComponent<Image>();
    image.SetColor(color);
    image.SetRaycastTarget(stopsTouches);
    return image;
}

Label& Text(GameObject& object, int size, Color color, TextAlignment alignment = TextAlignment::MiddleCenter) {
    auto& label = object.AddComponent<Label>();
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    return label;
}

// A chalk line of the pitch: a thin rect at a point of the card.
void Chalk(Scene& scene, GameObject& pitch, glm::vec2 at, glm::vec2 size, glm::vec2 offset) {
    GameObject& line = scene.CreateObject("Chalk", &pitch);
    Placed(line, at, size, offset);
    Fill(line, kChalk);
}

}  // namespace

HouseAdvertPanel& HouseAdvertPanel::CreateIn(Scene& scene, std::string name) {
    GameObject& root = scene.CreateObject(std::move(name));
    // The component is added to this root and only the child panel is switched off, so hiding the
    // advert leaves the component's own object active.
    Stretched(root).SetSortOrder(kSortOrder);

    GameObject& panel = scene.CreateObject("HouseAdvertBackdrop", &root);
    Stretched(panel);
    Fill(panel, kBackdrop, true);  // a full-screen advert takes every touch

    GameObject& card = scene.CreateObject("HouseAdvertCard", &panel);
    Placed(card, {0.5f, 0.5f}, {kCardWidth, kCardHeight});
    Fill(card, kCardEdge);
    BuildPitch(scene, card);

    GameObject& header = scene.CreateObject("HouseAdvertHeader", &card);
    Placed(header, {0.5f, 1.0f}, {kCardWidth, 300.0f});
    Fill(header, kGold);
    GameObject& tag = scene.CreateObject("HouseAdvertTag", &header);
    Placed(tag, {0.5f, 1.0f}, {kCardWidth - 60.0f, 60.0f}, {0.0f, -24.0f});
    GameObject& headline = scene.CreateObject("HouseAdvertHeadline", &header);
    Placed(headline, {0.5f, 0.0f}, {kCardWidth - 60.0f, 150.0f}, {0.0f, 40.0f});

    GameObject& band = scene.CreateObject("HouseAdvertBand", &card);
    Placed(band, {0.5f, 0.5f}, {kCardWidth, 250.0f}, {0.0f, 150.0f});
    Fill(band, kShade);
    GameObject& caption = scene.CreateObject("HouseAdvertCaption", &band);
    Placed(caption, {0.5f, 1.0f}, {kCardWidth - 80.0f, 130.0f}, {0.0f, -10.0f});
    GameObject& callToAction = scene.CreateObject("HouseAdvertCallToAction", &band);
    Placed(callToAction, {0.5f, 0.0f}, {kCardWidth - 80.0f, 110.0f}, {0.0f, 10.0f});

    GameObject& barBack = scene.CreateObject("HouseAdvertBarBack", &card);
    // The bar covers 60 to 82 units above the card's bottom edge; the countdown starts at 95,
    // clear of it.
    Placed(barBack, {0.5f, 0.0f}, {600.0f, 22.0f}, {0.0f, 60.0f});
    Fill(barBack, kShade);
    GameObject& bar = scene.CreateObject("HouseAdvertBar", &barBack);
    // The bar keeps the full size of its back; what shrinks is its fill amount, set in
    // ShowSecondsLeft.
    Stretched(bar);
    GameObject& countdown = scene.CreateObject("HouseAdvertCountdown", &card);
    Placed(countdown, {0.5f, 0.0f}, {600.0f, 60.0f}, {0.0f, 95.0f});

    GameObject& close = scene.CreateObject("HouseAdvertClose", &panel);
    auto& closeRect = Placed(close, {1.0f, 1.0f}, {88.0f, 88.0f}, {-20.0f, -20.0f});
    Fill(close, kNavy, true);
    GameObject& cross = scene.CreateObject("HouseAdvertCloseCross", &close);
    Stretched(cross);
    Text(cross, 48, kWhite).SetText("X");

    auto& view = root.AddComponent<HouseAdvertPanel>();
    view._house = &scene.GetService<HouseAdvertSource>();
    view._input = &scene.GetService<Input>();
    view._canvas = &scene.GetService<Canvas>();
    view._panel = &panel;
    view._tag = &Text(tag, 30, kNavy);
    view._headline = &Text(headline, 84, kNavy);
    view._caption = &Text(caption, 38, kWhite);
    view._callToAction = &Text(callToAction, 34, kGold);
    view._countdown = &Text(countdown, 30, kWhite);
    view._bar = &Fill(bar, kGold);
    view._closeRect = &closeRect;
    // The handler holds a reference to the component, so the subscription must end with it;
    // OnDestroy sees to that.
    view._fingerUp = view._input->onFingerUp.Subscribe([&view](const FingerUpGesture& up) { view.OnFingerUp(up); });
    panel.SetActive(false);
    // Needs the pointers set above. It brings the panel up at once if an advert is already on
    // screen.
    view.Follow();
    return view;
}

bool HouseAdvertPanel::IsDrawn() const {
    return _panel != nullptr && _panel->activeSelf();
}

// Needs the label that CreateIn sets. The text is not cleared when the panel hides, so it still
// holds the last advert's headline; check IsDrawn to know whether it can be seen.
const std::string& HouseAdvertPanel::headline() const {
    return _headline->text();
}

const std::string& HouseAdvertPanel::countdown() const {
    return _countdown->text();
}

void HouseAdvertPanel::Update(float dt) {
    (void)dt;
    Follow();
}

void HouseAdvertPanel::OnDestroy() {
    if (_input != nullptr) _input->onFingerUp.Unsubscribe(_fingerUp);
    // Cleared so that a second call would not unsubscribe again.
    _input = nullptr;
}

// Grass in stripes across the card, with a halfway line, a centre spot and a penalty box.
void HouseAdvertPanel::BuildPitch(Scene& scene, GameObject& card) {
    GameObject& pitch = scene.CreateObject("HouseAdvertPitch", &card);
    pitch.AddComponent<RectTransform>().FillParent(-12.0f);  // inside the card's edge
    // The pitch is 12 units smaller on each side, hence 24 off the height: (1180 - 24) / 10 gives
    // stripes of 115.6, and the tenth starts at 1040.4 and ends at 1156, the pitch's top.
    const float stripeHeight = (kCardHeight - 24.0f) / kStripes;
    for (int i = 0; i < kStripes; ++i) {
        GameObject& stripe = scene.CreateObject("Stripe", &pitch);
        Placed(stripe, {0.5f, 0.0f}, {kCardWidth - 24.0f, stripeHeight}, {0.0f, stripeHeight * static_cast<float>(i)});
        Fill(stripe, i % 2 == 0 ? kStripeLight : kStripeDark);
    }
    Chalk(scene, pitch, {0.5f, 0.5f}, {kCardWidth - 24.0f, 6.0f}, {0.0f, 0.0f});
    Chalk(scene, pitch, {0.5f, 0.5f}, {26.0f, 26.0f}, {0.0f, 0.0f});
    // The penalty box at the bottom edge: two sides and its front.
    Chalk(scene, pitch, {0.5f, 0.0f}, {6.0f, 200.0f}, {-210.0f, 0.0f});
    Chalk(scene, pitch, {0.5f, 0.0f}, {6.0f, 200.0f}, {210.0f, 0.0f});
    // The sides are 6 wide and centred 210 from the middle, so their outer edges are 213 away and
    // the front is 2 * 213 = 426 wide. It spans heights 197 to 203 and so covers the tops of the
    // sides at 200.
    Chalk(scene, pitch, {0.5f, 0.0f}, {426.0f, 6.0f}, {0.0f, 197.0f});
}

// Compares the source with what is drawn and changes only what differs, so it can run every frame.
// The words come before the seconds because ShowSecondsLeft reads the kind that ShowWordsFor
// stores.
void HouseAdvertPanel::Follow() {
    if (_house == nullptr) return;
    const bool showing = _house->IsShowingFullScreen();
    if (showing != _panel->activeSelf()) {
        _panel->SetActive(showing);
        // The time left when the showing is first seen stands for a full bar; later frames divide
        // by it.
        _showingLength = showing ? _house->SecondsLeftOnScreen() : 0.0;
    }
    if (!showing) return;
    // Before the first advert _wordsFor is empty, which differs from either kind, so the words are
    // set then too.
    if (_wordsFor != _house->ShowingKind()) ShowWordsFor(_house->ShowingKind());
    ShowSecondsLeft(_house->SecondsLeftOnScreen());
}

void HouseAdvertPanel::ShowWordsFor(AdvertKind kind) {
    const Words& words = WordsOf(kind);
    _tag->SetText(words.tag);
    _headline->SetText(words.headline);
    _caption->SetText(words.caption);
    _callToAction->SetText(words.callToAction);
    _wordsFor = kind;
    // No real count is -1, so the countdown is written again with the new kind's wording even if
    // the number is the same as before.
    _secondsShown = -1;
}

// Needs _wordsFor to be set. With a length of 5 and 3.2 seconds left the bar is 0.64 full and the
// count reads 4. Rounding up keeps the count at 1 until the time has run out.
void HouseAdvertPanel::ShowSecondsLeft(double seconds) {
    // A length of zero gives an empty bar instead of a division by zero.
    _bar->SetFillAmount(_showingLength > 0.0 ? static_cast<float>(seconds / _showingLength) : 0.0f);
    const int whole = static_cast<int>(std::ceil(seconds));
    // The bar moves every frame, but the text is rebuilt only when the whole second changes.
    if (whole == _secondsShown) return;
    _countdown->SetText(WordsOf(*_wordsFor).countdown + std::to_string(whole));
    _secondsShown = whole;
}

void HouseAdvertPanel::OnFingerUp(const FingerUpGesture& gesture) {
    // The subscription stays while the panel is hidden, so taps meant for the game arrive here too
    // and must be dropped. A drag that ends over the button is not a tap.
    if (!IsDrawn() || gesture.wasDrag) return;
    // The gesture is in screen coordinates and is brought into the canvas's before the test. The
    // panel is not hidden here: the source ends the showing in its next step.
    if (_closeRect->WorldRect().Contains(_canvas->camera().ScreenToCanvas(gesture.position))) _house->CloseFullScreen();
}

}  // namespace KorvEngine
