#pragma once
// Test fixture: every test starts on a fresh game runtime, so the settings store is empty and in
// memory and the profile cache is empty: the profile reads its defaults unless the test writes
// something.
#include <gtest/gtest.h>

#include <memory>

#include "Managers/Player.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "scenes/GameRuntime.h"

class FreshProfile : public ::testing::Test {
 protected:
  void SetUp() override { rt = scenes::MakeGameRuntime(); }
  void TearDown() override { rt.reset(); }

  std::unique_ptr<engine::Runtime> rt;
};
