#pragma once
// One entry of the learner level list: the level's picture, its gold reward and its number. The
// main menu fills it from the level record; pressing its button chooses the level. It also shows
// the best stars the player has earned on it and whether it is the next level to fly.

#include <optional>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace sky {

class LevelTile : public Component {
public:
  Ref<UiImage> LevelBg;            // the level picture
  Ref<Text> CoinText;              // the level's gold reward
  Ref<UiImage> LevelNumberSprite;  // number picture; carries a tween that plays only on the highlighted tile
  int LevelNumber = 0;             // one-based
  Ref<Entity> LockImage;           // padlock shown over a locked tile (may be empty)
  Ref<Text> NumberText;            // the number as text, for tiles without number pictures (may be empty)
  Ref<Entity> StarRow;             // the stars, shown once the level is open (may be empty)
  std::vector<Ref<Entity>> Stars;  // filled stars, in order; the first n show n stars
  Ref<Entity> NextMark;            // marks the next level to fly (may be empty)
  Ref<Entity> BestTimeMark;        // holds the best time; hidden while there is none (may be empty)
  Ref<Text> BestTimeText;          // "best 0:41" (may be empty)

  // Fills the tile: LevelNumber := Levelnum, the pictures and the gold text.
  void ChangeUI(const std::string& LevelImage, const std::string& Coins, const std::string& LevelNumberImage,
                int Levelnum);
  // Bound to the tile's button: the main menu's LevelSelected(LevelNumber - 1).
  void SelectLevel();
  // Makes the number picture's tween play when it starts (the tile is made in the same frame).
  void AnimateLevelNumber();
  // Shows or hides the padlock; a locked level shows no stars.
  void ShowLocked(bool locked);
  // Fills the first `best` stars (0 to the number of stars).
  void ShowStars(int best);
  void ShowNext(bool next);
  // The level's best finishing time in seconds; none hides the label.
  void ShowBestTime(std::optional<float> seconds);
};

}  // namespace sky
