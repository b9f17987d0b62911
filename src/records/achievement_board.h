#pragma once
// The achievements of one scene: which are unlocked (in the player data, one int flag
// "Achievement." + id each), how far the player is towards each, and a toast that names every
// achievement the moment it unlocks. Flights report their events here; what the store already
// says (stars, career progress, aircraft owned) is checked when the scene starts and every half
// second of real time, so a purchase or a finished mode unlocks without a call of its own (a look
// is skipped while neither the store nor the book nor the totals changed: it would find nothing).
// An achievement unlocks once: later events for it change nothing and show no toast.

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/scene/entity.h"
#include "platform/ui/text.h"
#include "records/achievement_book.h"

namespace sky {

// How much of the game there is, for the achievements that ask for all of something.
struct AchievementTotals {
  int learnerLevels = 0;
  std::array<int, 6> levelsPerMode{};  // levels of each mode 0..5
  std::vector<int> aircraftNumbers;    // every aircraft of the hangar, one-based

  bool operator==(const AchievementTotals&) const = default;
};

// A finished level, as the achievements see it.
struct FinishedFlight {
  int mode = 0;
  float raceMargin = -1.0f;  // seconds ahead of the nearest opponent; < 0: not a race or none
  bool undamaged = false;    // the aircraft kept all its health
};

struct AchievementProgress {
  int have = 0;
  int need = 1;
};

class AchievementBoard : public Singleton<AchievementBoard> {
public:
  // ---- Scene values ----
  AchievementBook book;
  AchievementTotals totals;
  Ref<Entity> toast;          // shown while an unlock is announced; may be empty
  Ref<Text> toastTitle;       // the unlocked achievement's title
  float toastSeconds = 3.0f;  // real seconds each toast shows

  static std::string StoreKey(const std::string& id) { return "Achievement." + id; }
  static bool IsUnlocked(const std::string& id);
  // Unlocks `id`; true when it was locked (and a toast is queued).
  bool Unlock(const std::string& id);
  AchievementProgress Progress(const AchievementDef& def) const;
  int UnlockedCount() const;

  // ---- Events ----
  void ReportTakeOff();
  void ReportLevelFinished(const FinishedFlight& flight);
  void ReportAutoLanding(const std::string& runway);
  // Unlocks whatever the store already earns.
  void CheckStore();

  // The titles waiting for their toast, the one on screen first.
  const std::deque<std::string>& PendingToasts() const { return pending_; }

  void OnStart() override;
  void OnFrame() override;

private:
  void UnlockKind(AchievementKind kind, const auto& earned);
  void ShowNextToast();

  std::deque<std::string> pending_;
  double toastShownAt_ = -1.0;
  double lastCheck_ = -1.0;
  // What CheckStore read at the last half-second look; a look at the same again is skipped.
  struct StoreLook {
    std::uint64_t store = 0;  // PlayerStore::Serial()
    std::uint64_t sets = 0;   // PlayerStore::SetCount()
    AchievementTotals totals;
    std::vector<AchievementDef> achievements;
  };
  std::optional<StoreLook> lastLook_;
};

}  // namespace sky
