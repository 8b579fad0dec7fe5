// Per-frame cost of a busy interface (a lobby-sized canvas of panels, buttons with icons
// and labels, and shrink-to-fit texts): gathering its draw commands, hit testing a press,
// and laying out a text whose string changes (a German caption, a Japanese message).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/headless/recording_renderer.h"
#include "platform/headless/test_engine.h"
#include "platform/ui.h"

namespace {

using namespace eng;

// 6 sliced panels, each with 10 buttons (image, icon, label): 186 graphics in all.
struct BusyCanvas {
  headless::TestEngine test;
  headless::RecordingRenderer& renderer = headless::AttachRecordingRenderer(test);
  std::vector<Text*> labels;

  BusyCanvas() {
    renderer.SetSpriteSize("panel", {64, 64});
    SceneObject& root = test.world().CreateObject("Canvas");
    root.AddComponent<Canvas>();
    for (int p = 0; p < 6; ++p) {
      SceneObject& panel = CreateUiObject("panel", &root.transform(), {340, 400});
      panel.transform().localPosition = {-180.0f + 360.0f * static_cast<float>(p % 2),
                                         -420.0f + 420.0f * static_cast<float>(p / 2), 0};
      Image& back = panel.AddComponent<Image>();
      back.sprite = "panel";
      back.type = ImageType::Sliced;
      back.border = {16, 16, 16, 16};
      for (int b = 0; b < 10; ++b) {
        SceneObject& button = CreateUiObject("button", &panel.transform(), {150, 60});
        button.transform().localPosition = {-80.0f + 160.0f * static_cast<float>(b % 2),
                                            -150.0f + 70.0f * static_cast<float>(b / 2), 0};
        button.AddComponent<Image>().sprite = "button";
        button.AddComponent<Button>();
        SceneObject& icon = CreateUiObject("icon", &button.transform(), {40, 40});
        icon.AddComponent<Image>().sprite = "icon";
        SceneObject& label = CreateUiObject("label", &button.transform(), {100, 50});
        Text& text = label.AddComponent<Text>();
        text.text = "Weiter zur nächsten Stufe";
        text.bestFit = true;
        labels.push_back(&text);
      }
    }
    test.Step();
  }
};

void BM_GatherCommands(benchmark::State& state) {
  BusyCanvas scene;
  for (auto _ : state) {
    DrawList list;
    AddCanvasCommands(scene.test.world(), &scene.renderer, list);
    benchmark::DoNotOptimize(list.commands.data());
  }
}
BENCHMARK(BM_GatherCommands);

void BM_HitTest(benchmark::State& state) {
  BusyCanvas scene;
  float x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(RaycastUI(scene.test.world(), {100 + x, 300}));
    x = x > 500 ? 0 : x + 7;
  }
}
BENCHMARK(BM_HitTest);

void BM_BestFitRelayout(benchmark::State& state) {
  BusyCanvas scene;
  Text& text = *scene.labels.front();
  int n = 0;
  for (auto _ : state) {
    text.text = "Stufe " + std::to_string(n++) + " von 1000 geschafft";
    benchmark::DoNotOptimize(text.layout(&scene.renderer).fontSize);
  }
}
BENCHMARK(BM_BestFitRelayout);

// A message popup's text in Japanese: break opportunities between characters, the search for
// the size, keeping to punctuation and evening out the lines.
void BM_BestFitRelayoutJapanese(benchmark::State& state) {
  BusyCanvas scene;
  Text& text = *scene.labels.front();
  text.rectTransform()->SetSize({500, 250});
  text.fontSize = 36;
  text.language = TextLanguage::Japanese;
  int n = 0;
  for (auto _ : state) {
    text.text = "Tovelinを楽しんでいますか？ストアで評価していただけると、ウサギたちが大喜びします！" +
                std::to_string(n++);
    benchmark::DoNotOptimize(text.layout(&scene.renderer).fontSize);
  }
}
BENCHMARK(BM_BestFitRelayoutJapanese);

}  // namespace
