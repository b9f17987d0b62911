#pragma once
// What the records feature shows, in the game's look:
//   AddAchievementBoard      a scene's achievements (the book of assets/data/achievements.json and
//                            the game's level and hangar totals) with the unlock toast at the top
//                            of the screen
//   BuildAchievementsPanel   the menu's achievements panel: a card per achievement with its
//                            progress, under a top bar with a back button
//   BuildGhostAircraft       a see-through model of an aircraft, for the ghost of a best run
//   AddFlightReplay          the gameplay scene's last-flight replay and its controls

#include <functional>
#include <string>

#include "platform/scene/scene.h"
#include "records/achievement_board.h"
#include "records/flight_replay.h"

namespace sky {

// Top: centred under the flight HUD's top row. TopRight: under a menu's top bar on the right,
// where the title screen keeps its aircraft and no button.
enum class ToastPlace { Top, TopRight };
AchievementBoard& AddAchievementBoard(Scene& scene, int sortOrder, ToastPlace place);
Entity& BuildAchievementsPanel(Scene& scene, int sortOrder, std::function<void()> back);
// Null when no model can be read at all; an unknown id gets the first model.
Entity* BuildGhostAircraft(Scene& scene, const std::string& modelId);
// On `owner`, with its controls in a canvas of `sortOrder`; `resultPanel` gives way to it.
FlightReplay& AddFlightReplay(Scene& scene, Entity& owner, int sortOrder, Entity& resultPanel);

}  // namespace sky
