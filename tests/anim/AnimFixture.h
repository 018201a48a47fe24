#pragma once
// A fresh runtime (its world has the animation layer installed), stepped in real 1/30 s frames, and
// an event log the tests' callbacks write to.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Tweens.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"

namespace animtest {

class AnimTest : public ::testing::Test {
 protected:
  // Steps whole frames until `seconds` of game time have passed (rounded to the nearest frame).
  void Run(float seconds) {
    int frames = int(std::lround(seconds / engine::Time::kFrameTime));
    rt.Step(frames);
  }
  void Frames(int n) { rt.Step(n); }
  // A callback that appends `what` to the log.
  std::function<void()> Log(std::string what) {
    return [this, what] { log.push_back(what); };
  }

  engine::Runtime rt;
  engine::World& world = rt.GetWorld();
  std::vector<std::string> log;
};

}  // namespace animtest
