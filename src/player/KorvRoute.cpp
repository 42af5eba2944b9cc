#include "player/KorvRoute.h"

// The kick route comes with the ball's flight; until then there is nothing to sample.
namespace KorvProject {

void KorvRoute::CalculateSegments() {}

}  // namespace KorvProject
