// The scene tree on the headless engine: lifecycle order recorded by a probe component,
// deferred destruction with children, changes during Update, activity of children, Ref
// handles, scene loads with survivors, transforms and the frame order.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/headless/test_engine.h"
#include "platform/log.h"

namespace {

using eng::Component;
using eng::Ref;
using eng::SceneObject;
using eng::Vec3;
using eng::headless::TestEngine;

using Calls = std::vector<std::string>;

// Records every lifecycle call as "<label>.<call>".
class Probe : public Component {
 public:
  // The list is borrowed, not owned. Since OnDestroy writes to it as well, it has to outlive the
  // engine that holds the probe.
  Probe(Calls* calls, std::string label) : calls_(calls), label_(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  // The call is noted before the hook runs, so a hook that throws still leaves its "Update" in the
  // list.
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

  // Empty unless a test sets it after AddComponent, so a plain probe only records.
  std::function<void()> onUpdate;
  // Off by default, which keeps a LateUpdate entry after each Update out of the expected lists.
  // Only the test of the frame order turns it on.
  bool recordLate = false;
  // Starts at -1 so that a copy never made differs both from the default value 0 and from the 7 a
  // template sets.
  int valueSeenInAwake = -1;
  int value = 0;

 private:
  // The std::string makes this a comparison of characters; comparing the two pointers would not
  // reliably match equal literals.
  void Note(const char* call) {
    if (!recordLate && std::string(call) == "LateUpdate") return;
    calls_->push_back(label_ + "." + call);
  }
  Calls* calls_;
  std::string label_;
};

// Copies value during Awake, which shows whether a field assigned after AddComponent was already
// set when Awake ran. It also serves as a derived type that a plain Probe must not cast to.
class ScopedProbeAwake : public Probe {
 public:
  using Probe::Probe;
  void Awake() override {
    Probe::Awake();
    valueSeenInAwake = value;
  }
};

// Members are destroyed in reverse order, so the engine goes before the call list. Every test gets
// a new fixture and with it an empty world.
class SceneTest : public ::testing::Test {
 protected:
  Calls calls;  // outlives the engine, whose shut-down still calls the probes
  TestEngine test;
  // Bound to the engine's world, so it has to be declared after test.
  eng::World& world = test.world();

  Probe& AddProbe(SceneObject& object, const std::string& label) {
    return object.AddComponent<Probe>(&calls, label);
  }
  // Hands over the calls so far and leaves the list empty, so each expectation covers only what
  // happened since the last Take.
  Calls Take() { return std::exchange(calls, {}); }
};

TEST_F(SceneTest, LifecycleRunsInOrderOnAnActiveObject) {
  SceneObject& object = world.CreateObject("probe");
  AddProbe(object, "p");
  // Awake and OnEnable run inside AddComponent on an active object, before any frame. Start waits
  // for the next frame and comes just ahead of the first Update.
  EXPECT_EQ(Take(), (Calls{"p.Awake", "p.OnEnable"}));

  test.Step();
  EXPECT_EQ(Take(), (Calls{"p.Start", "p.Update"}));
  test.Step();
  EXPECT_EQ(Take(), (Calls{"p.Update"}));

  object.SetActive(false);
  // This frame passes while the object is inactive and adds no Update. The single Update in the
  // list below comes from the step after reactivation.
  test.Step();
  object.SetActive(true);
  test.Step();
  EXPECT_EQ(Take(), (Calls{"p.OnDisable", "p.OnEnable", "p.Update"})) << "no second Awake or Start";

  test.engine().ApplicationPause(true);
  test.engine().ApplicationPause(true);  // repeated state is not sent twice
  test.engine().ApplicationPause(false);
  test.engine().ApplicationQuit();
  EXPECT_EQ(Take(), (Calls{"p.Pause", "p.Resume", "p.Quit"}));

  world.Destroy(&object);
  EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
  test.Step();
  EXPECT_EQ(Take(), (Calls{"p.OnDisable", "p.OnDestroy"})) << "no Update once marked";
}

// Two separate gates: Awake waits until the object is active, while Start also waits until the
// component is enabled.
TEST_F(SceneTest, WakingWaitsForActivationAndStartForEnabling) {
  SceneObject& hidden = world.CreateObject("hidden");
  hidden.SetActive(false);
  AddProbe(hidden, "h");
  SceneObject& shown = world.CreateObject("shown");
  Probe& off = AddProbe(shown, "off");
  // AddComponent has already woken and enabled this probe, so disabling it records OnDisable. Its
  // Start has not run yet, and the two frames below must not run it.
  off.SetEnabled(false);
  test.Step(2);
  EXPECT_EQ(Take(), (Calls{"off.Awake", "off.OnEnable", "off.OnDisable"}));

  hidden.SetActive(true);
  off.SetEnabled(true);
  // Both take effect at once, without a frame. The hidden probe gets its first Awake here, while
  // the other has had its own and only gets OnEnable.
  EXPECT_EQ(Take(), (Calls{"h.Awake", "h.OnEnable", "off.OnEnable"}));
  test.Step();
  // All waiting Starts run before the first Update, so the order is Start, Start, Update, Update
  // and not a pair for each object.
  EXPECT_EQ(Take(), (Calls{"h.Start", "off.Start", "h.Update", "off.Update"}));
}

TEST_F(SceneTest, TemplatesFillFieldsBeforeAwake) {
  // A template builds a tree under the given parent and returns its root. Instantiate holds back
  // waking while it runs, then wakes the tree from the root down.
  eng::Template tmpl = [&](eng::Transform* parent) -> SceneObject& {
    SceneObject& root = world.CreateObject("root", parent);
    auto& probe = root.AddComponent<ScopedProbeAwake>(&calls, "root");
    // Outside a template this line would be too late: AddComponent would already have run Awake,
    // which would have seen 0.
    probe.value = 7;
    SceneObject& child = world.CreateObject("child", &root.transform());
    AddProbe(child, "child");
    // Marks the end of building. Its place at the front of the list proves that no Awake ran while
    // the template was still filling in fields.
    calls.push_back("built");
    return root;
  };
  SceneObject& made = world.Instantiate(tmpl);
  EXPECT_EQ(Take(),
            (Calls{"built", "root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
  EXPECT_EQ(made.GetComponent<ScopedProbeAwake>()->valueSeenInAwake, 7);

  eng::ScopedLogCapture log;
  SceneObject& fallback = world.Instantiate(eng::Template{});
  EXPECT_EQ(fallback.name, "Missing template");
  EXPECT_TRUE(log.Contains("empty template"));
}

TEST_F(SceneTest, DestroyTakesChildrenAtTheEndOfTheFrameChildrenFirst) {
  SceneObject& parent = world.CreateObject("parent");
  SceneObject& first = world.CreateObject("first", &parent.transform());
  SceneObject& grandchild = world.CreateObject("grandchild", &first.transform());
  SceneObject& second = world.CreateObject("second", &parent.transform());
  AddProbe(parent, "parent");
  AddProbe(first, "first");
  AddProbe(grandchild, "grandchild");
  AddProbe(second, "second");
  // Never marked, so it must be the only object and the only root left after the flush.
  SceneObject& bystander = world.CreateObject("bystander");
  test.Step();
  // Drops the Awake, OnEnable, Start and Update calls of the setup, leaving only destruction to
  // compare.
  Take();

  // Taken while the objects live. After the flush the plain references above dangle, and only
  // these handles may still be asked.
  Ref<SceneObject> parentRef = parent, grandchildRef = grandchild;
  Ref<Probe> probeRef = *second.GetComponent<Probe>();
  world.Destroy(&first);  // then its parent too: each object still goes once
  world.Destroy(&parent);
  world.Destroy(&parent);
  EXPECT_TRUE(parentRef) << "still there until the flush";
  EXPECT_TRUE(parent.destroyPending());
  EXPECT_EQ(world.Find("parent"), nullptr) << "searches skip what is marked";

  test.Step();
  // Children go before their parent and siblings in their order: grandchild, first, second,
  // parent. Each probe gets OnDisable and OnDestroy together before the next one starts, and none
  // gets an Update in this frame.
  EXPECT_EQ(Take(), (Calls{"grandchild.OnDisable", "grandchild.OnDestroy", "first.OnDisable",
                           "first.OnDestroy", "second.OnDisable", "second.OnDestroy",
                           "parent.OnDisable", "parent.OnDestroy"}));
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(grandchildRef);
  // Only the object was destroyed by name, yet a handle to its component goes stale with it.
  EXPECT_FALSE(probeRef);
  EXPECT_TRUE(parentRef == nullptr);
  EXPECT_EQ(world.objectCount(), 1u);
  EXPECT_EQ(world.roots(), (std::vector<SceneObject*>{&bystander}));
}

// A parent that makes a child while being destroyed takes the new child along too.
class ParentThatSpawns : public Component {
 public:
  Ref<SceneObject> spawned;
  // Runs during the flush at the end of the frame, so the child is hung under an object that is
  // already on its way out.
  void OnDisable() override { spawned = world().CreateObject("late child", &transform()); }
};

TEST_F(SceneTest, ChildrenMadeDuringDestructionGoWithTheParent) {
  SceneObject& parent = world.CreateObject("parent");
  auto& spawner = parent.AddComponent<ParentThatSpawns>();
  Ref<ParentThatSpawns> spawnerRef = spawner;
  world.Destroy(&parent);
  test.Step();
  EXPECT_FALSE(spawnerRef);
  // A late child left behind would show up here as a remaining object, or below as a root without
  // its parent.
  EXPECT_EQ(world.objectCount(), 0u);
  EXPECT_TRUE(world.roots().empty());
}

TEST_F(SceneTest, DestroyingAComponentLeavesItsObject) {
  SceneObject& object = world.CreateObject("object");
  Probe& a = AddProbe(object, "a");
  AddProbe(object, "b");
  test.Step();
  Take();
  world.Destroy(&a);
  EXPECT_EQ(object.GetComponents<Probe>().size(), 1u) << "a marked component is not found";
  test.Step();
  // The frame still updates b, skips the marked a, and only then disables and destroys a in the
  // flush.
  EXPECT_EQ(Take(), (Calls{"b.Update", "a.OnDisable", "a.OnDestroy"}));
  // GetComponents already skipped the marked component before the step; this list confirms that it
  // has really been removed.
  EXPECT_EQ(object.components().size(), 1u);
  test.Step();
  EXPECT_EQ(Take(), (Calls{"b.Update"}));
}

TEST_F(SceneTest, ChangesDuringUpdateAreSafe) {
  SceneObject& spawner = world.CreateObject("spawner");
  // Made after the spawner on purpose. Updates follow the order of making, so the spawner can mark
  // the victim before the victim's turn comes.
  SceneObject& victim = world.CreateObject("victim");
  Probe& spawnerProbe = AddProbe(spawner, "spawner");
  AddProbe(victim, "victim");
  test.Step();
  Take();

  int spawned = 0;
  // Acts on the first frame only: the counter is 0 then and 1 or more later. The locals are
  // captured by reference, so the hook may run only while this test body does.
  spawnerProbe.onUpdate = [&] {
    if (spawned++ > 0) return;
    world.Destroy(&victim);
    // Marking twice must still give a single OnDisable and OnDestroy, as the list below shows.
    world.Destroy(&victim);
    SceneObject& fresh = world.CreateObject("fresh");
    AddProbe(fresh, "fresh");
  };
  test.Step();
  // The fresh probe wakes at once, in the middle of the update pass, but gets neither Start nor
  // Update in the frame that made it.
  EXPECT_EQ(Take(), (Calls{"spawner.Update", "fresh.Awake", "fresh.OnEnable", "victim.OnDisable",
                           "victim.OnDestroy"}))
      << "the victim, later in the list, gets no Update once marked";
  test.Step();
  // The fresh Start comes even before the spawner's Update, because waiting Starts run ahead of
  // the whole update pass.
  EXPECT_EQ(Take(), (Calls{"fresh.Start", "spawner.Update", "fresh.Update"}));
}

TEST_F(SceneTest, InactiveParentHidesItsChildren) {
  SceneObject& parent = world.CreateObject("parent");
  SceneObject& child = world.CreateObject("child", &parent.transform());
  AddProbe(child, "child");
  test.Step();
  Take();

  parent.SetActive(false);
  // The parent's switch leaves the child's own flag alone. Only the combined state, which takes
  // the ancestors into account, turns false.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_FALSE(child.GetComponent<Probe>()->isActiveAndEnabled());
  test.Step();
  EXPECT_EQ(Take(), (Calls{"child.OnDisable"}));
  // Searches pass over inactive objects unless the extra argument is true, both below one object
  // and across the world.
  EXPECT_EQ(parent.GetComponentInChildren<Probe>(), nullptr);
  EXPECT_NE(parent.GetComponentInChildren<Probe>(true), nullptr);
  EXPECT_EQ(world.FindObjectOfType<Probe>(), nullptr);
  EXPECT_NE(world.FindObjectOfType<Probe>(true), nullptr);

  // Moving the child out from under the inactive parent wakes it.
  child.transform().SetParent(nullptr);
  EXPECT_TRUE(child.activeInHierarchy());
  test.Step();
  // Only OnEnable is repeated. Awake and Start ran in the first frame and are not run again by the
  // move.
  EXPECT_EQ(Take(), (Calls{"child.OnEnable", "child.Update"}));
}

TEST_F(SceneTest, RefsDetectStaleHandlesAndCastSafely) {
  SceneObject& first = world.CreateObject("first");
  Probe& probe = AddProbe(first, "p");
  Ref<Component> asComponent = probe;
  // A cast to the real type leads back to the same component. A cast to a type it does not have
  // gives an empty Ref instead of a wrong pointer.
  EXPECT_EQ(asComponent.As<Probe>().get(), &probe);
  EXPECT_FALSE(asComponent.As<ScopedProbeAwake>());
  Ref<SceneObject> stale = first;
  // Kept as a value, so it can still be compared once the object it named is gone.
  eng::Handle old = stale.handle();
  world.Destroy(&first);
  test.Step();

  // New objects reuse the freed slots with a new generation.
  SceneObject& second = world.CreateObject("second");
  // Gives the freed component slot a new owner as well, so the stale component handle is tested
  // against reuse and not just against an empty slot.
  AddProbe(second, "q");
  EXPECT_FALSE(stale);
  EXPECT_FALSE(asComponent);
  EXPECT_TRUE(Ref<SceneObject>(second));
  // The generation is part of the comparison, so the two handles differ even when they name the
  // same slot.
  EXPECT_NE(Ref<SceneObject>(second).handle(), old);
  EXPECT_FALSE(Ref<SceneObject>(nullptr));
}

TEST_F(SceneTest, BoundCallbacksReachTheirObjectOnlyWhileItLives) {
  struct Counter : Component {
    int presses = 0;
    int total = 0;
    void Press() { ++presses; }
    void Add(int n) { total += n; }
  };
  SceneObject& object = world.CreateObject("counter");
  Counter& counter = object.AddComponent<Counter>();
  // Bind accepts a plain pointer or a Ref, and both forms must notice that the component is gone.
  // The counts are read before the destruction, since counter dangles afterwards.
  std::function<void()> press = eng::Bind(&counter, &Counter::Press);
  std::function<void(int)> add = eng::Bind(Ref<Counter>(counter), &Counter::Add);
  press();
  add(5);
  EXPECT_EQ(counter.presses, 1);
  EXPECT_EQ(counter.total, 5);
  world.Destroy(&object);
  test.Step();
  press();  // nothing to call: no crash
  add(1);
}

TEST_F(SceneTest, SceneLoadKeepsSurvivorsAndFindsByType) {
  // Filled in when the Intro scene is built. The plain pointer stays usable after the second load
  // only because that object survives it.
  SceneObject* keeper = nullptr;
  // Registering only stores the builder. It runs in the frame after LoadScene, which is why there
  // are no roots right after that call.
  world.RegisterScene("Intro", [&] {
    keeper = &world.CreateObject("keeper");
    AddProbe(*keeper, "keeper");
    world.DontDestroyOnLoad(*keeper);
    SceneObject& child = world.CreateObject("keeper child", &keeper->transform());
    eng::ScopedLogCapture log;
    // Only roots can be kept, so this call is refused with a log line. The child survives all the
    // same, because it belongs to a kept parent.
    world.DontDestroyOnLoad(child);
    EXPECT_TRUE(log.Contains("not a root object"));
    AddProbe(world.CreateObject("intro only"), "intro");
  });
  world.RegisterScene("0_Lobby", [&] { AddProbe(world.CreateObject("lobby"), "lobby"); });

  EXPECT_TRUE(world.LoadScene("Intro"));
  EXPECT_EQ(world.roots().size(), 0u) << "a load completes on the next frame";
  test.Step();
  EXPECT_EQ(world.activeScene(), "Intro");
  // Two probes, the keeper's and the intro's; the keeper's child has none.
  EXPECT_EQ(world.FindObjectsOfType<Probe>().size(), 2u);
  Take();

  {
    eng::ScopedLogCapture log;
    // An unknown name is refused at once with false and a log line, and the Intro scene stays
    // active.
    EXPECT_FALSE(world.LoadScene("Nowhere"));
    EXPECT_TRUE(log.Contains("no scene named 'Nowhere'"));
  }
  EXPECT_TRUE(world.LoadScene("0_Lobby"));
  EXPECT_TRUE(test.engine().IsAnimating()) << "a pending load keeps frames coming";
  test.Step();
  EXPECT_EQ(world.activeScene(), "0_Lobby");
  // Expects the keeper first and the new lobby second. The check is fatal because the next line
  // reads the first element.
  ASSERT_EQ(world.roots().size(), 2u);
  EXPECT_EQ(world.roots()[0], keeper);
  EXPECT_NE(keeper->transform().Find("keeper child"), nullptr);
  EXPECT_EQ(world.Find("intro only"), nullptr);
  EXPECT_NE(world.Find("lobby"), nullptr);
  std::vector<Probe*> probes = world.FindObjectsOfType<Probe>();
  EXPECT_EQ(probes.size(), 2u);
  EXPECT_EQ(eng::FindObjectOfType<Probe>(), keeper->GetComponent<Probe>());
  Calls seen = Take();
  // The old scene is taken down before anything else is recorded: before the lobby wakes, and
  // before the surviving keeper gets its Update of this frame.
  EXPECT_EQ(seen.front(), "intro.OnDisable");
}

TEST_F(SceneTest, FrameRunsItsPhasesInOrder) {
  // Another name for the fixture's list, so that hooks, probe, routine and tween all write into
  // one sequence.
  Calls& order = calls;
  test.engine().SetInputDispatch([&] { order.push_back("input"); });
  test.engine().SetDrawHook([&] { order.push_back("draw"); });
  SceneObject& object = world.CreateObject("object");
  Probe& probe = object.AddComponent<Probe>(&order, "p");
  probe.recordLate = true;
  // The list is passed as a parameter because a coroutine keeps its own copy of its parameters. A
  // capture would live in the lambda, a temporary that is gone once this statement ends.
  probe.StartRoutine([](Calls* out) -> eng::Routine {
    for (;;) {
      co_await eng::NextFrame();
      out->push_back("routine");
    }
  }(&order));
  // A delay of 0 does not mean at once: the action waits for the tween step of the next frame.
  test.engine().tweens().DelayedCall(0, [&] { order.push_back("tween"); });
  // Removes the Awake and OnEnable that AddComponent recorded, so the list starts with the frame.
  order.clear();
  test.Step();
  // Routines and tweens run between Update and LateUpdate, so LateUpdate sees what they changed,
  // and drawing comes last.
  EXPECT_EQ(order,
            (Calls{"input", "p.Start", "p.Update", "routine", "tween", "p.LateUpdate", "draw"}));
}

TEST_F(SceneTest, ThrowingGameCodeLosesOnlyThatCall) {
  eng::ScopedLogCapture log;
  SceneObject& object = world.CreateObject("thrower");
  Probe& thrower = AddProbe(object, "thrower");
  // The failure is logged in both frames, which shows that a probe that throws stays enabled and
  // is called again.
  thrower.onUpdate = [] { throw std::runtime_error("bad cell"); };
  AddProbe(world.CreateObject("other"), "other");
  test.engine().tweens().DelayedCall(0, [] { throw std::runtime_error("bad action"); });
  test.Step(2);
  EXPECT_EQ(log.Count("Update on 'thrower' failed: bad cell"), 2u);
  EXPECT_TRUE(log.Contains("bad action"));
  // The other probe comes after the thrower in the list, so two Updates prove that the exception
  // did not cut the pass short.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "other.Update"), 2);

  // The return type has to be written out: the body has no return statement, and the lambda would
  // otherwise return void.
  SceneObject& fallback = world.Instantiate(
      [](eng::Transform*) -> SceneObject& { throw std::runtime_error("bad template"); });
  EXPECT_EQ(fallback.name, "Broken template");
  EXPECT_TRUE(log.Contains("bad template"));
  Take();
  // If the failed template had left waking held back, this probe would record nothing here.
  AddProbe(world.CreateObject("after"), "after");
  EXPECT_EQ(Take(), (Calls{"after.Awake", "after.OnEnable"})) << "building mode was left";
}

// One parent placement with a child under it. Scale applies first, then the turn in degrees, then
// the move: in the "scaled" row x = 5 + 2 * 1 = 7 and y = 0 + 3 * 1 = 3.
struct TransformCase {
  const char* name;
  Vec3 parentPosition, parentAngles, parentScale;
  Vec3 childLocal;
  Vec3 expectedWorld;
};

TEST_F(SceneTest, TransformsPlaceChildrenInTheWorld) {
  // Turns about x and y only shorten or mirror the flat picture. In the tilted row y becomes 2 *
  // cos 60 = 1 while z stays 0, where a full rotation in space would give z about 1.73.
  const TransformCase cases[] = {
      {"translated", {10, 20, 1}, {}, {1, 1, 1}, {1, 2, 3}, {11, 22, 4}},
      {"quarter turn", {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
      {"scaled", {5, 0, 0}, {}, {2, 3, 1}, {1, 1, 0}, {7, 3, 0}},
      {"mirrored by a half turn about y", {0, 0, 0}, {0, 180, 0}, {1, 1, 1}, {4, 2, 0}, {-4, 2, 0}},
      {"tilted 60 degrees about x", {0, 0, 0}, {60, 0, 0}, {1, 1, 1}, {4, 2, 0}, {4, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& parent = world.CreateObject("parent");
    parent.transform().localPosition = c.parentPosition;
    parent.transform().localEulerAngles = c.parentAngles;
    parent.transform().localScale = c.parentScale;
    SceneObject& child = world.CreateObject("child", &parent.transform());
    child.transform().localPosition = c.childLocal;
    Vec3 w = child.transform().position();
    EXPECT_NEAR(w.x, c.expectedWorld.x, 1e-4);
    EXPECT_NEAR(w.y, c.expectedWorld.y, 1e-4);
    EXPECT_NEAR(w.z, c.expectedWorld.z, 1e-4);
    // The way back undoes the steps in reverse. In the "scaled" row (7, 3) gives (7 - 5) / 2 = 1
    // and 3 / 3 = 1.
    Vec3 back = parent.transform().InverseTransformPoint(w);
    EXPECT_NEAR(back.x, c.childLocal.x, 1e-4);
    EXPECT_NEAR(back.y, c.childLocal.y, 1e-4);
    // The target is a place in the world, so the local position has to be worked out through the
    // parent. Under the "scaled" parent, x = 3 becomes (3 - 5) / 2 = -1.
    child.transform().SetPosition({3, -2, 0});
    EXPECT_NEAR(child.transform().position().x, 3, 1e-4);
    EXPECT_NEAR(child.transform().position().y, -2, 1e-4);
    // Only marks the pair. All the cases are destroyed together by the single step after the loop.
    world.Destroy(&parent);
  }
  test.Step();
}

TEST_F(SceneTest, ReparentingKeepsOrDropsTheWorldPlace) {
  SceneObject& a = world.CreateObject("a");
  a.transform().localPosition = {100, 0, 0};
  a.transform().localEulerAngles = {0, 0, 30};
  a.transform().localScale = {2, 2, 1};
  SceneObject& moved = world.CreateObject("moved");
  moved.transform().localPosition = {10, 10, 0};

  // With true the world place is kept and the local values change: under a parent turned by 30 and
  // scaled by 2, the local angle must become -30 and the local scale 0.5.
  moved.transform().SetParent(&a.transform(), true);
  EXPECT_NEAR(moved.transform().position().x, 10, 1e-3);
  EXPECT_NEAR(moved.transform().position().y, 10, 1e-3);
  EXPECT_NEAR(moved.transform().eulerAngles().z, 0, 1e-4);
  EXPECT_NEAR(moved.transform().lossyScale().x, 1, 1e-5);

  SceneObject& kept = world.CreateObject("kept");
  kept.transform().localPosition = {1, 0, 0};
  // With false the local values are kept and the world place changes, to about (101.7, 1) under
  // this parent.
  kept.transform().SetParent(&a.transform(), false);
  EXPECT_EQ(kept.transform().localPosition, (Vec3{1, 0, 0}));
  // A new child is added at the end, so kept gets index 1 behind moved until it is sent to the
  // front.
  EXPECT_EQ(a.transform().GetChild(1), &kept.transform());
  kept.transform().SetAsFirstSibling();
  EXPECT_EQ(kept.transform().GetSiblingIndex(), 0);
  EXPECT_EQ(moved.transform().GetSiblingIndex(), 1);

  eng::ScopedLogCapture log;
  // kept is already a child of a, so this would close a loop. The call is refused with a log line
  // and a stays a root.
  a.transform().SetParent(&kept.transform());
  EXPECT_TRUE(log.Contains("cannot go under itself"));
  EXPECT_EQ(a.transform().parent(), nullptr);
}

// A backend piece that notes when it goes. (A constructor of its own: clang 14 cannot make an
// aggregate from parentheses, as Attach does.)
struct Piece {
  explicit Piece(Calls* notes) : calls(notes) {}
  ~Piece() { calls->push_back("piece freed"); }
  Calls* calls;
};

TEST(TestEngineFixture, PiecesOutliveTheSceneObjects) {
  // Declared outside the inner block, because the engine's destruction at the end of that block
  // still writes to it.
  Calls calls;
  {
    TestEngine test;
    test.Attach<Piece>(&calls);
    test.world().CreateObject("object").AddComponent<Probe>(&calls, "p");
    calls.clear();
  }
  // Attached pieces are freed after the scene objects, so a component can still count on them in
  // its OnDestroy.
  EXPECT_EQ(calls, (Calls{"p.OnDisable", "p.OnDestroy", "piece freed"}));
  EXPECT_EQ(eng::CurrentEngine(), nullptr) << "the fixture's engine is gone with it";
}

TEST(Layers, SetLayerRecursivelyMovesTheWholeTreeOnly) {
  TestEngine test;
  eng::SceneObject& root = test.world().CreateObject("Board");
  eng::SceneObject& cell = test.world().CreateObject("Cell", &root.transform());
  eng::SceneObject& piece = test.world().CreateObject("Piece", &cell.transform());
  eng::SceneObject& other = test.world().CreateObject("Cell 2", &root.transform());
  piece.SetActive(false);  // inactive objects move too
  eng::SceneObject& outside = test.world().CreateObject("Tray");

  // Starts in the middle of the tree: the cell and the piece below it change, while the parent
  // above and the sibling beside it keep their layer.
  eng::SetLayerRecursively(cell.transform(), eng::kLayerUI);
  EXPECT_EQ(root.layer, eng::kLayerDefault);
  EXPECT_EQ(cell.layer, eng::kLayerUI);
  EXPECT_EQ(piece.layer, eng::kLayerUI);
  EXPECT_EQ(other.layer, eng::kLayerDefault);

  // Starting at the root also overwrites the UI layer that two of the objects got before.
  eng::SetLayerRecursively(root.transform(), 8);
  for (eng::SceneObject* object : {&root, &cell, &piece, &other}) {
    EXPECT_EQ(object->layer, 8) << object->name;
  }
  EXPECT_EQ(outside.layer, eng::kLayerDefault);
}

TEST(Layers, SortingLayersTakeTheirPlacesAroundTheEnginesOwn) {
  using Order = std::vector<std::string_view>;
  struct Case {
    const char* what;
    Order order;
    bool declared;
  };
  const Case cases[] = {
      {"the engine's own only", {"Default", "UI"}, true},
      {"layers below, between and above", {"Sky", "Default", "Board", "Pieces", "UI", "Tip"}, true},
      {"no Default", {"Sky", "UI"}, false},
      {"no UI", {"Default", "Board"}, false},
      {"UI before Default", {"UI", "Default"}, false},
      {"a name twice", {"Default", "Board", "Board", "UI"}, false},
  };
  for (const Case& c : cases) {
    eng::SortingLayers layers;
    // A known order to start from. None of the cases names "Old", so finding it afterwards tells
    // whether the new order was refused.
    layers.Declare(Order{"Default", "Old", "UI"});
    // Opened after the first Declare, so that only the lines of the tested call are counted: one
    // for a refusal, none otherwise.
    eng::ScopedLogCapture log;
    EXPECT_EQ(layers.Declare(c.order), c.declared) << c.what;
    EXPECT_EQ(log.lines().size(), c.declared ? 0u : 1u) << c.what;
    // The engine's own keep their places whatever the game declares.
    EXPECT_EQ(layers.PlaceOf("Default"), eng::kDefaultSortingPlace) << c.what;
    EXPECT_EQ(layers.PlaceOf("UI"), eng::kUiSortingPlace) << c.what;
    // A refused order leaves the one before it.
    EXPECT_EQ(layers.PlaceOf("Old").has_value(), !c.declared) << c.what;
    if (!c.declared) continue;
    // Places must rise strictly in the declared order, so each one is compared with the one
    // before, starting from the lowest int.
    int last = INT_MIN;
    for (std::string_view name : c.order) {
      ASSERT_TRUE(layers.PlaceOf(name)) << c.what << " " << name;
      EXPECT_GT(*layers.PlaceOf(name), last) << c.what << " " << name;
      last = *layers.PlaceOf(name);
    }
  }
  // A name that was never declared has no place at all, rather than a default one.
  EXPECT_EQ(eng::SortingLayers().PlaceOf("Board"), std::nullopt);
}

}  // namespace
