// The engine's services: one per type, made on first use or put in, part of the frame and
// of the application's events, destroyed after the scene objects and the newest first, and
// fresh with every engine.
#include "platform/service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/headless/test_engine.h"
#include "platform/scene.h"

namespace {

// A global because GetService makes services without arguments, so they cannot be handed a list.
// While it is null, notes are dropped.
std::vector<std::string>* journal = nullptr;
void Note(std::string line) {
  if (journal) journal->push_back(std::move(line));
}

struct Clock : eng::Service {
  int made = ++count;
  static inline int count = 0;
  ~Clock() override { Note("clock gone"); }
  void Update() override { Note("clock update"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "clock paused" : "clock back"); }
  void OnApplicationQuit() override { Note("clock quit"); }
};

// Asks for the clock while it is made, so it is the newer of the two.
struct Board : eng::Service {
  // The clock is finished before the board counts as made. The clock is therefore updated first
  // and destroyed last.
  Board() : clock(eng::GetService<Clock>()) {}
  ~Board() override {
    // Ends in 1 if the clock can still be found while the board is being destroyed, and in 0 if it
    // is already gone.
    Note("board gone, clock " + std::to_string(eng::FindService<Clock>() != nullptr));
  }
  void Update() override { Note("board update"); }
  Clock& clock;
};

// Has no Service base, which shows that any default-made type can be a service; it just takes no
// part in frames or events.
struct Plain {
  int value = 0;
};

struct Watcher : eng::Component {
  void OnDestroy() override { Note("object gone"); }
  void Update() override { Note("component update"); }
};

class ServiceTest : public ::testing::Test {
 protected:
  // Every engine here is local to a test body, so it is gone before the destructor below clears
  // the pointer and the list is freed.
  ServiceTest() { journal = &lines; }
  ~ServiceTest() override { journal = nullptr; }
  std::vector<std::string> lines;
};

TEST_F(ServiceTest, OnePerTypeMadeOnFirstUse) {
  eng::headless::TestEngine test;
  // Find only looks and never makes the service, so it gives null until the first Get.
  EXPECT_EQ(eng::FindService<Plain>(), nullptr);
  eng::GetService<Plain>().value = 7;
  EXPECT_EQ(eng::GetService<Plain>().value, 7);
  EXPECT_EQ(eng::FindService<Plain>(), &eng::GetService<Plain>());
}

TEST_F(ServiceTest, AFreshEngineHasFreshServices) {
  {
    eng::headless::TestEngine first;
    eng::GetService<Plain>().value = 7;
  }
  eng::headless::TestEngine second;
  EXPECT_EQ(eng::GetService<Plain>().value, 0);
}

TEST_F(ServiceTest, PutReplacesAndTheReplacedOneIsDestroyed) {
  eng::headless::TestEngine test;
  auto first = std::make_shared<Clock>();
  // Watches without owning. After the move below, the engine's services hold the only owning
  // pointer, so a replacement must destroy the first clock.
  std::weak_ptr<Clock> watch = first;
  test.engine().services().Put<Clock>(std::move(first));
  test.engine().services().Put<Clock>(std::make_shared<Clock>());
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(lines, std::vector<std::string>{"clock gone"});
  test.engine().services().Remove<Clock>();
  EXPECT_EQ(eng::FindService<Clock>(), nullptr);
}

TEST_F(ServiceTest, FrameAndApplicationEventsInTheOrderOfMaking) {
  eng::headless::TestEngine test;
  eng::CreateObject("Watcher").AddComponent<Watcher>();
  eng::GetService<Board>();  // makes the clock first
  test.Step();
  test.engine().ApplicationPause(true);
  test.engine().ApplicationQuit();
  // Services update after the components and in the order of making. The board adds nothing for
  // pause and quit because it overrides only Update.
  EXPECT_EQ(lines, (std::vector<std::string>{"component update", "clock update", "board update",
                                             "clock paused", "clock quit"}));
}

TEST_F(ServiceTest, ShutdownDestroysObjectsThenServicesNewestFirst) {
  eng::headless::TestEngine test;
  eng::CreateObject("Watcher").AddComponent<Watcher>();
  eng::GetService<Board>();
  lines.clear();
  // Called directly, so that the lines can be checked while the test still runs and not only once
  // the engine leaves scope.
  test.engine().Shutdown();
  EXPECT_EQ(lines, (std::vector<std::string>{"object gone", "board gone, clock 1", "clock gone"}));
}

TEST_F(ServiceTest, ALifetimeHandleReadsNullOnceItsOwnerIsGone) {
  struct Owner {
    // Tied to its owner by the pointer it is given. As a member it ends with the owner, and that
    // is when the handles start to read null.
    eng::Lifetime<Owner> lifetime{this};
  };
  auto owner = std::make_unique<Owner>();
  eng::Lifetime<Owner>::Handle handle = owner->lifetime.handle();
  EXPECT_EQ(handle.get(), owner.get());
  owner.reset();
  EXPECT_EQ(handle.get(), nullptr);
}

}  // namespace
