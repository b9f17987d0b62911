/*
 * Decides when achievements unlock, records each one in the player data and announces them through
 * a queue of toasts. Two paths lead to Unlock: the Report calls, made as flight events happen, and
 * CheckStore, which recomputes progress from stars, career levels and owned aircraft. OnFrame
 * repeats the second path on a timer and also advances the toast queue. The stored flag decides
 * whether an unlock is new, so a repeated event ends in Unlock without effect.
 */
#include "records/achievement_board.h"

#include <algorithm>

#include "core/game_constants.h"
#include "core/player_data.h"
#include "gameplay/level_play_calls.h"

namespace sky {
namespace {

constexpr double kCheckPeriod = 0.5;  // real seconds between looks at the store

int CareerProgress(int mode) {
  switch (mode) {
    case 1:
      return GameConstants::GetPickAndDropLevelSelected();
    case 2:
      return GameConstants::GetAirDropLevelSelected();
    case 3:
      return GameConstants::GetRescueLevelSelected();
    case 4:
      return GameConstants::GetRacingLevelSelected();
    case 5:
      return GameConstants::GetBonusLevelSelected();
    default:
      return 0;
  }
}

int LearnerLevelsWithStars(int levels, int stars) {
  int n = 0;
  for (int i = 0; i < levels; ++i) n += GameConstants::GetLearnerLevelBestStars(i) >= stars ? 1 : 0;
  return n;
}

// Aircraft numbers start at 1 while the unlock slots start at 0: aircraft 1 is read from slot 0.
bool Owned(int aircraftNumber) { return GameConstants::GetAirplaneUnlock(aircraftNumber - 1) == 1; }

}  // namespace

bool AchievementBoard::IsUnlocked(const std::string& id) { return PlayerData().GetInt(StoreKey(id), 0) == 1; }

bool AchievementBoard::Unlock(const std::string& id) {
  if (IsUnlocked(id)) return false;
  PlayerData().SetInt(StoreKey(id), 1);
  const AchievementDef* def = book.Find(id);
  // An id that the book doesn't hold still unlocks, and its toast shows the id itself.
  pending_.push_back(def ? def->title : id);
  // A size of 1 means no toast was on screen, so this one starts now; otherwise it waits for
  // OnFrame to reach it.
  if (pending_.size() == 1) ShowNextToast();
  return true;
}

int AchievementBoard::UnlockedCount() const {
  return static_cast<int>(std::count_if(book.achievements.begin(), book.achievements.end(),
                                        [](const AchievementDef& def) { return IsUnlocked(def.id); }));
}

// An unlocked achievement reports have equal to need whatever the store says now, so its progress
// can't fall back. Need is kept at 1 or more for the kinds that ask for all of something, because
// the panel divides by it.
AchievementProgress AchievementBoard::Progress(const AchievementDef& def) const {
  const bool done = IsUnlocked(def.id);
  switch (def.kind) {
    case AchievementKind::LearnerFinished:
      return {done ? def.count : std::min(def.count, LearnerLevelsWithStars(totals.learnerLevels, 1)),
              def.count};
    case AchievementKind::LearnerStars: {
      const int need = std::max(1, totals.learnerLevels);
      return {done ? need : LearnerLevelsWithStars(totals.learnerLevels, 5), need};
    }
    case AchievementKind::ModeFinished: {
      const int need = std::max(1, totals.levelsPerMode[def.mode]);
      // Clamped so that the count stays within the mode's levels: a stored 12 with 10 levels gives
      // 10 / 10.
      return {done ? need : std::clamp(CareerProgress(def.mode), 0, need), need};
    }
    case AchievementKind::Hangar: {
      const int need = std::max(1, static_cast<int>(totals.aircraftNumbers.size()));
      const int have = static_cast<int>(
          std::count_if(totals.aircraftNumbers.begin(), totals.aircraftNumbers.end(), Owned));
      return {done ? need : have, need};
    }
    // Kinds without a running count, such as a take-off or one owned aircraft, are either 0 / 1 or
    // 1 / 1.
    default:
      return {done ? 1 : 0, 1};
  }
}

void AchievementBoard::UnlockKind(AchievementKind kind, const auto& earned) {
  for (const AchievementDef& def : book.achievements) {
    if (def.kind == kind && earned(def)) Unlock(def.id);
  }
}

void AchievementBoard::ReportTakeOff() {
  UnlockKind(AchievementKind::TakeOff, [](const AchievementDef&) { return true; });
}

void AchievementBoard::ReportLevelFinished(const FinishedFlight& flight) {
  if (flight.mode == 4 && flight.raceMargin >= 0.0f) {
    // The comparison is strict: with a margin of 0, a lead of 0.0 earns nothing and 0.1 unlocks.
    UnlockKind(AchievementKind::RaceWon,
               [&](const AchievementDef& def) { return flight.raceMargin > def.margin; });
  }
  if (flight.undamaged) UnlockKind(AchievementKind::CleanFlight, [](const AchievementDef&) { return true; });
  // Results that are already stored when the flight is reported unlock here, without waiting for
  // the next timed look.
  CheckStore();
}

void AchievementBoard::ReportAutoLanding(const std::string& runway) {
  UnlockKind(AchievementKind::AutoLanding, [&](const AchievementDef& def) { return def.runway == runway; });
}

void AchievementBoard::CheckStore() {
  for (const AchievementDef& def : book.achievements) {
    switch (def.kind) {
      case AchievementKind::LearnerFinished:
      case AchievementKind::LearnerStars:
      case AchievementKind::ModeFinished:
      case AchievementKind::Hangar: {
        // A mode or course with no levels in this build is never "all finished".
        const bool empty =
            (def.kind == AchievementKind::ModeFinished && totals.levelsPerMode[def.mode] == 0) ||
            (def.kind == AchievementKind::LearnerStars && totals.learnerLevels == 0) ||
            (def.kind == AchievementKind::Hangar && totals.aircraftNumbers.empty());
        // With no levels in a mode, need is still raised to 1, so stored progress of 1 would read
        // as finished; the empty flag prevents that.
        const AchievementProgress progress = Progress(def);
        if (!empty && progress.have >= progress.need) Unlock(def.id);
        break;
      }
      case AchievementKind::AircraftOwned:
        if (Owned(def.aircraft)) Unlock(def.id);
        break;
      default:
        break;
    }
  }
}

void AchievementBoard::OnStart() {
  // Hidden before the check, because CheckStore may unlock something and show the toast at once.
  SetActiveIfSet(toast, false);
  CheckStore();
  lastCheck_ = GetTime().RealTime();
}

void AchievementBoard::OnFrame() {
  const double now = GetTime().RealTime();
  if (now - lastCheck_ >= kCheckPeriod) {
    lastCheck_ = now;
    // Taken before the look, so the look's own unlocks count as a change and the next look runs.
    StoreLook look{PlayerData().Serial(), PlayerData().SetCount(), totals, {}};
    // The first timed look runs because lastLook_ is still empty. The cheap counters are compared
    // first and the whole book last.
    if (!lastLook_ || lastLook_->store != look.store || lastLook_->sets != look.sets ||
        lastLook_->totals != look.totals || lastLook_->achievements != book.achievements) {
      // The book is copied only when a look runs, which spares the copy on skipped ones.
      look.achievements = book.achievements;
      lastLook_ = std::move(look);
      CheckStore();
    }
  }
  // The title on screen stays at the front until its time is up, then the next follows. Three
  // unlocks at once with 3 seconds each appear at about 0, 3 and 6 seconds.
  if (!pending_.empty() && toastShownAt_ >= 0.0 && now - toastShownAt_ >= toastSeconds) {
    pending_.pop_front();
    ShowNextToast();
  }
}

void AchievementBoard::ShowNextToast() {
  if (pending_.empty()) {
    // A negative time marks that no toast is showing, which keeps the expiry test in OnFrame from
    // running.
    toastShownAt_ = -1.0;
    SetActiveIfSet(toast, false);
    return;
  }
  toastShownAt_ = GetTime().RealTime();
  if (Text* title = toastTitle.Get()) title->text = pending_.front();
  SetActiveIfSet(toast, true);
}

}  // namespace sky
