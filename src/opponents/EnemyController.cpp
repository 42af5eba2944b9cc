#include "opponents/EnemyController.h"

namespace KorvProject {

bool EnemyController::isAlive() const {
    return currentStatus != EnemyStatus::BeHit && currentStatus != EnemyStatus::Dead;
}

void EnemyController::SetStatus(EnemyStatus status) { currentStatus = status; }

}  // namespace KorvProject
