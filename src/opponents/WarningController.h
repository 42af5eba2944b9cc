#pragma once

#include "core/KorvEnums.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace KorvEngine {
class GameObject;
}

namespace KorvProject {

class WarningObjectController;

// The HUD's supply of warning markers (an exclamation sign over an alerted defender). Each
// marker handed out belongs to one defender for good; at every mission load they are all hidden.
class WarningController : public KorvEngine::Component {
public:
    // The markers handed out since start-up.
    std::vector<KorvEngine::Ref<KorvEngine::GameObject>> warningObjectSpawned;

    // Hides every marker handed out (a new mission starts with no warning shown).
    void DisableAll();
    // Hands out a marker of this kind for good (null when the HUD has none of that kind).
    WarningObjectController* SpawnWarnigObject(Warning type);
};

}  // namespace KorvProject
