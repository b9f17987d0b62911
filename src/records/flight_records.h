#pragma once
// The records of the gameplay scene. While a learner or career level is played it records the
// aircraft's pose every physics step; when scoring reports the end (LevelRecords) it keeps the
// level's best time and names it on the result panel, saves the run as the level's ghost when it
// is the best of a learner or race level, tells the achievements how the flight went, and keeps
// the run as the last flight for the replay. In the next attempt of such a level the ghost of the
// best run flies beside the player from the start of play, step for step as it was recorded.
// In free flight it starts the aircraft where a replay handed it over (take_over.h).
//
// A ghost file that cannot be read is named in the log and the level is flown without a ghost; a
// ghost that cannot be saved is named in the log and the old one stays.

#include <functional>
#include <future>
#include <optional>
#include <string>

#include "core/singleton.h"
#include "gameplay/gameplay_links.h"
#include "platform/scene/entity.h"
#include "platform/ui/text.h"
#include "records/flight_tape.h"

namespace sky {

class AeroplaneController;

class FlightRecords : public Singleton<FlightRecords>, public LevelRecords {
public:
  // Waits for the last ghost's sync to disk.
  ~FlightRecords() override;

  // ---- Scene values ----
  Ref<Text> bestText;  // on the result panel: "best 0:41"; may be empty
  // Builds the see-through ghost of an aircraft model at the scene's root (inactive is fine).
  std::function<Entity*(Scene&, const std::string& modelId)> buildGhost;

  // ---- LevelRecords ----
  void LevelCompleted(float seconds, int stars) override;
  void LevelLost() override;

  // The run being recorded, or the last one once the level has ended.
  const FlightTape& LastFlight() const { return tape_; }
  bool HasLastFlight() const { return ended_ && tape_.samples.size() > 1; }
  // The ghost flying this attempt (empty when none).
  Ref<Entity> Ghost() const { return ghost_; }
  const std::optional<FlightTape>& GhostTape() const { return ghostTape_; }

  // Flies `ghost` beside this attempt: its sample k at the attempt's physics step k.
  void SetGhost(FlightTape ghost);

  // Levels whose best run is kept as a ghost: the learner course and races.
  static bool KeepsGhost(int mode) { return mode == 0 || mode == 4; }

  void OnPhysicsStep() override;
  void OnFrame() override;

private:
  void StartRecording(int mode, int index, const std::string& model);
  void LoadGhost();
  void Watch(Entity& aircraft);
  void ApplyTakeOver(AeroplaneController& plane);
  float RaceMargin() const;
  void WaitForGhostSync();

  FlightTape tape_;
  bool recording_ = false;
  bool ended_ = false;
  std::optional<FlightTape> ghostTape_;
  Ref<Entity> ghost_;
  Ref<Entity> watched_;
  std::future<void> ghostSync_;  // the saved ghost's sync to disk, on a thread of its own
};

}  // namespace sky
