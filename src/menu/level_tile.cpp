/*
 * Writes a level's data into the tile's widgets, passing over references that are not set, so
 * templates with fewer parts work too. LevelNumber is what SelectLevel goes by, so ChangeUI has to
 * run before the button is used.
 */
#include "menu/level_tile.h"

#include "menu/main_menu_manager.h"
#include "platform/anim/tween.h"
#include "records/best_times.h"

namespace sky {

void LevelTile::ChangeUI(const std::string& LevelImage, const std::string& Coins,
                         const std::string& LevelNumberImage, int Levelnum) {
  LevelNumber = Levelnum;
  if (LevelBg) LevelBg->sprite = LevelImage;
  if (CoinText) CoinText->text = Coins;
  if (LevelNumberSprite) LevelNumberSprite->sprite = LevelNumberImage;
  if (NumberText) NumberText->text = std::to_string(Levelnum);
}

void LevelTile::SelectLevel() {
  // The tile counts from one and the menu from zero: tile 3 selects index 2.
  if (auto menu = MainMenuManager::GetInstance()) menu->LevelSelected(LevelNumber - 1);
}

void LevelTile::AnimateLevelNumber() {
  if (!LevelNumberSprite) return;
  if (auto* tween = LevelNumberSprite->GetEntity().GetComponent<Tween>()) tween->autoPlay = true;
}

void LevelTile::ShowLocked(bool locked) {
  if (LockImage) LockImage->SetActive(locked);
  if (StarRow) StarRow->SetActive(!locked);
}

void LevelTile::ShowStars(int best) {
  for (std::size_t i = 0; i < Stars.size(); ++i) {
    // A best of 2 switches on stars 0 and 1 and switches off the rest, so a reused tile shows no
    // stale stars.
    if (Stars[i]) Stars[i]->SetActive(static_cast<int>(i) < best);
  }
}

void LevelTile::ShowNext(bool next) {
  if (NextMark) NextMark->SetActive(next);
}

void LevelTile::ShowBestTime(std::optional<float> seconds) {
  if (Text* text = BestTimeText.Get(); text && seconds) text->text = best_times::Label(*seconds);
  if (BestTimeMark) BestTimeMark->SetActive(seconds.has_value());
}

}  // namespace sky
