/*
 * Fills a flag image and a name label once, at start, from the home or guest team's config.
 */
#include "screens/FlagViewController.h"

#include "config/TeamConfig.h"
#include "core/GameManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace KorvProject {

void FlagViewController::Start() {
    GameManager* game = GameManager::instance();
    if (game == nullptr) return;
    const TeamConfig* home = game->GetConfigHome();
    // The home config is required even for the guest's flag; without it both widgets keep their
    // scene content.
    if (home == nullptr) return;
    const TeamConfig* team = isHome ? home : game->GetConfigGuest();
    if (team == nullptr) return;
    if (flag != nullptr) {
        // A missing sprite leaves the image alone, but the name is still set.
        if (const std::optional<std::string> sprite = game->GetSpriteFlag(team->flagName)) flag->SetSprite(*sprite);
    }
    if (nameflag != nullptr) nameflag->SetText(isShort ? team->shortname : team->name);
}

}  // namespace KorvProject
