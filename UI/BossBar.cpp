/*
 * Shows, updates and hides the boss's health display, skipping widgets that are not set.
 */
#include "UI/BossBar.h"

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

void BossBar::Show(int worldType, float health) {
  GetObject()->SetActive(true);
  // One pass turns on the matching head and turns off the others, including one left from an
  // earlier call.
  for (size_t i = 0; i < BossHead.size(); ++i)
    if (BossHead[i]) BossHead[i]->GetObject()->SetActive(int(i) == worldType);
  if (HealthSlider) HealthSlider->SetValue(1);
  if (HealthLabel) HealthLabel->SetText(fmt::format("{:.0f}", health * 10));
}

void BossBar::SetHealth(float health, float maxHealth) {
  // A maximum of zero or less shows an empty bar instead of dividing by it.
  if (HealthSlider) HealthSlider->SetValue(maxHealth > 0 ? health / maxHealth : 0);
  if (HealthLabel) HealthLabel->SetText(fmt::format("{:.0f}", health * 10));
}

void BossBar::Hide() { GetObject()->SetActive(false); }
