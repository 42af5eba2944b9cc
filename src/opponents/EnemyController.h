#pragma once

#include "core/KorvEnums.h"
#include "player/CharacterController.h"

namespace KorvProject {

// A defender. For now it only keeps its status, which the footballer's forward sensor reads to
// know whether running into it makes him fall; warning, running and tackling come later.
class EnemyController : public CharacterController {
public:
    // Whether the defender can still bring the footballer down (not hit, not out of the game).
    bool isAlive() const;
    // Stores the defender's status.
    void SetStatus(EnemyStatus status);

    // Current status.
    EnemyStatus currentStatus = EnemyStatus::None;
};

}  // namespace KorvProject
