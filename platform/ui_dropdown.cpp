// The drop-down: its caption, and the list it opens on its own canvas above every other
// one, with an invisible cover that closes it when a press lands outside the list.
#include "platform/ui_dropdown.h"

#include <algorithm>
#include <climits>

#include "platform/log.h"

namespace eng {

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

// Each change of value_ except the reset in ClearOptions comes through here. The value is stored
// and the caption redrawn before listeners run, so a listener that reads value() sees the new
// choice.
void Dropdown::Set(int v, bool sendCallback) {
  // The size becomes an int before 1 is subtracted, so an empty list gives -1, raised to 0.
  // std::clamp needs its upper bound not to be below the lower one.
  const int last = std::max(0, static_cast<int>(options.size()) - 1);
  v = std::clamp(v, 0, last);
  const bool changed = v != value_;
  value_ = v;
  RefreshShownValue();
  if (changed && sendCallback) onValueChanged.Invoke(value_);
}

// The choice stays as it was. The refresh matters when the list was empty, as value_ 0 then names
// the first text added.
void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options.push_back({t, {}});
  RefreshShownValue();
}

// Goes back to 0 without notifying onValueChanged, even when another option was chosen.
void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  // options is public and can shrink without value_ following, so the index is checked on each
  // refresh.
  const bool has = value_ >= 0 && value_ < static_cast<int>(options.size());
  if (Text* caption = captionText.get())
    caption->text = has ? options[static_cast<size_t>(value_)].text : "";
  if (Image* image = captionImage.get()) {
    image->sprite = has ? options[static_cast<size_t>(value_)].sprite : "";
    image->SetEnabled(!image->sprite.empty());
  }
}

void Dropdown::Start() { RefreshShownValue(); }

void Dropdown::OnPointerClick(const PointerEvent& event) {
  if (event.button != PointerButton::Left || !IsInteractable()) return;
  if (isExpanded()) {
    Hide();
  } else {
    Show();
  }
}

void Dropdown::Show() {
  if (isExpanded() || !IsInteractable() || options.empty()) return;
  const Canvas* canvas = CanvasOf(gameObject());
  if (!canvas) {
    LogWarning("drop-down \"" + gameObject().name + "\" is on no canvas; its list cannot open");
    return;
  }
  // The drop-down's box in canvas space.
  const RectTransform* rt = GetComponent<RectTransform>();
  const Rect r = rt ? rt->rect() : Rect{-50, -50, 100, 100};
  // The right-hand matrix applies first: local to world, then world to canvas.
  const Affine2D toCanvas =
      canvas->transform().worldToLocalMatrix() * transform().localToWorldMatrix();
  const Vec2 a = toCanvas.TransformPoint({r.x, r.y}),
             b = toCanvas.TransformPoint({r.xMax(), r.yMax()});
  // A flip or half turn swaps the corners, so they are sorted again.
  const float minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
  const float minY = std::min(a.y, b.y), maxY = std::max(a.y, b.y);
  const float rowHeight = itemHeight > 0 ? itemHeight : std::max(1.0f, maxY - minY);
  const float width = std::max(1.0f, maxX - minX);
  const float listHeight = rowHeight * static_cast<float>(options.size());
  // Below the drop-down, unless only above it there is room.
  const Rect canvasRect = Canvas::ReferenceRect();
  // With a canvas from -360 to 360, a box from -100 to -40 and a list 300 high, below would reach
  // -400 but above only 260, so it opens upwards, centred at 110. When neither side has room it
  // opens below.
  const bool upwards = minY - listHeight < canvasRect.y && maxY + listHeight <= canvasRect.yMax();
  const float centreY = upwards ? maxY + listHeight / 2 : minY - listHeight / 2;

  World& w = world();
  SceneObject& root = w.CreateObject("Dropdown List");
  root.layer = kLayerUI;
  Canvas& listCanvas = root.AddComponent<Canvas>();
  listCanvas.renderMode = canvas->renderMode;
  listCanvas.worldCamera = canvas->worldCamera;
  // Stops at INT_MAX, because signed overflow is undefined.
  listCanvas.sortingOrder =
      canvas->sortingOrder > INT_MAX - 30000 ? INT_MAX : canvas->sortingOrder + 30000;

  SceneObject& blocker = CreateUiObject("Blocker", &root.transform(), Canvas::kReferenceSize);
  blocker.AddComponent<Image>().color = Color::Clear();
  blocker.AddComponent<DropdownBlocker>().owner = Ref<Dropdown>(this);

  SceneObject& panel = CreateUiObject("List", &root.transform(), {width, listHeight});
  panel.transform().localPosition = {(minX + maxX) / 2, centreY, 0};
  panel.AddComponent<Image>().color = listColor;

  for (size_t i = 0; i < options.size(); ++i) {
    SceneObject& item =
        CreateUiObject("Item " + std::to_string(i), &panel.transform(), {width, rowHeight});
    // Rows are placed from the panel's centre, top first: five rows of 60 in a list of 300 sit at
    // 120, 60, 0, -60 and -120.
    item.transform().localPosition = {
        0, listHeight / 2 - rowHeight * (static_cast<float>(i) + 0.5f), 0};
    item.AddComponent<Image>().color =
        static_cast<int>(i) == value_ ? selectedItemColor : itemColor;
    DropdownItem& row = item.AddComponent<DropdownItem>();
    row.owner = Ref<Dropdown>(this);
    row.index = static_cast<int>(i);
    SceneObject& label =
        CreateUiObject("Label", &item.transform(), {std::max(1.0f, width - 20), rowHeight});
    Text& text = label.AddComponent<Text>();
    text.text = options[i].text;
    text.fontSize = fontSize;
    text.color = textColor;
    text.alignment = TextAnchor::MiddleLeft;
    text.bestFit = true;
  }
  // From here isExpanded() is true. The rows are a snapshot: later changes to options show only
  // when the list is opened again.
  list_ = Ref<SceneObject>(&root);
}

// Does nothing harmful when no list is open, so the closing paths call it without checking.
void Dropdown::Hide() {
  if (SceneObject* list = list_.get()) world().Destroy(list);
  list_.Reset();
}

// Listeners run while the list is still open, so a Show() from one returns early and the list
// closes afterwards.
void Dropdown::Choose(int index) {
  Set(index, true);
  Hide();
}

// The list is a root object of its own, not a child of the drop-down, so it has to be closed
// explicitly.
void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Hide();
}

void Dropdown::OnDestroy() { Hide(); }

void DropdownItem::OnPointerClick(const PointerEvent& event) {
  if (event.button != PointerButton::Left || !IsInteractable()) return;
  if (Dropdown* d = owner.get()) d->Choose(index);
}

void DropdownBlocker::OnPointerClick(const PointerEvent& event) {
  if (event.button != PointerButton::Left) return;
  if (Dropdown* d = owner.get()) d->Hide();
}

}  // namespace eng
