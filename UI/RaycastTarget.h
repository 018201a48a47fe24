#pragma once
// An interface element that draws nothing but still receives pointer hits: invisible touch
// areas and full-screen blockers behind popups.
#include "engine/ui/RaycastTargetGraphic.h"

class RaycastTarget : public engine::RaycastTargetGraphic {};
