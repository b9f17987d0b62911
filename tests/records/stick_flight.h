#pragma once
// A level flown by the demo pilot working the stick, past the objective card, until `done`.

#include "scenarios/gameplay_world.h"

namespace sky::test {

// Flies mode `mode` level `index` (the career progress key set to it); true once `done` holds
// within `maxRealSeconds`.
inline bool FlyByStickUntil(GameplayWorld& w, int mode, int index, const std::function<bool()>& done,
                            double maxRealSeconds, const std::function<void()>& beforeFlight = {}) {
  if (mode == 4) GameConstants::SetRacingLevelSelected(index);
  w.Fly(mode, index);
  if (beforeFlight) beforeFlight();
  w.Autopilot(DemoPilot::Mode::Stick);
  return w.RunUntil(
      [&] {
        if (Entity* objective = w.Find("ObjectivePanel"); objective && objective->ActiveSelf()) {
          w.Press("ObjectivePanel/Card/Continue");
        }
        return done();
      },
      maxRealSeconds);
}

}  // namespace sky::test
