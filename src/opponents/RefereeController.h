#pragma once

#include "core/KorvEnums.h"
#include "player/CharacterController.h"

namespace KorvProject {

// The referee. For now he only keeps his status: the footballer's forward sensor knocks a
// standing referee down; his card, whistle and near-miss test come later.
class RefereeController : public CharacterController {
public:
    // Stores the referee's status.
    void SetStatus(RefereeStatus status);

    // Current status.
    RefereeStatus currentStatus = RefereeStatus::None;
};

}  // namespace KorvProject
