#pragma once
// The chest reveal's two sides. The overlay owners (the main menu and the gameplay scene's game
// manager) create a reveal panel for each bundle paid; the panel plays the reveal and closes the
// overlay at its end. A bundle reaches the owners through this interface alone, so level play and
// the menus need nothing of the rewards subsystem but this header and the bundle's.

namespace sky {

class SpinnerRewards;

// The panel created for one bundle (on the root of the overlay owner's reveal template).
class ChestReveal {
public:
  virtual ~ChestReveal() = default;
  // Called once, right after the panel is created, with the bundle already credited. The panel
  // keeps a Ref to the bundle and ends by closing its owner's overlay.
  virtual void SetDataAndShowReward(SpinnerRewards& reward) = 0;
};

// A scene's owner of the reveal overlay.
class ChestRevealOverlay {
public:
  virtual ~ChestRevealOverlay() = default;
  // Shows the overlay and a new reveal panel for the bundle (remembering only the newest panel).
  virtual void GiveChestReward(SpinnerRewards& reward) = 0;
  // Hides the overlay and destroys the newest panel.
  virtual void CloseChestRewardPanel() = 0;
};

}  // namespace sky
