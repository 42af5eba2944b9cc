#include "scene/NoticeTemplate.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "scene/DialogParts.h"
#include "screens/NoticeViewController.h"

namespace KorvProject {

namespace {

using KorvEngine::GameObject;
using KorvEngine::Scene;
namespace Parts = DialogParts;

constexpr glm::vec2 kPanelSize{680.0f, 500.0f};
constexpr glm::vec2 kWideButton{400.0f, 120.0f};
constexpr glm::vec2 kHalfButton{270.0f, 120.0f};
constexpr float kButtonsY = -140.0f;

GameObject& ButtonSet(Scene& scene, const char* name, GameObject& panel) {
    GameObject& set = scene.CreateObject(name, &panel);
    set.AddComponent<KorvEngine::RectTransform>().SetSizeDelta(kPanelSize);
    set.SetActive(false);
    return set;
}

void Bind(KorvEngine::Button& button, NoticeViewController& notice, void (NoticeViewController::*handler)()) {
    button.onClick.Subscribe([&notice, handler] { (notice.*handler)(); });
}

GameObject& InformationSet(Scene& scene, GameObject& panel, NoticeViewController& notice) {
    GameObject& set = ButtonSet(scene, "Information", panel);
    Bind(Parts::CaptionButton(scene, "ButtonOk", set, kWideButton, {0.0f, kButtonsY}, Parts::kNeutral, "OK"), notice,
         &NoticeViewController::OkClick);
    Bind(Parts::CaptionButton(scene, "ButtonBack", set, {84.0f, 84.0f}, {kPanelSize.x / 2 - 30.0f, kPanelSize.y / 2 - 30.0f},
                              Parts::kNo, "X", 44),
         notice, &NoticeViewController::BackClick);
    return set;
}

GameObject& QuestionSet(Scene& scene, GameObject& panel, NoticeViewController& notice) {
    GameObject& set = ButtonSet(scene, "Question", panel);
    Bind(Parts::CaptionButton(scene, "ButtonCancel", set, kHalfButton, {-155.0f, kButtonsY}, Parts::kNo, "No"), notice,
         &NoticeViewController::CancelClick);
    Bind(Parts::CaptionButton(scene, "ButtonApply", set, kHalfButton, {155.0f, kButtonsY}, Parts::kYes, "Yes"), notice,
         &NoticeViewController::ApplyClick);
    return set;
}

GameObject& OkOnlySet(Scene& scene, GameObject& panel, NoticeViewController& notice) {
    GameObject& set = ButtonSet(scene, "OKBtnOnly", panel);
    Bind(Parts::CaptionButton(scene, "ButtonOk", set, kWideButton, {0.0f, kButtonsY}, Parts::kNeutral, "OK"), notice,
         &NoticeViewController::OkClick);
    return set;
}

}  // namespace

NoticeViewController& BuildNoticeDialog(Scene& scene, GameObject& parent) {
    Parts::RegisterRoundedSprite(scene);
    GameObject& holder = scene.CreateObject("Notice", &parent);
    auto& holderRect = holder.AddComponent<KorvEngine::RectTransform>();
    holderRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    holderRect.SetOffsetMin({0.0f, 0.0f});
    holderRect.SetOffsetMax({0.0f, 0.0f});
    auto& notice = holder.AddComponent<NoticeViewController>();

    GameObject& dialog = scene.CreateObject("NoticeDialog", &holder);
    auto& dialogRect = dialog.AddComponent<KorvEngine::RectTransform>();
    dialogRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    dialogRect.SetOffsetMin({0.0f, 0.0f});
    dialogRect.SetOffsetMax({0.0f, 0.0f});
    Parts::Backdrop(scene, "Backdrop", dialog);
    GameObject& panel = Parts::Panel(scene, "Panel", dialog, kPanelSize, {0.0f, 40.0f}, Parts::kPanel).gameObject();
    Parts::Panel(scene, "TitleBar", panel, {kPanelSize.x - 40.0f, 110.0f}, {0.0f, kPanelSize.y / 2 - 80.0f},
                 Parts::kPanelInset);
    notice.txtTitle1 = &Parts::Text(scene, "Title1", panel, {600.0f, 90.0f}, {0.0f, kPanelSize.y / 2 - 80.0f}, "", 54,
                                    Parts::kGold);
    notice.txtTitle2 =
        &Parts::Text(scene, "Title2", panel, {600.0f, 60.0f}, {0.0f, 100.0f}, "", 40, Parts::kTextSoft);
    notice.txtCaption = &Parts::Text(scene, "Caption", panel, {600.0f, 160.0f}, {0.0f, 20.0f}, "", 42);
    notice.arrGroup = {&InformationSet(scene, panel, notice), &QuestionSet(scene, panel, notice),
                       &OkOnlySet(scene, panel, notice)};
    notice.guiAll = &dialog;
    dialog.SetActive(false);
    return notice;
}

}  // namespace KorvProject
