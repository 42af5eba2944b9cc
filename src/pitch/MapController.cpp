#include "pitch/MapController.h"

// The endless pitch comes with its own issue: road, fence and backdrop are laid then.
