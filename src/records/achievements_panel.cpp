/*
 * Repaints the achievement cards and the summary line from the scene's AchievementBoard. Refresh
 * keeps no state between calls: it reads the unlock flag and progress again each time, so an
 * unlock shows on the next frame while the panel is open.
 */
#include "records/achievements_panel.h"

#include <algorithm>

#include "platform/scene/find.h"
#include "records/achievement_board.h"

namespace sky {
namespace {

constexpr glm::vec4 kLitFace{0.20f, 0.30f, 0.22f, 1.0f};
constexpr glm::vec4 kDimFace{0.11f, 0.14f, 0.20f, 1.0f};
constexpr glm::vec4 kLitTitle{0.965f, 0.973f, 0.988f, 1.0f};
constexpr glm::vec4 kDimTitle{0.63f, 0.67f, 0.74f, 1.0f};

}  // namespace

void AchievementsPanel::Refresh() {
  auto board = Find<AchievementBoard>();
  if (!board) return;
  int unlocked = 0;
  for (const Card& card : cards) {
    const AchievementDef* def = board->book.Find(card.id);
    // A card whose id is not in the book keeps its present look and is not counted as unlocked.
    if (!def) continue;
    const bool done = AchievementBoard::IsUnlocked(card.id);
    unlocked += done ? 1 : 0;
    const AchievementProgress progress = board->Progress(*def);
    if (UiImage* face = card.face.Get()) face->color = done ? kLitFace : kDimFace;
    if (Text* title = card.title.Get()) title->color = done ? kLitTitle : kDimTitle;
    if (card.unlocked) card.unlocked->SetActive(done);
    if (card.locked) card.locked->SetActive(!done);
    if (Text* text = card.progress.Get()) {
      text->text = done ? "done" : std::to_string(progress.have) + " / " + std::to_string(progress.need);
    }
    if (UiImage* bar = card.bar.Get()) {
      // Progress keeps need at 1 or more for a parsed book, so this doesn't divide by zero; 3 of
      // 10 fills 0.3.
      bar->SetFillAmount(done ? 1.0f : static_cast<float>(progress.have) / static_cast<float>(progress.need));
    }
  }
  if (Text* text = summary.Get()) {
    text->text = std::to_string(unlocked) + " of " + std::to_string(cards.size()) + " unlocked";
  }
}

}  // namespace sky
