/*
 * Builds a small menu scene in code and lets the menu tests read its state by panel name. The
 * constructor runs the caller's preparation first, then creates the panels and the other entities,
 * and last adds the manager and fills in its fields. The panels are kept in a list that serves
 * both this wiring and the later lookups. The readers change nothing: they look at the manager's
 * stack, the sound player's one-shots and a panel's layer and receiver.
 */
#include "menu/menu_fixture.h"

#include "menu/menu_random.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_clip.h"

namespace sky::test {

// Starts switched off, so a panel becomes active when the menu opens it. The layer and the
// receiver are both required, since Shown reads them without checking that they exist.
Entity& BarePanel(Scene& scene, const std::string& name) {
  Entity& panel = scene.CreateEntity(name);
  panel.AddComponent<UiRect>().Stretch();
  panel.AddComponent<UiLayer>();
  panel.AddComponent<PointerReceiver>();
  panel.SetActive(false);
  return panel;
}

Prefab TestTileTemplate() {
  return [](Scene& scene) -> Entity& {
    Entity& tile = scene.CreateEntity("Tile");
    tile.AddComponent<UiRect>();
    // This reference is used again after more components have been added to the tile, so the
    // entity must keep its components at fixed addresses.
    UiImage& picture = tile.AddComponent<UiImage>();
    tile.AddComponent<Button>();
    Entity& number = scene.CreateEntity("Number", &tile);
    number.AddComponent<UiRect>();
    UiImage& numberImage = number.AddComponent<UiImage>();
    Tween& pulse = number.AddComponent<Tween>();
    pulse.property = TweenProperty::LocalScale;
    pulse.to = glm::vec3(2.0f);
    Entity& coins = scene.CreateEntity("Coins", &tile);
    coins.AddComponent<UiRect>();
    Text& coinText = coins.AddComponent<Text>();
    LevelTile& level = tile.AddComponent<LevelTile>();
    Entity& stars = scene.CreateEntity("Stars", &tile);
    // Five stars match the highest best result the level tests store.
    for (int i = 0; i < 5; ++i)
      level.Stars.emplace_back(scene.CreateEntity("Star" + std::to_string(i), &stars));
    level.StarRow = stars;
    level.NextMark = scene.CreateEntity("Next", &tile);
    level.LevelBg = picture;
    level.LevelNumberSprite = numberImage;
    level.CoinText = coinText;
    // The tile is handed over switched off, so the menu has to activate each one it makes; the
    // level tests check that it did.
    tile.SetActive(false);
    return tile;
  };
}

// The builder works on the constructor's parameter and on this object's members by reference, so
// it must run before the constructor ends. It fills ads, sound, menu and the panel list while
// world is being initialised, which requires those members to be declared ahead of world.
MenuFixture::MenuFixture(MenuFixtureOptions options)
    : world([&](Scene& scene) {
        // Comes first so that stored values are in place before any entity exists.
        if (options.beforeBuild) options.beforeBuild();
        if (options.withAds) ads = &scene.CreateEntity("Ads").AddComponent<RecordingAds>();
        if (options.withSound) {
          // 44100 * 60 samples at 44100 per second on one channel make a silent clip of 60
          // seconds, longer than the waits in the menu tests.
          sound = &scene.CreateEntity("Sound").AddComponent<SoundController>();
          // A long click, so every one played stays on the player and can be counted.
          sound->soundEffectClips.push_back(
              AudioClip::FromSamples(std::vector<std::int16_t>(44100 * 60, 0), 44100, 1));
        }
        for (const char* name : kPanelNames) panels_.emplace_back(BarePanel(scene, name));
        Entity& list = scene.CreateEntity("List");
        list.AddComponent<UiRect>();
        Entity& fake = BarePanel(scene, "FakeLoading");
        Entity& soon = scene.CreateEntity("Soon");
        soon.SetActive(false);
        Entity& garage = scene.CreateEntity("Garage");
        garage.SetActive(false);
        Entity& spawn = scene.CreateEntity("Spawn", &garage);
        Entity& movement = scene.CreateEntity("MovementCamera");
        movement.SetActive(false);
        Entity& orbit = scene.CreateEntity("OrbitCamera");
        orbit.SetActive(false);
        Entity& daily = scene.CreateEntity("DailyMission");
        daily.AddComponent<UiRect>();
        Button& dailyButton = daily.AddComponent<Button>();

        // The component is added before its fields are set, so the manager can't use them while it
        // is being added. Panel already works at this point because the list was filled above.
        menu = &scene.CreateEntity("MainMenuManager").AddComponent<MainMenuManager>();
        menu->MainmenuPanel = Panel("Main");
        menu->ModeSelectionPanel = Panel("Modes");
        menu->LevelSelectionPanel = Panel("Levels");
        menu->PlaneSelectionPanel = Panel("Hangar");
        menu->FreeFlyingLevelSelectionPanel = Panel("Areas");
        menu->LoadingPanel = Panel("Loading");
        menu->DailyRewardPanel = Panel("Daily");
        menu->QuitPanel = Panel("Quit");
        menu->FlightToGloryPanel = Panel("Glory");
        menu->SpinnerPanel = Panel("Spinner");
        menu->SetProfilePanel = Panel("Profile");
        menu->FakeLoading = fake;
        menu->ComingSoonPanel = soon;
        menu->Garage = garage;
        menu->AirplaneSpawnPoint = spawn;
        menu->MovementCamera = movement;
        menu->AirplaneSelectionCamera = orbit;
        menu->DailyMission = dailyButton;
        menu->LearnerLevels = options.learnerLevels;
        menu->LevelTileTemplate = TestTileTemplate();
        menu->LearnerLevelLevelSelectionScrollbar = list;
        menu->Shiny = UiMaterial{.tint = {1.0f, 0.8f, 0.3f, 1.0f}, .texture = ""};
        // A fixed seed gives each fixture the same sequence of random choices, whatever tests ran
        // before.
        SeedMenuRandom(7);
      }) {}

// Gives an empty reference for an unknown name and skips panels that no longer exist.
Ref<Entity> MenuFixture::Panel(const std::string& name) const {
  for (const Ref<Entity>& panel : panels_) {
    if (panel && panel->Name() == name) return panel;
  }
  return {};
}

std::vector<std::string> MenuFixture::Stack() const {
  std::vector<std::string> names;
  // Lists the bottom first. A destroyed panel keeps its place as "<gone>", so the length still
  // matches the real stack.
  for (const Ref<Entity>& panel : menu->panelStack) names.push_back(panel ? panel->Name() : "<gone>");
  return names;
}

std::size_t MenuFixture::Clicks() const {
  // Gives 0 without sound and also while the controller has no source yet.
  return sound && sound->soundEffectSource ? sound->soundEffectSource->OneShots().size() : 0;
}

bool MenuFixture::Shown(const std::string& name) const {
  Ref<Entity> panel = Panel(name);
  // Being active isn't enough: a covered panel passes this check but fails the next one, where its
  // layer and receiver must both be enabled.
  if (!panel || !panel->ActiveInTree()) return false;
  return panel->GetComponent<UiLayer>()->Enabled() && panel->GetComponent<PointerReceiver>()->Enabled();
}

}  // namespace sky::test
