// The objective panel before a flight and the free-flight mission panel.
#include "ads/ad_service.h"
#include "audio/sound_controller.h"
#include "gameplay/level_manager.h"
#include "gameplay/level_play_calls.h"
#include "gameplay/mission_objective_free_fly.h"
#include "gameplay/objective_panel.h"

namespace sky {

void MissionObjectiveFreeFly::SetMissionObjective(const std::string& titleText,
                                                  const std::string& MissionObjective) {
  if (Text* title = Title.Get()) title->text = titleText;
  if (Text* objective = MissionObjectiveText.Get()) objective->text = MissionObjective;
}

void ObjectivePanel::OnEnable() {
  auto level = LevelManager::GetInstance();
  // Read again at each showing, so the panel follows the current level's record; with no level
  // manager the text keeps what it had.
  if (Text* text = ObjectiveText.Get(); text && level) text->text = level->levelDetails.LevelObjective;
}

void ObjectivePanel::ContinueButton() {
  ads::LogEvent("Obj_continue_button");
  PlayButtonClick();
  // The panel is switched off before play starts, so the level manager takes over with it already
  // hidden. With no level manager the button just closes the panel.
  GetEntity().SetActive(false);
  if (auto level = LevelManager::GetInstance()) level->AfterObjectiveStartLevelPlaying();
}

}  // namespace sky
