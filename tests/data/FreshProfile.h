#pragma once
// Test fixture: every test starts on an empty in-memory settings store and an empty profile
// cache, so the profile reads its defaults unless the test writes something.
#include <gtest/gtest.h>

#include "Managers/Player.h"
#include "engine/store/SettingsStore.h"

class FreshProfile : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SettingsStore::Open("");
    Player::ClearCache();
  }
  void TearDown() override {
    engine::SettingsStore::Close();
    Player::ClearCache();
  }
};
