#include "Game/GridSegment.h"
