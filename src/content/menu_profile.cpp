#include "content/menu_profile.h"

#include "content/ui_style.h"
#include "menu/main_menu_manager.h"
#include "platform/input/device_input.h"
#include "platform/input/input_system.h"
#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"

namespace sky {

namespace st = ui_style;

namespace {

// An avatar choice: the picture on a card, with its tick in the corner.
Button& AvatarButton(Entity& parent, const std::string& name, glm::vec2 at, const char* picture,
                     Entity*& tick) {
  Button& button =
      st::MakeButton(parent, name, {.at = at, .size = {200.0f, 200.0f}, .kind = st::ButtonKind::Quiet});
  UiImage& face =
      st::Box(button.GetEntity(), "Avatar", {0.0f, 0.0f}, {164.0f, 164.0f}).AddComponent<UiImage>();
  face.sprite = picture;
  face.raycastTarget = false;
  UiImage& mark = st::Box(button.GetEntity(), "Tick", {-14.0f, -14.0f}, {64.0f, 64.0f}, {1.0f, 1.0f})
                      .AddComponent<UiImage>();
  mark.sprite = menu_art::kTick;
  mark.raycastTarget = false;
  tick = &mark.GetEntity();
  return button;
}

// Each time the editor comes on screen the name field takes the keyboard, so a new pilot types at
// once; Enter (or the pad's south button) saves as SAVE does, so a returning one continues with a
// single key.
class ProfileEditorKeys : public Component {
public:
  Ref<SetProfile> profile;
  Ref<TextInput> field;

  void OnFrame() override {
    const UiLayer* layer = GetEntity().GetComponent<UiLayer>();
    if (!layer || !layer->Enabled()) {
      shown_ = false;
      return;
    }
    if (!shown_) {
      // The key or tap that opened the editor is not meant for it.
      shown_ = true;
      saved_ = false;
      focusPending_ = true;
      return;
    }
    if (focusPending_) {
      focusPending_ = false;
      if (field && !field->IsFocused()) field->Focus();
    }
    // Enter is the name field's own key; the pad confirms with whatever confirms elsewhere.
    const auto* input = GetRuntime().Service<DeviceInput>();
    const auto* controls = GetRuntime().Service<InputSystem>();
    const GamepadButton pad = controls ? controls->Controls().Pad("confirm") : GamepadButton::South;
    const bool confirm = input && (input->KeyPressed(Key::Enter) ||
                                   (pad != GamepadButton::Count && input->GamepadButtonPressed(pad)));
    if (confirm && profile && !saved_) {
      saved_ = true;  // once per opening: the splash's menu load takes a few frames
      profile->SaveButton();
    }
  }

private:
  bool shown_ = false;
  bool saved_ = false;
  bool focusPending_ = false;
};

}  // namespace

ProfileEditor BuildProfileEditor(Scene& scene, const ProfileEditorDesc& desc) {
  ProfileEditor editor;
  Entity& panel = st::Canvas(scene, desc.name, desc.sortOrder);
  editor.panel = &panel;
  // Opaque: the editor is a screen of its own, not a dialog over the splash or the title.
  st::Backdrop(panel);
  Entity& dialog = st::Card(panel, "Dialog", {0.0f, -20.0f}, {1180.0f, 780.0f}).GetEntity();
  st::Label(dialog, "Heading", "Pilot profile", {0.0f, 318.0f}, {900.0f, 90.0f}, st::kHeadingSize, st::kText,
            TextAlign::MiddleCenter, true);

  // Left: the avatar as it will show on the top bars.
  st::Card(dialog, "AvatarFrame", {-310.0f, 40.0f}, {360.0f, 360.0f}, st::kPanelRaised, {0.5f, 0.5f}, 180.0f);
  UiImage& preview =
      st::Box(dialog, "GenderImage", {-310.0f, 40.0f}, {320.0f, 320.0f}).AddComponent<UiImage>();
  preview.raycastTarget = false;
  Text& gender = st::Label(dialog, "GenderText", "Male", {-310.0f, -190.0f}, {360.0f, 60.0f},
                           st::kSubheadingSize, st::kAccent, TextAlign::MiddleCenter, true);
  Text& shownName = st::Label(dialog, "UserNameText", "Name", {-310.0f, -250.0f}, {420.0f, 50.0f},
                              st::kBodySize, st::kTextMuted);

  // Right: the name and the avatar choice.
  st::Label(dialog, "NameCaption", "Pilot name", {230.0f, 220.0f}, {560.0f, 50.0f}, st::kBodySize,
            st::kTextMuted, TextAlign::MiddleLeft);
  Entity& field = st::Box(dialog, "NameInputField", {230.0f, 150.0f}, {560.0f, 90.0f});
  UiImage& fieldFace = field.AddComponent<UiImage>();
  fieldFace.color = {0.95f, 0.96f, 0.98f, 1.0f};
  fieldFace.cornerRadius = 12.0f;
  TextInput& input = field.AddComponent<TextInput>();
  input.placeholder = "Type your name";
  input.maxLength = 16;
  input.fontSize = 40.0f;
  input.textPadding = {22.0f, 22.0f, 8.0f, 8.0f};
  input.focusOutlineColor = st::kAccent;
  input.focusOutlineRadius = 12.0f;
  st::Label(dialog, "AvatarCaption", "Avatar", {230.0f, 60.0f}, {560.0f, 50.0f}, st::kBodySize,
            st::kTextMuted, TextAlign::MiddleLeft);
  Entity* manTick = nullptr;
  Entity* womanTick = nullptr;
  editor.male = &AvatarButton(dialog, "MaleButton", {100.0f, -80.0f}, menu_art::kMaleAvatar, manTick);
  editor.female = &AvatarButton(dialog, "FemaleButton", {360.0f, -80.0f}, menu_art::kFemaleAvatar, womanTick);

  editor.save = &st::MakeButton(dialog, "SaveButton",
                                {.label = "SAVE", .at = {230.0f, -290.0f}, .size = {420.0f, 100.0f}});
  if (desc.backButton) {
    editor.back = &st::MakeButton(dialog, "BackButton",
                                  {.label = "BACK",
                                   .at = {-310.0f, -330.0f},
                                   .size = {260.0f, 80.0f},
                                   .kind = st::ButtonKind::Quiet,
                                   .fontSize = st::kSmallSize + 4.0f});
    editor.back->AddListener([] {
      if (auto menu = MainMenuManager::GetInstance()) menu->BackBtnPressed();
    });
    shownName.GetEntity().GetComponent<UiRect>()->anchoredPosition = {-310.0f, -240.0f};
  }

  SetProfile& profile = panel.AddComponent<SetProfile>();
  profile.GenderImage = preview;
  profile.Male = menu_art::kMaleAvatar;
  profile.Female = menu_art::kFemaleAvatar;
  profile.UserNameText = shownName;
  profile.GenderText = gender;
  profile.NameInputField = input;
  profile.ManTick = manTick;
  profile.WomanTick = womanTick;
  editor.profile = &profile;
  Ref<SetProfile> ref(profile);
  editor.male->AddListener([ref] {
    if (ref) ref->SetMale();
  });
  editor.female->AddListener([ref] {
    if (ref) ref->SetFemale();
  });
  editor.save->AddListener([ref] {
    if (ref) ref->SaveButton();
  });
  ProfileEditorKeys& keys = panel.AddComponent<ProfileEditorKeys>();
  keys.profile = ref;
  keys.field = input;
  panel.SetActive(false);
  return editor;
}

}  // namespace sky
