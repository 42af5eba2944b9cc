/*
 * Builds a notice dialog with three alternative sets of buttons and returns the controller that
 * runs it. The controller sits on an outer holder, while everything visible hangs under a dialog
 * object inside it, so the dialog can be switched off without switching off the controller's
 * object. Clicks go to the controller's handlers, and the controller keeps pointers to the titles,
 * the caption, the button sets and the dialog. The sets and the dialog all start inactive.
 */
#include "scene/NoticeTemplate.h"

#include "art/UiPalette.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "scene/UiBuild.h"
#include "screens/NoticeViewController.h"

namespace KorvProject {

namespace {

using KorvEngine::GameObject;
using KorvEngine::Scene;

constexpr glm::vec2 kPanelSize{680.0f, 500.0f};
constexpr glm::vec2 kWideButton{400.0f, 120.0f};
constexpr glm::vec2 kHalfButton{270.0f, 120.0f};
constexpr float kButtonsY = -140.0f;

// A set is as large as the panel and has no offset of its own, so its buttons are placed as if
// directly on the panel. It starts inactive, as the sets share the same space and would overlap.
GameObject& ButtonSet(Scene& scene, const char* name, GameObject& panel) {
    GameObject& set = scene.CreateObject(name, &panel);
    set.AddComponent<KorvEngine::RectTransform>().SetSizeDelta(kPanelSize);
    set.SetActive(false);
    return set;
}

// The controller is captured by reference, so it has to outlive the button; here it sits on an
// ancestor of the buttons it serves.
void Bind(KorvEngine::Button& button, NoticeViewController& notice, void (NoticeViewController::*handler)()) {
    button.onClick.Subscribe([&notice, handler] { (notice.*handler)(); });
}

GameObject& InformationSet(Scene& scene, GameObject& panel, NoticeViewController& notice) {
    GameObject& set = ButtonSet(scene, "Information", panel);
    Bind(UiBuild::Button(scene, "ButtonOk", set, {0.0f, kButtonsY}, kWideButton, KorvArt::UiPalette::kSetting, "OK"), notice,
         &NoticeViewController::OkClick);
    // The middle lies at 340 - 30 = 310 and 250 - 30 = 220. With a half size of 42 the button
    // reaches 352 and 262, so it overhangs the panel's corner by 12.
    Bind(UiBuild::Button(scene, "ButtonBack", set, {kPanelSize.x / 2 - 30.0f, kPanelSize.y / 2 - 30.0f}, {84.0f, 84.0f},
                              KorvArt::UiPalette::kLeave, "X", 44),
         notice, &NoticeViewController::BackClick);
    return set;
}

// Buttons 270 wide at 155 either side span 20 to 290, which leaves 40 between them and 50 to the
// panel's edge at 340.
GameObject& QuestionSet(Scene& scene, GameObject& panel, NoticeViewController& notice) {
    GameObject& set = ButtonSet(scene, "Question", panel);
    Bind(UiBuild::Button(scene, "ButtonCancel", set, {-155.0f, kButtonsY}, kHalfButton, KorvArt::UiPalette::kLeave, "No"), notice,
         &NoticeViewController::CancelClick);
    Bind(UiBuild::Button(scene, "ButtonApply", set, {155.0f, kButtonsY}, kHalfButton, KorvArt::UiPalette::kGo, "Yes"), notice,
         &NoticeViewController::ApplyClick);
    return set;
}

// Differs from the information set in having no corner button, so OK is the only one to press.
GameObject& OkOnlySet(Scene& scene, GameObject& panel, NoticeViewController& notice) {
    GameObject& set = ButtonSet(scene, "OKBtnOnly", panel);
    Bind(UiBuild::Button(scene, "ButtonOk", set, {0.0f, kButtonsY}, kWideButton, KorvArt::UiPalette::kSetting, "OK"), notice,
         &NoticeViewController::OkClick);
    return set;
}

}  // namespace

NoticeViewController& BuildNoticeDialog(Scene& scene, GameObject& parent) {
    GameObject& holder = UiBuild::Filling(scene, "Notice", &parent);
    auto& notice = holder.AddComponent<NoticeViewController>();

    GameObject& dialog = UiBuild::Filling(scene, "NoticeDialog", &holder);
    UiBuild::Backdrop(scene, "Backdrop", dialog);
    GameObject& panel = UiBuild::Panel(scene, "Panel", dialog, {0.0f, 40.0f}, kPanelSize, KorvArt::UiPalette::kPanel);
    // The bar and the first title share one place but are both children of the panel, so hiding
    // the bar leaves the title as it is. The bar spans 115 to 225, below the panel's top at 250.
    notice.titleBar = &UiBuild::Panel(scene, "TitleBar", panel, {0.0f, kPanelSize.y / 2 - 80.0f},
                                      {kPanelSize.x - 40.0f, 110.0f}, KorvArt::UiPalette::kPanelDeep);
    notice.txtTitle1 = &UiBuild::Text(scene, "Title1", panel, {0.0f, kPanelSize.y / 2 - 80.0f}, {600.0f, 90.0f}, "", 54,
                                    KorvArt::UiPalette::kGold);
    notice.txtTitle2 =
        &UiBuild::Text(scene, "Title2", panel, {0.0f, 100.0f}, {600.0f, 60.0f}, "", 40, KorvArt::UiPalette::kTextSoft);
    // Set before the caption is built, which starts at this place. Its box of 160 then spans -60
    // to 100, clear of the buttons, whose tops are at -80.
    notice.captionPlace = {0.0f, 20.0f};
    notice.captionPlaceUntitled = {0.0f, 75.0f};
    notice.txtCaption = &UiBuild::Text(scene, "Caption", panel, notice.captionPlace, {600.0f, 160.0f}, "", 42);
    // The position in this list is what tells the sets apart: 0 information, 1 question, 2 OK
    // only. Keep the order in step with whatever picks a set by index.
    notice.arrGroup = {&InformationSet(scene, panel, notice), &QuestionSet(scene, panel, notice),
                       &OkOnlySet(scene, panel, notice)};
    notice.guiAll = &dialog;
    dialog.SetActive(false);
    return notice;
}

}  // namespace KorvProject
