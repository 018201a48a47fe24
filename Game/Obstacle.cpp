#include "Game/Obstacle.h"

void Obstacle::Init(GridSegment* cell) { _parentSegment = cell; }
void Obstacle::UpdateCost() {}
void Obstacle::OnPointerDown() {}
void Obstacle::Update() {}
