/*
 * Builds a demo screen that shows the toolkit's widgets on one panel. The helpers at the top
 * create an entity under a parent, give it a rectangle and return the part that callers go on to
 * adjust. BuildUiDemo makes the canvas first, then the backdrop and the panel, and then hangs each
 * widget under the panel. Compound widgets such as the slider, the list and the joystick have
 * their child entities built first and are then given references to them.
 */
#include "platform/ui/ui_demo.h"

#include <string>

#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/on_screen_controls.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/text_input.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layer.h"
#include "platform/ui/ui_rect.h"

namespace sky {
namespace {

using namespace ui_demo;

// The rectangle is anchored at the middle of the parent, so the position is an offset from there
// and not from a corner.
Entity& Widget(Scene& scene, Entity& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
  Entity& e = scene.CreateEntity(name, &parent);
  UiRect& rect = e.AddComponent<UiRect>();
  rect.SetAnchor({0.5f, 0.5f}, size);
  rect.anchoredPosition = position;
  return e;
}

UiImage& Fill(Entity& e, glm::vec4 color) {
  UiImage& image = e.AddComponent<UiImage>();
  image.color = color;
  return image;
}

// The text gets its own child entity stretched over the parent, so it is aligned within the
// parent's whole area. Text turns raycastTarget off, so a press on the label reaches the widget
// beneath.
Text& Label(Scene& scene, Entity& parent, const std::string& text, float size, glm::vec4 color,
            TextAlign align = TextAlign::MiddleCenter) {
  Entity& e = scene.CreateEntity("Label", &parent);
  e.AddComponent<UiRect>().Stretch();
  Text& label = e.AddComponent<Text>();
  label.text = text;
  label.fontSize = size;
  label.color = color;
  label.alignment = align;
  return label;
}

// The fill covers the whole track, and the fill amount decides how much of it shows, so changing
// the value needs no new rectangle. The returned image is the fill, not the track.
UiImage& Bar(Scene& scene, Entity& panel, const std::string& name, glm::vec2 position, glm::vec2 size,
             glm::vec4 color, FillMethod method, FillOrigin origin, float amount) {
  Entity& track = Widget(scene, panel, name, position, size);
  Fill(track, kTrack);
  Entity& fill = scene.CreateEntity("Fill", &track);
  fill.AddComponent<UiRect>().Stretch();
  UiImage& image = Fill(fill, color);
  image.type = ImageType::Filled;
  image.fillMethod = method;
  image.fillOrigin = origin;
  image.fillClockwise = true;
  image.raycastTarget = false;
  image.SetFillAmount(amount);
  return image;
}

}  // namespace

void BuildUiDemo(Scene& scene) {
  Entity& canvas = scene.CreateEntity("DemoCanvas");
  canvas.AddComponent<UiRect>();
  canvas.AddComponent<UiLayer>();
  // Placed on the canvas, at the root of the demo's entities, above all the widgets built below.
  canvas.AddComponent<PointerReceiver>();
  Entity& backdrop = scene.CreateEntity("Backdrop", &canvas);
  backdrop.AddComponent<UiRect>().Stretch();
  Fill(backdrop, kBackground);

  Entity& panel = Widget(scene, canvas, "Panel", {0.0f, 0.0f}, kPanelSize);
  Fill(panel, kPanel).cornerRadius = 24.0f;
  Entity& title = Widget(scene, panel, "Title", {0.0f, 400.0f}, {1200.0f, 70.0f});
  Text& heading = Label(scene, title, "Skyfarer interface – Änderung, Ølstue, Łódź", 52.0f, {1, 1, 1, 1});
  heading.bold = true;

  // Buttons: two that count their presses on a label, one locked.
  Entity& status = Widget(scene, panel, "Status", {-560.0f, -80.0f}, {360.0f, 60.0f});
  Text& statusText = Label(scene, status, "No presses yet", 30.0f, {0.85f, 0.9f, 1.0f, 1.0f});
  const char* names[3] = {"Fly", "Hangar", "Locked"};
  const glm::vec4 colors[3] = {kButtonGreen, kButtonOrange, kButtonGreen};
  for (int i = 0; i < 3; ++i) {
    Entity& e = Widget(scene, panel, std::string("Button") + names[i], kButtonPositions[i], kButtonSize);
    Fill(e, colors[i]).cornerRadius = 18.0f;
    Button& button = e.AddComponent<Button>();
    Label(scene, e, names[i], 40.0f, {1, 1, 1, 1}).bold = true;
    // The listener outlives this function, so it captures its own copy of the name and a Ref to
    // the label, which it checks at each press before writing to it.
    const std::string name = names[i];
    Ref<Text> statusRef = &statusText;
    button.AddListener([statusRef, name] {
      if (statusRef) statusRef->text = name + " pressed";
    });
    // The locked button has a listener like the others, but is not interactable.
    if (i == 2) button.interactable = false;
  }

  Bar(scene, panel, "HorizontalBar", kHorizontalBar, kHorizontalBarSize, kHorizontalFill,
      FillMethod::Horizontal, FillOrigin::Left, kHorizontalAmount);
  Bar(scene, panel, "VerticalBar", kVerticalBar, kVerticalBarSize, kVerticalFill, FillMethod::Vertical,
      FillOrigin::Bottom, kVerticalAmount);
  Bar(scene, panel, "RadialBar", kRadialBar, kRadialBarSize, kRadialFill, FillMethod::Radial360,
      FillOrigin::Top, kRadialAmount);

  Entity& sliderEntity = Widget(scene, panel, "Slider", kSlider, kSliderSize);
  Fill(sliderEntity, kTrack);
  Entity& sliderFill = scene.CreateEntity("Fill", &sliderEntity);
  // No size of its own: the slider sets the anchors, so the fill covers just the part up to the
  // value.
  sliderFill.AddComponent<UiRect>().sizeDelta = {0.0f, 0.0f};
  Fill(sliderFill, kHorizontalFill).raycastTarget = false;
  Entity& handle = scene.CreateEntity("Handle", &sliderEntity);
  handle.AddComponent<UiRect>().sizeDelta = {24.0f, 16.0f};  // anchored over the height: 56 tall
  // Neither the fill nor the handle takes the pointer, so a press on them reaches the slider's own
  // entity.
  Fill(handle, {1, 1, 1, 1}).raycastTarget = false;
  Slider& slider = sliderEntity.AddComponent<Slider>();
  // The rectangles are assigned before the value, so that setting it can place them. With the
  // default range of 0 to 1, a value of 0.3 puts the handle 30% along from the left.
  slider.fillRect = sliderFill.GetComponent<UiRect>();
  slider.handleRect = handle.GetComponent<UiRect>();
  slider.SetValueWithoutNotify(0.3f);

  // A clipped, scrolling list that snaps an item to its centre after a drag.
  Entity& list = Widget(scene, panel, "List", kList, kListSize);
  Fill(list, kTrack);
  Entity& content = scene.CreateEntity("Content", &list);
  UiRect& contentRect = content.AddComponent<UiRect>();
  // Pivot and anchor are the same point on the edge, so the content stays attached there while its
  // height changes. The height starts at 0 because resizeToFit sets it from the items.
  contentRect.pivot = {0.5f, 1.0f};
  contentRect.SetAnchor({0.5f, 1.0f}, {kListSize.x, 0.0f});
  auto& column = content.AddComponent<VerticalLayoutGroup>();
  column.padding = {10.0f, 10.0f, 10.0f, 10.0f};
  column.spacing = kItemSpacing;
  column.controlChildWidth = true;
  column.resizeToFit = true;
  for (int i = 0; i < kListItems; ++i) {
    Entity& item = scene.CreateEntity("Item" + std::to_string(i + 1), &content);
    // The 20 units taken off are the column's left and right padding of 10 each.
    item.AddComponent<UiRect>().sizeDelta = {kListSize.x - 20.0f, kItemHeight};
    Fill(item, i % 2 == 0 ? kItemA : kItemB).cornerRadius = 10.0f;
    Label(scene, item, "Level " + std::to_string(i + 1), 34.0f, {1, 1, 1, 1});
  }
  ScrollView& scroll = list.AddComponent<ScrollView>();
  // The scroll view sits on the list, which stays in place, and moves the content inside it.
  scroll.content = &contentRect;
  scroll.snapOnRelease = true;

  Entity& field = Widget(scene, panel, "NameField", kField, kFieldSize);
  Fill(field, kFieldColor).cornerRadius = 12.0f;
  TextInput& input = field.AddComponent<TextInput>();
  input.placeholder = "Pilot name";
  // Counted in characters, so sixteen letters such as "Ł" fit although they take 32 bytes.
  input.maxLength = 16;
  input.fontSize = 42.0f;

  Entity& stick = Widget(scene, panel, "Joystick", kStick, kStickSize);
  Fill(stick, {0.30f, 0.30f, 0.40f, 1.0f}).cornerRadius = 110.0f;
  Entity& knob = Widget(scene, stick, "Handle", {0.0f, 0.0f}, {90.0f, 90.0f});
  // A radius of half the 90-unit side makes the knob a circle.
  Fill(knob, {0.85f, 0.85f, 0.95f, 1.0f}).cornerRadius = 45.0f;
  // A press on the knob then lands on the stick beneath, which carries the joystick component.
  knob.GetComponent<UiImage>()->raycastTarget = false;
  stick.AddComponent<OnScreenJoystick>().handle = knob.GetComponent<UiRect>();
}

}  // namespace sky
