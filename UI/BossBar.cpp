#include "UI/BossBar.h"

void BossBar::Show(int, float) {}
void BossBar::SetHealth(float, float) {}
void BossBar::Hide() {}
