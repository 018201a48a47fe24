#pragma once
// Development shortcuts (the strip's free pieces on the "z" key) are off in the game players
// get; `fleetforge --dev` turns them on for the run.
namespace DevMode {
bool Enabled();
void SetEnabled(bool enabled);
}  // namespace DevMode
