#include "GameRunner.h"
