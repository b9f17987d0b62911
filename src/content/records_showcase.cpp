#include "content/records_showcase.h"

#include <algorithm>
#include <optional>

#include "content/gameplay_scene.h"
#include "core/game_constants.h"
#include "gameplay/game_manager.h"
#include "gameplay/level_manager.h"
#include "gameplay/level_play_calls.h"
#include "gameplay/objective_panel.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/entity.h"
#include "platform/scene/find.h"
#include "records/flight_records.h"
#include "records/flight_replay.h"
#include "records/flight_tape.h"

namespace sky {
namespace {

enum class View { Ghost, Replay };

constexpr float kCruise = 55.0f;  // m/s

// A departure from `start`: a take-off roll at `accel` m/s², a climb, then a gentle turn right.
FlightTape Departure(const Transform& start, float seconds, float accel) {
  FlightTape tape{
      .mode = 4, .level = 0, .step = 0.02f, .finish = seconds, .model = "corkscrew", .samples = {}};
  glm::vec3 at = start.Position();
  float heading = 0.0f, speed = 0.0f;
  for (float t = 0.0f; t <= seconds; t += tape.step) {
    speed = std::min(kCruise, speed + accel * tape.step);
    const float pitch = t < 5.0f ? 0.0f : glm::radians(-8.0f);
    const float bank = t < 12.0f ? 0.0f : glm::radians(-18.0f);
    if (t >= 12.0f) heading += glm::radians(4.0f) * tape.step;
    const glm::quat rotation = start.Rotation() * glm::angleAxis(heading, glm::vec3(0, 1, 0)) *
                               glm::angleAxis(pitch, glm::vec3(1, 0, 0)) *
                               glm::angleAxis(bank, glm::vec3(0, 0, 1));
    at += rotation * glm::vec3(0, 0, 1) * speed * tape.step;
    tape.samples.push_back({at, rotation});
  }
  return tape;
}

// A best run flying on from `now` at `velocity` (m/s) gaining `accel` (m/s²), a little quicker, just
// ahead and to the right: its sample k is where that run is at the attempt's step k, from `from` on.
FlightTape Ahead(const Transform& now, glm::vec3 velocity, glm::vec3 accel, std::size_t from) {
  FlightTape tape{.mode = 4, .level = 0, .step = 0.02f, .finish = 60.0f, .model = "corkscrew", .samples = {}};
  const glm::vec3 start = now.Position() + now.Rotation() * glm::vec3(9.0f, 2.0f, 12.0f);
  for (std::size_t k = 0; k < from + 3000; ++k) {
    const float t = k < from ? 0.0f : static_cast<float>(k - from) * tape.step;
    tape.samples.push_back({start + (velocity * t + 0.5f * accel * t * t) * 1.02f, now.Rotation()});
  }
  return tape;
}

// Past the objective card, then the view's set-up once the flight has started.
class RecordsShowcaseDirector : public Component {
public:
  View view = View::Ghost;

  void OnFrame() override {
    if (done_) return;
    // Straight past the race's briefing, as a player who has heard it before.
    if (auto game = GameManager::GetInstance(); game && game->Dialouges && game->Dialouges->ActiveSelf()) {
      game->SkipDialogues();
      return;
    }
    if (auto panel = Find<ObjectivePanel>()) {
      panel->ContinueButton();
      return;
    }
    auto level = LevelManager::GetInstance();
    AeroplaneController* plane = level ? level->aeroplaneController.Get() : nullptr;
    const auto* body = plane ? plane->GetEntity().GetComponent<RigidBody>() : nullptr;
    // Past the race's start countdown: the aircraft is free to fly.
    if (!level || !level->once || !body || body->IsKinematic() || !level->levelStartPoint) return;
    if (view == View::Replay) {
      done_ = true;
      if (auto game = GameManager::GetInstance()) game->HideControls();
      if (auto replay = Find<FlightReplay>()) {
        replay->Play(Departure(level->levelStartPoint->GetTransform(), 40.0f, 9.0f));
        replay->Seek(14.0f);
      }
      return;
    }
    // The ghost joins once the aircraft has gathered speed, on the path it is flying.
    const double now = GetTime().GameTime();
    if (startedAt_ < 0.0) {
      startedAt_ = now;
      return;
    }
    if (now - startedAt_ < 0.8 && !sampledAt_) {
      return;
    }
    if (!sampledAt_) {
      sampledAt_ = now;
      velocity_ = body->Velocity();
      return;
    }
    if (now - *sampledAt_ < 0.5) return;
    done_ = true;
    const glm::vec3 accel = (body->Velocity() - velocity_) / static_cast<float>(now - *sampledAt_);
    if (auto records = Find<FlightRecords>()) {
      records->SetGhost(
          Ahead(plane->GetTransform(), body->Velocity(), accel, records->LastFlight().samples.size()));
    }
  }

private:
  bool done_ = false;
  double startedAt_ = -1.0;
  std::optional<double> sampledAt_;
  glm::vec3 velocity_{0.0f};
};

SceneBuilder Showcase(View view) {
  return [view](Scene& scene) {
    GameConstants::SetModeSelected(4);
    GameConstants::SetRacingLevelSelected(0);
    BuildGameplayScene(scene);
    scene.CreateEntity("ShowcaseDirector").AddComponent<RecordsShowcaseDirector>().view = view;
  };
}

}  // namespace

void RegisterRecordsShowcaseScenes(SceneManager& scenes) {
  scenes.Register(records_showcase_names::kGhost, Showcase(View::Ghost));
  scenes.Register(records_showcase_names::kReplay, Showcase(View::Replay));
}

}  // namespace sky
