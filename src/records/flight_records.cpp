/*
 * Follows one flight per object through a small state machine: waiting, recording, ended.
 * OnPhysicsStep drives it, starting the tape on the first flown step, appending a pose on later
 * steps and moving the ghost by the same step number. Scoring then calls LevelCompleted or
 * LevelLost, which stop the recording but leave tape_ filled for the replay. Nothing here clears
 * ended_, so a second run needs a new object. Ghost files are written in the frame that finishes
 * the level, while their sync runs on a thread held by ghostSync_.
 */
#include "records/flight_records.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <limits>
#include <system_error>

#include "core/player_data.h"
#include "flight/aeroplane_controller.h"
#include "flight/aeroplane_user_control_4axis.h"
#include "gameplay/free_flying_level_manager.h"
#include "gameplay/level_manager.h"
#include "gameplay/level_play_calls.h"
#include "platform/camera/dolly_cart.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/find.h"
#include "records/achievement_board.h"
#include "records/best_times.h"
#include "records/flight_watch.h"
#include "records/ghost_switch.h"
#include "records/take_over.h"

namespace sky {
namespace {

// Empty when the player data has no file path; LoadGhost and LevelCompleted then skip ghost files
// altogether.
std::filesystem::path DataFolder() {
  const std::filesystem::path& file = PlayerData().Path();
  return file.empty() ? std::filesystem::path{} : file.parent_path();
}

// Depth first, the root included, so with several tagged entities the first one on that walk wins;
// null when none has the tag.
const Entity* FindTagged(const Entity& root, const char* tag) {
  if (root.CompareTag(tag)) return &root;
  for (const Entity* child : root.Children()) {
    if (const Entity* found = FindTagged(*child, tag)) return found;
  }
  return nullptr;
}

}  // namespace

// A scene with a LevelManager never reaches the free flight part below, because the level branch
// returns on all its paths. A handed-over start is therefore applied only where there is no level.
void FlightRecords::OnPhysicsStep() {
  // Checked once: every `->` on a Ref looks its target up again, eight times a step here.
  if (LevelManager* level = Find<LevelManager>().Get()) {
    AeroplaneController* plane = level->aeroplaneController.Get();
    if (!plane) return;
    Watch(plane->GetEntity());
    const auto* body = plane->GetEntity().GetComponent<RigidBody>();
    // These conditions matter only for starting. Once recording runs, a cutscene or a kinematic
    // body does not stop the sampling.
    const bool flying = level->once && !level->isCutscenePlaying && body && !body->IsKinematic();
    // ended_ keeps a finished run from being overwritten: without it the next flown step would
    // start a new tape over the one the replay shows.
    if (!recording_ && !ended_ && flying) {
      StartRecording(level->levelDetails.ModeNumber, level->levelDetails.LevelNumber - 1,
                     level->levelDetails.GameplayAirplane);
    }
    if (!recording_) return;
    if (!level->once) {
      // The stage ended: the run is complete (or failed) here, and its ghost has nothing to show.
      recording_ = false;
      // The samples stay in tape_, and ended_ makes HasLastFlight offer them. LevelCompleted does
      // not look at recording_, so it can still save this run if it is called after this point.
      ended_ = true;
      SetActiveIfSet(ghost_, false);
      return;
    }
    const Transform& t = plane->GetTransform();
    tape_.samples.push_back({t.Position(), t.Rotation()});
    if (Entity* ghost = ghost_.Get(); ghost && ghostTape_) {
      // The pose just pushed is the current step, so the first sample has step 0. A ghost of 100
      // samples flies in steps 0 to 99 and is hidden from step 100, even if the player is still
      // flying.
      const std::size_t step = tape_.samples.size() - 1;
      const bool flies = ghosts::Shown() && step < ghostTape_->samples.size();
      if (flies) {
        const TapePose& pose = ghostTape_->samples[step];
        ghost->GetTransform().SetPosition(pose.position);
        ghost->GetTransform().SetRotation(pose.rotation);
      }
      // Comes after the pose is set, so a ghost that appears is already in its place for this
      // step.
      if (ghost->ActiveSelf() != flies) ghost->SetActive(flies);
    }
    return;
  }
  if (auto free = Find<FreeFlyingLevelManager>()) {
    if (AeroplaneController* plane = free->aeroplane.Get()) {
      // Called every step but acts only while a start is pending, which lets it wait until the
      // aircraft exists.
      ApplyTakeOver(*plane);
      Watch(plane->GetEntity());
    }
  }
}

// This only hides. Showing the ghost again is left to OnPhysicsStep, which has the pose for the
// step, so after the run the switch cannot bring it back.
void FlightRecords::OnFrame() {
  // The switch applies at once, also between physics steps and after the run.
  if (Entity* ghost = ghost_.Get(); ghost && !ghosts::Shown() && ghost->ActiveSelf()) ghost->SetActive(false);
}

// `index` is zero-based, one less than the level number. The new tape must be in place before
// LoadGhost, which takes the mode and level from it.
void FlightRecords::StartRecording(int mode, int index, const std::string& model) {
  recording_ = true;
  tape_ = FlightTape{.mode = mode,
                     .level = index,
                     .step = GetTime().PhysicsStep(),
                     .finish = 0.0f,
                     .model = model,
                     .samples = {}};
  if (KeepsGhost(mode)) LoadGhost();
}

void FlightRecords::LoadGhost() {
  const std::filesystem::path folder = DataFolder();
  if (folder.empty()) return;
  const std::filesystem::path file = GhostFile(folder, tape_.mode, tape_.level);
  std::error_code ec;
  // A level without a ghost yet is the normal case and is not logged, unlike a file that fails to
  // load.
  if (!std::filesystem::exists(file, ec)) return;
  FlightTape ghost;
  try {
    ghost = FlightTape::Load(file);
  } catch (const TapeFileError& error) {
    spdlog::error("records: {}; this flight has no ghost", error.what());
    return;
  }
  // The name of the file is not enough: a ghost copied or renamed from another level would load
  // without error, so the level written inside must match too.
  if (ghost.mode != tape_.mode || ghost.level != tape_.level) {
    spdlog::error("records: {} holds the run of mode {} level {}; this flight has no ghost", file.string(),
                  ghost.mode, ghost.level + 1);
    return;
  }
  SetGhost(std::move(ghost));
}

// The tape is replaced each time, but the entity is built once and reused. It starts inactive, and
// OnPhysicsStep shows it once it has a pose.
void FlightRecords::SetGhost(FlightTape ghost) {
  ghostTape_ = std::move(ghost);
  if (!ghost_ && buildGhost) {
    if (Entity* built = buildGhost(GetEntity().GetScene(), ghostTape_->model)) {
      built->SetActive(false);
      ghost_ = built;
    }
  }
}

// Cheap enough for every step: the same aircraft returns at once, and the component is added only
// when missing.
void FlightRecords::Watch(Entity& aircraft) {
  if (watched_.Get() == &aircraft) return;
  watched_ = &aircraft;
  if (!aircraft.GetComponent<FlightWatch>()) aircraft.AddComponent<FlightWatch>();
}

void FlightRecords::ApplyTakeOver(AeroplaneController& plane) {
  std::optional<TakeOverStart>& pending = PendingTakeOver();
  if (!pending) return;
  // `pending` refers to the shared store, so the start is copied before the reset. Clearing it
  // makes the handover happen once; otherwise each step would put the aircraft back.
  const TakeOverStart start = *pending;
  pending.reset();
  Entity& aircraft = plane.GetEntity();
  aircraft.GetTransform().SetPosition(start.position);
  aircraft.GetTransform().SetRotation(start.rotation);
  if (auto* body = aircraft.GetComponent<RigidBody>()) {
    body->SetPosition(start.position);
    body->SetRotation(start.rotation);
    body->SetVelocity(start.velocity);
    body->SetAngularVelocity(glm::vec3(0.0f));
    body->SetKinematic(false);
    // Held up for the start-in-air period, as any start in the air, while the pilot takes the stick.
    body->SetUseGravity(false);
  }
  if (auto* pilot = aircraft.GetComponent<AeroplaneUserControl4Axis>()) pilot->StartInAirFunc();
  SetVirtualAxis("Throttle", 1.0f);
  SetVirtualAxis("Speed", 1.0f);
}

// Seconds by which the closest opponent missed the line, or -1 when there is no opponent, no
// finish or no moving cart. Opponents 300 m away at 60 m/s and 400 m away at 100 m/s need 5 s and
// 4 s, so the margin is 4.
float FlightRecords::RaceMargin() const {
  auto level = Find<LevelManager>();
  if (!level || level->OtherAirPlanes.empty()) return -1.0f;
  const Entity* finish = FindTagged(level->GetEntity(), "Finish");
  if (!finish) return -1.0f;
  const glm::vec3 line = finish->GetTransform().Position();
  float margin = std::numeric_limits<float>::max();
  for (const Ref<Entity>& opponent : level->OtherAirPlanes) {
    const Entity* aircraft = opponent.Get();
    const auto* cart = aircraft ? aircraft->GetComponent<DollyCart>() : nullptr;
    // Skipping stopped carts also avoids a division by zero.
    if (!cart || cart->speed <= 0.0f) continue;
    // The opponents stop where they were when the player crossed the line.
    margin = std::min(margin, glm::distance(aircraft->GetTransform().Position(), line) / cart->speed);
  }
  return margin == std::numeric_limits<float>::max() ? -1.0f : margin;
}

FlightRecords::~FlightRecords() { WaitForGhostSync(); }

void FlightRecords::WaitForGhostSync() {
  // The future is not valid until a first sync has been started, and waiting on it then would be
  // undefined.
  if (ghostSync_.valid()) ghostSync_.wait();
}

// The run is marked as ended before the level is looked up, so the replay is available even when
// there is no LevelManager.
void FlightRecords::LevelCompleted(float seconds, int /*stars*/) {
  recording_ = false;
  ended_ = true;
  auto level = Find<LevelManager>();
  if (!level) return;
  const int mode = level->levelDetails.ModeNumber;
  const int index = level->levelDetails.LevelNumber - 1;
  // Record runs before Get, so the panel shows the new time when it was kept ("new best 0:41") and
  // the older, faster one when it was not.
  const bool newBest = best_times::Record(mode, index, seconds);
  if (Text* text = bestText.Get()) {
    const auto best = best_times::Get(mode, index);
    text->text = best ? (newBest ? "new " : "") + best_times::Label(*best) : "";
  }
  // Set before Save, which writes it into the file.
  tape_.finish = seconds;
  const std::filesystem::path folder = DataFolder();
  if (newBest && KeepsGhost(mode) && tape_.samples.size() > 1 && !folder.empty()) {
    try {
      const std::filesystem::path file = GhostFile(folder, mode, index);
      // The finish frame does not wait for the disk: the whole ghost is there at once, synced
      // beside the frames that follow.
      tape_.Save(file, TapeSync::Later);
      // Captures the path by value because the thread may outlive this call. It catches its own
      // errors, since the future is only waited on and would never hand them over.
      const auto sync = [file] {
        try {
          SyncToDisk(file);
        } catch (const TapeFileError& error) {
          spdlog::error("records: the best run's ghost may not survive a power loss: {}", error.what());
        }
      };
      // Lets an earlier sync finish before the next thread starts, so at most one is running.
      WaitForGhostSync();
      try {
        ghostSync_ = std::async(std::launch::async, sync);
      } catch (const std::system_error&) {
        sync();  // no thread to be had: sync here
      }
    } catch (const TapeFileError& error) {
      spdlog::error("records: the best run is not kept as a ghost: {}", error.what());
    }
  }
  if (auto board = Find<AchievementBoard>()) {
    const AeroplaneController* plane = level->aeroplaneController.Get();
    // Only mode 4 has a margin; other modes pass the same -1 that RaceMargin gives for no result.
    // Without an aircraft the flight does not count as undamaged.
    board->ReportLevelFinished(
        {.mode = mode,
         .raceMargin = mode == 4 ? RaceMargin() : -1.0f,
         .undamaged = plane && plane->AirplaneCurrentHealth() >= plane->AirplaneMaxHealth()});
  }
}

// Shows the stored best without recording a time or saving a ghost. The tape stays, so a lost
// flight can be replayed as well.
void FlightRecords::LevelLost() {
  recording_ = false;
  ended_ = true;
  if (Text* text = bestText.Get()) {
    auto level = Find<LevelManager>();
    const auto best =
        level ? best_times::Get(level->levelDetails.ModeNumber, level->levelDetails.LevelNumber - 1)
              : std::nullopt;
    text->text = best ? best_times::Label(*best) : "";
  }
}

}  // namespace sky
