#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
// Records every lifecycle call it receives, with its own label.
struct Probe : Component {
  std::vector<std::string>* log;
  std::string label;
  Probe(std::vector<std::string>* l, std::string n) : log(l), label(std::move(n)) {}
  void Awake() override { log->push_back(label + ".Awake"); }
  void OnEnable() override { log->push_back(label + ".OnEnable"); }
  void Start() override { log->push_back(label + ".Start"); }
  void Update() override { log->push_back(label + ".Update"); }
  void LateUpdate() override { log->push_back(label + ".LateUpdate"); }
  void OnDisable() override { log->push_back(label + ".OnDisable"); }
  void OnDestroy() override { log->push_back(label + ".OnDestroy"); }
};

// The same, for a component that asks for no per-frame calls (a panel that only reacts to taps).
struct QuietProbe : Probe {
  using Probe::Probe;
  bool WantsUpdate() const override { return false; }
};
}  // namespace

TEST(World, LifecycleOrderAcrossFramesAndDestroy) {
  std::vector<std::string> log;  // outlives the world, which logs as it tears down
  World w;
  Object* o = w.Create("a");
  o->AddComponent<Probe>(&log, "a");
  EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  log.clear();
  w.Step(Time::kFrameTime);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
  log.clear();
  w.Destroy(o);
  EXPECT_FALSE(o->Alive());
  w.Step(Time::kFrameTime);
  // Destroyed at the end of the frame of the call: it was already marked, so it gets no updates.
  EXPECT_EQ(log,
            (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

// Start comes before the first frame a component lives in, whether or not it wants updates; one
// on an inactive object starts in the first frame after its activation, and only once.
TEST(World, EveryComponentStartsOnceWhetherOrNotItWantsUpdates) {
  std::vector<std::string> log;  // outlives the world, which logs as it tears down
  World w;
  w.Create("quiet")->AddComponent<QuietProbe>(&log, "quiet");
  Object* later = w.Create("later");
  later->SetActive(false);
  later->AddComponent<QuietProbe>(&log, "later");
  w.Create("busy")->AddComponent<Probe>(&log, "busy");
  log.clear();

  w.Step(Time::kFrameTime);
  EXPECT_EQ(log, (std::vector<std::string>{"quiet.Start", "busy.Start", "busy.Update",
                                           "busy.LateUpdate"}));
  log.clear();
  later->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"later.Awake", "later.OnEnable"}));
  log.clear();
  w.Step(Time::kFrameTime);
  w.Step(Time::kFrameTime);
  EXPECT_EQ(log, (std::vector<std::string>{"later.Start", "busy.Update", "busy.LateUpdate",
                                           "busy.Update", "busy.LateUpdate"}));
}

TEST(World, BuildScopeDefersAwakeUntilTheTreeExists) {
  std::vector<std::string> log;  // outlives the world, which logs as it tears down
  World w;
  Template tmpl = [&](World& world, Object* parent) {
    Object* root = world.Create("root", parent);
    root->AddComponent<Probe>(&log, "root");
    log.push_back("built-root");
    Object* child = world.Create("child", root);
    child->AddComponent<Probe>(&log, "child");
    return root;
  };
  w.Instantiate(tmpl);
  EXPECT_EQ(log, (std::vector<std::string>{"built-root", "root.Awake", "root.OnEnable",
                                           "child.Awake", "child.OnEnable"}));
}

TEST(World, HierarchyActivity) {
  std::vector<std::string> log;  // outlives the world, which logs as it tears down
  World w;
  Object* parent = w.Create("p");
  Object* child = w.Create("c", parent);
  child->AddComponent<Probe>(&log, "c");
  log.clear();
  struct Case {
    bool parentActive, childActive, expectInHierarchy;
  };
  for (Case k : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false},
                 Case{false, false, false}}) {
    parent->SetActive(k.parentActive);
    child->SetActive(k.childActive);
    EXPECT_EQ(child->ActiveInHierarchy(), k.expectInHierarchy);
  }
  // Back on: OnEnable once, then updates resume.
  parent->SetActive(true);
  child->SetActive(true);
  log.clear();
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST(World, InactiveObjectWakesOnFirstActivation) {
  std::vector<std::string> log;  // outlives the world, which logs as it tears down
  World w;
  Object* o = w.Create("o");
  o->SetActive(false);
  o->AddComponent<Probe>(&log, "o");
  EXPECT_TRUE(log.empty());
  o->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"o.Awake", "o.OnEnable"}));
}

TEST(World, TransformsComposeParentFirst) {
  World w;
  Object* parent = w.Create("p");
  parent->localPosition = {1, 2, 0};
  parent->localRotation = 90;
  parent->localScale = {2, 2, 1};
  Object* child = w.Create("c", parent);
  child->localPosition = {1, 0, 0};
  Vec3 p = child->Position();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 4, 1e-5);
  child->SetPosition({0, 0, 0});
  Vec3 back = child->Position();
  EXPECT_NEAR(back.x, 0, 1e-5);
  EXPECT_NEAR(back.y, 0, 1e-5);
  Object* other = w.Create("o");
  other->localPosition = {5, 5, 0};
  child->SetParent(other, true);
  EXPECT_NEAR(child->Position().x, 0, 1e-5);
  EXPECT_NEAR(child->LossyScale().x, 2, 1e-5);
}

TEST(World, SceneLoadKeepsPersistentObjectsAndTellsListeners) {
  std::vector<std::string> changes;
  int built = 0;
  World w;
  w.RegisterScene("A", [&](World& world) {
    ++built;
    world.Create("scene-a");
  });
  w.RegisterScene("B", [&](World& world) { world.Create("scene-b"); });
  w.AddSceneChangedListener(
      [&](const std::string& from, const std::string& to) { changes.push_back(from + ">" + to); });
  w.LoadSceneNow("A");
  Object* keep = w.Create("keep");
  keep->MarkDontDestroyOnLoad();
  w.LoadScene("B");
  EXPECT_EQ(w.ActiveScene(), "A");  // deferred
  w.Step(Time::kFrameTime);
  EXPECT_EQ(w.ActiveScene(), "B");
  EXPECT_EQ(w.Find("scene-a"), nullptr);
  EXPECT_NE(w.Find("scene-b"), nullptr);
  EXPECT_EQ(w.Find("keep"), keep);
  EXPECT_EQ(changes, (std::vector<std::string>{">A", "A>B"}));
}

TEST(World, InstantiateInsideASceneBuilderWakesItsCopyAtOnce) {
  std::vector<std::string> log;
  World w;
  w.RegisterScene("S", [&](World& world) {
    world.Create("own")->AddComponent<Probe>(&log, "own");
    world.Instantiate([&](World& ww, Object* parent) {
      Object* o = ww.Create("copy", parent);
      o->AddComponent<Probe>(&log, "copy");
      return o;
    });
    log.push_back("after-instantiate");
  });
  w.LoadSceneNow("S");
  EXPECT_EQ(log, (std::vector<std::string>{"copy.Awake", "copy.OnEnable", "after-instantiate",
                                           "own.Awake", "own.OnEnable"}));
}
