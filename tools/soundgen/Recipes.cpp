#include "Recipes.h"

#include <array>

namespace KorvSoundGen {
namespace {

// The loudest sample of each clip. The music sits about 10 dB under the effects so that every
// event is heard over it, and the sounds one event plays together (the cheer and the fanfare of
// a goal over the crowd roar and the music; a bump with the player's groan) stay under full
// scale when they add up.
const std::array kRecipes = {
    Recipe{"MusicStadium", &MusicStadium, 0.2f, true},
    Recipe{"WhistleKickOff", &WhistleKickOff, 0.7f, false},
    Recipe{"Swoosh", &Swoosh, 0.42f, false},
    Recipe{"KickThump", &KickThump, 0.65f, false},
    Recipe{"PlayerGroan", &PlayerGroan, 0.6f, false},
    Recipe{"RefereeOof", &RefereeOof, 0.65f, false},
    Recipe{"WhistleCard", &WhistleCard, 0.7f, false},
    Recipe{"CrowdCheer", &CrowdCheer, 0.55f, false},
    Recipe{"PostClang", &PostClang, 0.8f, false},
    Recipe{"CrowdGroan", &CrowdGroan, 0.6f, false},
    Recipe{"BodyThud", &BodyThud, 0.6f, false},
    Recipe{"WhistleFullTime", &WhistleFullTime, 0.7f, false},
    Recipe{"GoalJingle", &GoalJingle, 0.5f, false},
    Recipe{"ButtonConfirm", &ButtonConfirm, 0.6f, false},
    Recipe{"ButtonTap", &ButtonTap, 0.5f, false},
    Recipe{"CrowdRoar", &CrowdRoar, 0.5f, true},
    Recipe{"ComboChime", &ComboChime, 0.6f, false},
};

}  // namespace

const Recipe* FindRecipe(std::string_view name) {
    for (const Recipe& recipe : kRecipes) {
        if (name == recipe.name) return &recipe;
    }
    return nullptr;
}

}  // namespace KorvSoundGen
