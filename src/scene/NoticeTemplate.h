#pragma once

namespace KorvEngine {
class GameObject;
class Scene;
}  // namespace KorvEngine

namespace KorvProject {

class NoticeViewController;

// Builds the notice dialog under the parent, hidden: a dimmed backdrop, a rounded panel with
// the two titles and the caption, and the three button sets (Information: ButtonOk and ButtonBack;
// Question: ButtonApply "Yes" and ButtonCancel "No"; OKBtnOnly: ButtonOk), each bound to its
// handler. The controller stays on an always-active object "Notice"; its root "NoticeDialog"
// is what shows and hides.
NoticeViewController& BuildNoticeDialog(KorvEngine::Scene& scene, KorvEngine::GameObject& parent);

}  // namespace KorvProject
