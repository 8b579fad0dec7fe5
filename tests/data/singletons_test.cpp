// The scene controllers' single-instance accessor: MonoSingleton finds, warns about
// duplicates, creates "(singleton) T" and refuses after quit.
#include <gtest/gtest.h>

#include "data/mono_singleton.h"
#include "data/type_name.h"
#include "platform/engine.h"
#include "platform/headless/test_engine.h"
#include "platform/log.h"

namespace {

class Probe_Manager : public MonoSingleton<Probe_Manager> {
 public:
  int awakeCount_ = 0;
  void Awake() override { ++awakeCount_; }
};

const char* kDuplicateLine =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
    "Reopening the scene might fix it.";

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MonoSingleton<Probe_Manager>::applicationIsQuitting = false;
    MonoSingleton<Probe_Manager>::_instance = nullptr;
  }
  eng::headless::TestEngine fixture_;
  eng::ScopedLogCapture log_;
};

TEST_F(SingletonTest, NoneInTheSceneCreatesANamedObjectOnce) {
  Probe_Manager* first = Probe_Manager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name, "(singleton) Probe_Manager");
  EXPECT_EQ(first->awakeCount_, 1);
  EXPECT_EQ(Probe_Manager::Instance(), first);
  EXPECT_EQ(fixture_.world().FindObjectsOfType<Probe_Manager>().size(), 1u);
  EXPECT_TRUE(log_.lines().empty());
}

TEST(TypeNameTest, GameClassesByTheirOwnNames) {
  EXPECT_EQ(TypeNameOf<Probe_Manager>(), "Probe_Manager");  // namespace left out
}

TEST_F(SingletonTest, OneInTheSceneIsFoundAndCached) {
  auto& placed = fixture_.world().CreateObject("Placed").AddComponent<Probe_Manager>();
  const size_t objects = fixture_.world().objectCount();
  EXPECT_EQ(Probe_Manager::Instance(), &placed);
  EXPECT_EQ(Probe_Manager::Instance(), &placed);
  EXPECT_EQ(fixture_.world().objectCount(), objects);
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SingletonTest, TwoInTheSceneLogAndReturnOneWithoutAThird) {
  auto& a = fixture_.world().CreateObject("A").AddComponent<Probe_Manager>();
  auto& b = fixture_.world().CreateObject("B").AddComponent<Probe_Manager>();
  Probe_Manager* found = Probe_Manager::Instance();
  EXPECT_TRUE(found == &a || found == &b);
  EXPECT_EQ(log_.Count(kDuplicateLine), 1u);
  EXPECT_EQ(fixture_.world().FindObjectsOfType<Probe_Manager>().size(), 2u);
}

TEST_F(SingletonTest, DestroyedInstanceIsFoundOrMadeAgain) {
  Probe_Manager* first = Probe_Manager::Instance();
  eng::Destroy(&first->gameObject());
  fixture_.Step();
  Probe_Manager* second = Probe_Manager::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(fixture_.world().FindObjectsOfType<Probe_Manager>().size(), 1u);
}

TEST_F(SingletonTest, AfterQuitEveryReadIsNullWithTheWarning) {
  Probe_Manager::Instance();
  fixture_.engine().ApplicationQuit();
  EXPECT_EQ(Probe_Manager::Instance(), nullptr);
  EXPECT_EQ(Probe_Manager::Instance(), nullptr);
  EXPECT_EQ(log_.Count("[Singleton] Instance 'Probe_Manager' already destroyed on application "
                       "quit. Won't create again - returning null."),
            2u);
  EXPECT_EQ(fixture_.world().FindObjectsOfType<Probe_Manager>().size(), 1u);
}

}  // namespace
