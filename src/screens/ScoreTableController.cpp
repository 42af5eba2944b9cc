#include "screens/ScoreTableController.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace KorvProject {

void ScoreTableController::ShowMe(GameStatus) {
    gameObject().SetActive(true);
    if (obTimeOut) obTimeOut->SetActive(false);
}

bool ScoreTableController::BelongsTo(GameStatus status) const {
    return status != GameStatus::Result && status != GameStatus::Menu;
}

void ScoreTableController::Leave() { scene().Destroy(gameObject()); }

}  // namespace KorvProject
