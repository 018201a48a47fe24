#include "Tools/HandFollow.h"

void HandFollow::OnEnable() {}
void HandFollow::OnDisable() {}
void HandFollow::Update() {}
void HandFollow::BindCamera() {}
