#include "core/EffectProgress.h"

namespace KorvProject {

void EffectProgress::EffectProgessEvent(AllStatus effectEvent) {
    // The kick trails, star burst, shield and item flights come with the particle effects.
    (void)effectEvent;
}

}  // namespace KorvProject
