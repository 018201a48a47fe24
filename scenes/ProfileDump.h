#pragma once
// The player's profile as the state dump's "profile" object and the data dump write it: every
// profile key, by its stored name, with its current value (see devtools/DataDump.h for the
// list). It reads through Player and stores nothing.
#include <nlohmann/json.hpp>

#include "engine/automation/DumpWriter.h"

// Writes the profile as one object.
void WriteProfile(engine::DumpWriter& out);
nlohmann::json DumpProfile();
