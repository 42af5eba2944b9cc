#include "pitch/MapController.h"

// The endless pitch is not laid yet: no road, fence or backdrop.
