// The scene values: parsed, then put on a game manager as the game scene does, and the values
// the game reads afterwards (flag images, mission bands) used.
#include "FuzzSupport.h"
#include "core/GameManager.h"
#include "scene/SceneValues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KorvFuzz::QuietLog();
    const KorvProject::SceneValues values = KorvProject::SceneValues::Parse(KorvFuzz::AsText(data, size), "Scene/Game.json");
    KorvFuzz::Keep(values.loaded());
    for (std::string_view name : {"GameManager", "Defender", "Referee", "_about", ""}) {
        KorvFuzz::Keep(values.ValuesOf(name));
    }
    KorvProject::GameManager manager;
    values.ApplyTo(manager);
    for (const std::string& flag : manager.spritesFlag) {
        if (!manager.GetSpriteFlag(flag)) __builtin_trap();
    }
    KorvFuzz::Keep(manager.GetSpriteFlag("FlagBR").has_value());
    for (size_t band = 1; band < manager.levelMissionType.size(); ++band) {
        if (manager.levelMissionType[band] < manager.levelMissionType[band - 1]) __builtin_trap();
    }
    KorvFuzz::Keep(manager.timePlay + manager.timeStartup + manager.SpeedRunModify);
    return 0;
}
