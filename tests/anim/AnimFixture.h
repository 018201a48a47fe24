#pragma once
// A world with the animation layer installed, stepped in real 1/30 s frames, and an event log the
// tests' callbacks write to.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Tweens.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace animtest {

class AnimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    engine::Tweens::Install(world);
  }
  void TearDown() override {
    engine::Tweens::Reset();
    engine::Time::Reset();
  }
  // Steps whole frames until `seconds` of game time have passed (rounded to the nearest frame).
  void Run(float seconds) {
    int frames = int(std::lround(seconds / engine::Time::kFrameTime));
    for (int i = 0; i < frames; ++i) world.Step(engine::Time::kFrameTime);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(engine::Time::kFrameTime);
  }
  // A callback that appends `what` to the log.
  std::function<void()> Log(std::string what) {
    return [this, what] { log.push_back(what); };
  }

  engine::World world;
  std::vector<std::string> log;
};

}  // namespace animtest
