#pragma once

#include "art/WorldLook.h"
#include "platform/scene/Template.h"

#include <string_view>

namespace KorvEngine {
class GameObject;
class Scene;
}  // namespace KorvEngine

namespace KorvProject {

class ItemController;
class MapController;
class SceneValues;
struct PitchValues;

// The road segment "Road": a stretch of striped grass ending at its own position (it reaches
// Lenght back along -z), with the lane lines and the side lines painted on it, drawn as one mesh
// ("RoadLook"), and a solid floor on the "Ground" layer under it, named "PitchFloor", wide enough
// to reach under the out-of-play walls.
KorvEngine::Template RoadSegmentTemplate(const PitchValues& pitch, float length,
                                         const KorvArt::WorldLook& look = KorvArt::WorldLook{});

// The fence segment "Fence": advertising boards with a rail along both side lines, Lenght long,
// ending at its own position like the road, drawn as one mesh ("Boards"); only to look at (the
// out-of-play walls stop the ball).
KorvEngine::Template FenceSegmentTemplate(const PitchValues& pitch, float length,
                                          const KorvArt::WorldLook& look = KorvArt::WorldLook{});

// Lays out the endless pitch on the map's object: the Map scene values, the spawn pool with the
// road and fence templates, the side stands with their crowd and floodlights (kept alongside the
// player), the far stand behind the goal, the sky and the fog, and the player character whose
// run the chains follow. The world's look comes from the art table Art/World.
void AssembleMap(KorvEngine::Scene& scene, const SceneValues& values, MapController& map,
                 KorvEngine::GameObject& player);

// Hangs the three item objects under the item spawner ("ItemExtraScore", "ItemFireBall",
// "ItemShield": floating coloured tokens with a trigger on the "Item" layer, which meets only
// the ball's), places them where a kicked ball passes (Pitch itemZ, itemHeight) and hides them
// until a mission shows one; puts the ItemController and item scene values on them.
void AssembleItems(KorvEngine::Scene& scene, const SceneValues& values, const PitchValues& pitch,
                   ItemController& items);

}  // namespace KorvProject
