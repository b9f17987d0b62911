/*
 * Builds interface widgets as entities in a scene and hands back the component the caller is most
 * likely to adjust next. Two helpers carry the layout: Box places a rectangle of a given size at
 * an anchor, and Fill stretches one over its parent. The other widget builders put images, text or
 * controls on such rectangles, and Backdrop also sets two stretched strips by hand. Nothing is
 * kept here between calls; the entity tree holds the result, and a button's label is found again
 * through its child's name. A canvas comes first, since the widgets need a parent entity to hang
 * from.
 */
#include "content/ui_style.h"

#include "content/hud_button_looks.h"
#include "fx/fade_panel.h"
#include "fx/scrollbar_controller.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace sky::ui_style {
namespace {

glm::vec4 ButtonColour(ButtonKind kind) {
  switch (kind) {
    case ButtonKind::Primary:
      return kAccent;
    case ButtonKind::Secondary:
      return kSecondary;
    case ButtonKind::Danger:
      return kDanger;
    case ButtonKind::Quiet:
      return kPanelRaised;
  }
  // Reached just for a value outside the enumerators; such a button looks like a Primary one.
  return kAccent;
}

// The amber face is bright and needs dark text; the blue, red and raised-panel faces take the
// light text.
glm::vec4 ButtonTextColour(ButtonKind kind) { return kind == ButtonKind::Primary ? kAccentText : kText; }

}  // namespace

Entity& Canvas(Scene& scene, const std::string& name, int sortOrder) {
  Entity& canvas = scene.CreateEntity(name);
  canvas.AddComponent<UiRect>().Stretch();
  UiLayer& layer = canvas.AddComponent<UiLayer>();
  layer.sortOrder = sortOrder;
  // Every screen is laid out for the reference shape; other shapes only add room around it.
  layer.minimumCanvasSize = layer.referenceResolution;
  canvas.AddComponent<PointerReceiver>();
  return canvas;
}

Entity& Box(Entity& parent, const std::string& name, glm::vec2 at, glm::vec2 size, glm::vec2 anchor) {
  Entity& box = parent.GetScene().CreateEntity(name, &parent);
  UiRect& rect = box.AddComponent<UiRect>();
  rect.SetAnchor(anchor, size);
  rect.anchoredPosition = at;
  return box;
}

// Unlike Box, this has no size of its own: it follows the parent's size, less the inset on all
// four sides.
Entity& Fill(Entity& parent, const std::string& name, float inset) {
  Entity& box = parent.GetScene().CreateEntity(name, &parent);
  box.AddComponent<UiRect>().Stretch(inset, inset, inset, inset);
  return box;
}

UiImage& Card(Entity& parent, const std::string& name, glm::vec2 at, glm::vec2 size, glm::vec4 colour,
              glm::vec2 anchor, float corner) {
  UiImage& image = Box(parent, name, at, size, anchor).AddComponent<UiImage>();
  image.color = colour;
  image.cornerRadius = corner;
  return image;
}

void Backdrop(Entity& canvas) {
  UiImage& night = Fill(canvas, "Backdrop").AddComponent<UiImage>();
  night.color = kBackdrop;
  // A lighter band behind the title area gives the screens depth without a picture.
  Entity& band = canvas.GetScene().CreateEntity("BackdropBand", &canvas);
  UiRect& rect = band.AddComponent<UiRect>();
  // Anchors are fractions of the parent, so the band covers the top 45%: on a canvas 1080 high,
  // from 594 up to 1080. The zero sizeDelta adds nothing to that area.
  rect.anchorMin = {0.0f, 0.55f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.sizeDelta = {0.0f, 0.0f};
  UiImage& glow = band.AddComponent<UiImage>();
  glow.color = kBackdropTop;
  glow.raycastTarget = false;
  Entity& horizon = canvas.GetScene().CreateEntity("BackdropHorizon", &canvas);
  UiRect& line = horizon.AddComponent<UiRect>();
  // Both y anchors are equal, so the height comes from sizeDelta alone, 6 units, while the x
  // anchors carry the full width. The 0.55 must match the band's lower edge, or the stripe leaves
  // the seam.
  line.anchorMin = {0.0f, 0.55f};
  line.anchorMax = {1.0f, 0.55f};
  line.sizeDelta = {0.0f, 6.0f};
  UiImage& stripe = horizon.AddComponent<UiImage>();
  stripe.color = glm::vec4(kAccent.r, kAccent.g, kAccent.b, 0.35f);
  stripe.raycastTarget = false;
}

UiImage& Shade(Entity& canvas, const std::string& name) {
  UiImage& dim = Fill(canvas, name).AddComponent<UiImage>();
  dim.color = kShade;
  FadePanel& fade = dim.GetEntity().AddComponent<FadePanel>();
  // Taken from the colour's own alpha, so a change to kShade also changes the strength the fade
  // works with.
  fade.maxAlpha = kShade.a;
  fade.fadeTime = 0.3f;
  return dim;
}

Text& Label(Entity& parent, const std::string& name, const std::string& text, glm::vec2 at, glm::vec2 size,
            float fontSize, glm::vec4 colour, TextAlign align, bool bold, glm::vec2 anchor) {
  Text& label = Box(parent, name, at, size, anchor).AddComponent<Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = colour;
  label.alignment = align;
  label.bold = bold;
  // Long texts (a long pilot name, a translated line) shrink to fit instead of being cut off.
  label.bestFit = true;
  // The requested size is the upper limit and half of it the lower: a 34 unit label may shrink to
  // 17.
  label.maxSize = fontSize;
  label.minSize = fontSize * 0.5f;
  return label;
}

Button& MakeButton(Entity& parent, const std::string& name, const ButtonDesc& desc) {
  Entity& entity = Box(parent, name, desc.at, desc.size, desc.anchor);
  UiImage& face = entity.AddComponent<UiImage>();
  face.color = ButtonColour(desc.kind);
  face.cornerRadius = kCorner;
  Button& button = entity.AddComponent<Button>();
  button.pressedColor = {0.8f, 0.8f, 0.8f, 1.0f};
  button.disabledColor = {0.55f, 0.55f, 0.6f, 0.6f};
  // A button with an empty label gets neither the text child nor the DisabledLook, which needs a
  // label to point at.
  if (!desc.label.empty()) {
    // The label's box leaves 12 units at either side and 6 above and below: a 360 x 100 button
    // gives it 336 x 88. A button must therefore be larger than 24 x 12.
    Text& label = Label(entity, "Label", desc.label, {0.0f, 0.0f}, desc.size - glm::vec2(24.0f, 12.0f),
                        desc.fontSize, ButtonTextColour(desc.kind), TextAlign::MiddleCenter, true);
    auto& look = entity.AddComponent<DisabledLook>();
    look.button = &button;
    look.label = &label;
  }
  return button;
}

// Looks the child up by the name MakeButton gave it, so the two strings must stay equal. Returns
// null for a button made without a label.
Text* ButtonLabel(Button& button) {
  Entity* label = button.GetEntity().FindChild("Label");
  return label ? label->GetComponent<Text>() : nullptr;
}

UiImage& FillBar(Entity& parent, const std::string& name, glm::vec2 at, glm::vec2 size, glm::vec4 colour,
                 float amount, glm::vec2 anchor) {
  // A corner radius of half the height gives the track fully round ends.
  UiImage& track = Card(parent, name, at, size, kTrack, anchor, size.y * 0.5f);
  track.raycastTarget = false;
  UiImage& fill = Fill(track.GetEntity(), "Fill", 4.0f).AddComponent<UiImage>();
  fill.color = colour;
  // The amount shows as the filled part of the image, growing from the left; the rectangle itself
  // keeps the track's size less 4 units a side.
  fill.type = ImageType::Filled;
  fill.fillMethod = FillMethod::Horizontal;
  fill.fillOrigin = FillOrigin::Left;
  fill.raycastTarget = false;
  fill.SetFillAmount(amount);
  return fill;
}

Slider& LoopingBar(Entity& parent, const std::string& name, glm::vec2 at, glm::vec2 size, glm::vec4 colour,
                   float secondsPerRun, glm::vec2 anchor) {
  UiImage& track = Card(parent, name, at, size, kTrack, anchor, size.y * 0.5f);
  track.raycastTarget = false;
  Entity& area = Fill(track.GetEntity(), "FillArea", 3.0f);
  UiImage& fill = Fill(area, "Fill").AddComponent<UiImage>();
  fill.color = colour;
  // The track's radius less the 3 unit inset keeps the two curves parallel: a bar 20 high has
  // radius 10 outside and 7 inside. The bar must be higher than 6 units.
  fill.cornerRadius = size.y * 0.5f - 3.0f;
  fill.raycastTarget = false;
  Slider& slider = track.GetEntity().AddComponent<Slider>();
  // The slider sits on the track but drives the inner fill, whose parent area keeps it inside the
  // 3 unit border.
  slider.fillRect = fill.GetEntity().GetComponent<UiRect>();
  // It shows activity; the player cannot drag it.
  slider.interactable = false;
  track.GetEntity().AddComponent<ScrollbarController>().animationDuration = secondsPerRun;
  return slider;
}

const char* IconSprite(IconKind kind) {
  switch (kind) {
    case IconKind::Gold:
      return "ui/icon_gold.png";
    case IconKind::Diamond:
      return "ui/icon_diamond.png";
    case IconKind::Xp:
      return "ui/icon_xp.png";
    case IconKind::Wings:
      return "ui/icon_wings.png";
    case IconKind::Spins:
      return "ui/icon_spins.png";
    case IconKind::Star:
      return "ui/icon_star.png";
    case IconKind::StarEmpty:
      return "ui/icon_star_empty.png";
    case IconKind::Lock:
      return "ui/icon_lock.png";
  }
  // A value outside the enumerators falls back to the gold picture, so callers always get a usable
  // path and never null.
  return "ui/icon_gold.png";
}

UiImage& Icon(Entity& parent, const std::string& name, IconKind kind, glm::vec2 at, float size,
              glm::vec2 anchor) {
  UiImage& icon = Box(parent, name, at, {size, size}, anchor).AddComponent<UiImage>();
  icon.sprite = IconSprite(kind);
  icon.raycastTarget = false;
  return icon;
}

}  // namespace sky::ui_style
