/*
 * Both functions look up what they need on each call and quietly do nothing when it is missing, so
 * callers need no checks of their own.
 */
#include "gameplay/level_play_calls.h"

#include <fmt/format.h>

#include "gameplay/game_manager.h"
#include "platform/input/virtual_axes.h"

namespace sky {

void WriteSpeedAndAltitude(const AeroplaneController& aircraft) {
  auto game = GameManager::GetInstance();
  if (!game) return;
  // Each text is checked separately, so either read-out works alone; a speed of 212.34 shows as
  // "212.3 km/h".
  if (Text* speed = game->SpeedText.Get()) speed->text = fmt::format("{:.1f} km/h", aircraft.ForwardSpeed());
  if (Text* altitude = game->AltitudeText.Get())
    altitude->text = fmt::format("{:.1f} m", aircraft.Altitude());
}

void SetVirtualAxis(const char* name, float value) {
  Runtime* runtime = Runtime::Current();
  if (!runtime) return;
  if (auto* axes = runtime->Service<VirtualAxes>()) axes->SetAxis(name, value);
}

}  // namespace sky
