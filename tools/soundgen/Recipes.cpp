#include "Recipes.h"

#include <array>

namespace KorvSoundGen {
namespace {

const std::array kRecipes = {
    Recipe{"MusicStadium", &MusicStadium, 0.85f, true},
    Recipe{"WhistleKickOff", &WhistleKickOff, 0.7f, false},
    Recipe{"Swoosh", &Swoosh, 0.75f, false},
    Recipe{"KickThump", &KickThump, 0.9f, false},
    Recipe{"PlayerGroan", &PlayerGroan, 0.8f, false},
    Recipe{"RefereeOof", &RefereeOof, 0.8f, false},
    Recipe{"WhistleCard", &WhistleCard, 0.7f, false},
    Recipe{"CrowdCheer", &CrowdCheer, 0.85f, false},
    Recipe{"PostClang", &PostClang, 0.8f, false},
    Recipe{"CrowdGroan", &CrowdGroan, 0.8f, false},
    Recipe{"BodyThud", &BodyThud, 0.9f, false},
    Recipe{"WhistleFullTime", &WhistleFullTime, 0.7f, false},
    Recipe{"GoalJingle", &GoalJingle, 0.8f, false},
    Recipe{"ButtonConfirm", &ButtonConfirm, 0.6f, false},
    Recipe{"ButtonTap", &ButtonTap, 0.5f, false},
    Recipe{"CrowdRoar", &CrowdRoar, 0.75f, true},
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
