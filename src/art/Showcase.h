#pragma once

namespace KorvEngine {
class Scene;
}

namespace KorvArt {

// Fills a scene with the test scene that shows every piece of the renderer, the interface and
// the sound at work: the basic solids lit and shadowed on a scrolling checkered ground under a
// sky with fog, a spark flying loops with a trail, a flag sprite and a 3-D title, and an interface
// panel with a label, a power bar whose fill rises and falls, and a button that plays a sound.
void BuildShowcase(KorvEngine::Scene& scene);

}  // namespace KorvArt
