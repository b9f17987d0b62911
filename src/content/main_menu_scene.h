#pragma once
// The main menu scene "MainMenu", assembled from assets/data: the sound controller, the display
// stand and its cameras, the panels of the menu (title, mode selection, learner levels, free-flight
// airfields, hangar, profile editor, quit, loading) with their top bars, the overlays beside the
// stack (fake loading, chest reveal, coming-soon banner) and the MainMenuManager that drives them.
// A data file that cannot be read is logged by name; the menu then shows what it has.

namespace sky {

class Scene;

void BuildMainMenuScene(Scene& scene);

}  // namespace sky
