/*
 * Builds a grid of buttons at start, one for each clip name the library lists at that moment, and
 * plays a clip when its button is pressed. The buttons are children of this object and call back
 * into PlayClip, which looks up the audio source that Start made sure of.
 */
#include "samples/SoundTestPanel.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace samples {

using namespace engine;

ENGINE_REGISTER_COMPONENT(SoundTestPanel, [](Fields<SoundTestPanel>& f) {
  f.Add("rowHeight", &SoundTestPanel::rowHeight);
  f.Add("width", &SoundTestPanel::width);
  f.Add("columns", &SoundTestPanel::columns);
});

void SoundTestPanel::Start() {
  names_ = ClipLibrary::Names();
  if (!GetComponent<AudioSource>()) gameObject().AddComponent<AudioSource>();
  // At least one column, because the count is used as a divisor and in the modulo below.
  const int cols = std::max(columns, 1);
  const float colWidth = width / static_cast<float>(cols);
  for (size_t i = 0; i < names_.size(); ++i) {
    const std::string name = names_[i];
    GameObject* row = world().CreateObject("Play_" + name, &transform());
    auto* rt = row->AddComponent<RectTransform>();
    // Anchor and pivot both sit at the top left, so positions count from the panel's corner and
    // rows go down with negative y.
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->sizeDelta = {colWidth - 6, rowHeight - 4};
    // Fills row by row. With the default sizes, index 3 lands in column 1 of row 1, at x = 190 + 3
    // = 193 and y = -34 - 3 = -37.
    rt->anchoredPosition = {static_cast<float>(i % static_cast<size_t>(cols)) * colWidth + 3,
                            -static_cast<float>(i / static_cast<size_t>(cols)) * rowHeight - 3};
    auto* img = row->AddComponent<Image>();
    img->color = {0.15f, 0.15f, 0.18f, 0.85f};
    auto* button = row->AddComponent<Button>();
    // The name is captured by value, since the loop's variable is gone when the button is pressed.
    button->AddListener([this, name] { PlayClip(name); });
    GameObject* label = world().CreateObject("Label", &row->transform());
    auto* lrt = label->AddComponent<RectTransform>();
    lrt->anchorMin = {0, 0};
    lrt->anchorMax = {1, 1};
    lrt->sizeDelta = {-12, 0};
    auto* text = label->AddComponent<Text>();
    text->text = name;
    text->fontSize = rowHeight * 0.55f;
    text->alignment = "MiddleLeft";
    // Keeps the label from taking taps meant for the button under it.
    text->raycastTarget = false;
    world().Register(row);
  }
}

void SoundTestPanel::PlayClip(const std::string& name) {
  if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(name);
}

}  // namespace samples
