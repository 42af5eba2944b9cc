/*
 * Checks while compiling that the lane bounds, both included, span seven.
 */
#include "core/KorvDefine.h"

namespace KorvProject {

static_assert(KorvDefine::MAX_LANE - KorvDefine::MIN_LANE + 1 == 7, "the pitch has seven lanes");

}  // namespace KorvProject
