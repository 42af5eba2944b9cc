/*
 * Supplies one shared do-nothing partner, built on the first call.
 */
#include "player/PlayerPartners.h"

namespace KorvProject {

PlayerPartners& PlayerPartners::None() {
    static PlayerPartners none;
    return none;
}

}  // namespace KorvProject
