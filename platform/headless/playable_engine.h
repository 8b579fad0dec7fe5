// A headless engine a test can play on as a player would: fresh services (fixed clock and
// seed, temporary preferences, recorded audio), the recorded draw list, and pointer taps.
// Test fixtures of the scenes inherit it beside ::testing::Test.
#pragma once

#include "platform/headless/headless_services.h"
#include "platform/headless/pointer_injector.h"
#include "platform/headless/recording_renderer.h"
#include "platform/headless/test_engine.h"
#include "platform/input.h"

namespace eng::headless {

struct PlayableEngine {
  TestEngine test;
  HeadlessServices& services = test.Attach<HeadlessServices>(test.engine());
  RecordingRenderer& renderer = AttachRecordingRenderer(test);
  Input& input = AttachInput(test);
  PointerInjector pointer{test, input};
};

}  // namespace eng::headless
