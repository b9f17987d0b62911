#pragma once
// What the flight HUD tells the pilot about where to go: the objective strip (the current target
// and how far it is), a marker on the target while it is in view and an arrow at the screen's
// edge pointing to it while it is not, the flash of a checkpoint passed, and short cues: a missed
// opening, the map's edge coming up, the turn-back at the edge.
//
//   HUD/Controls/Guidance      full-screen area the marker and the arrow move in
//     Marker (Distance)        on the target's opening
//     Arrow                    at the edge, turned towards the target
//   HUD/Controls/Objective/Text  "Ring 2 of 5 · 850 m"
//   HUD/Controls/Cue/Text      "Missed — turn back", "Leaving the area", ...
//   HUD/Controls/PassFlash     a brief wash of colour when a checkpoint is passed

#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "content/data/box_volume.h"
#include "platform/scene/component.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"

namespace sky {

class LevelManager;

class HudGuidance : public Component {
public:
  Ref<UiRect> area;
  Ref<UiRect> marker;
  Ref<Text> markerDistance;
  Ref<UiRect> arrow;
  Ref<Text> objective;
  Ref<Text> cue;
  Ref<UiImage> flash;
  std::vector<data::BoxVolume> mapEdge;  // the turn-back volumes
  float leavingWarningSeconds = 5.0f;    // the warning shows this long before the edge is reached
  float cueSeconds = 2.5f;               // real seconds a cue stays up

  void OnLateFrame() override;

  // The strip's words for a target, e.g. "Ring 2 of 5 · 850 m".
  static std::string ObjectiveLine(const std::string& what, float metres);
  // Seconds until a point moving at `velocity` enters one of `volumes`; negative when it never does
  // within `within` seconds.
  static float SecondsToVolumes(const std::vector<data::BoxVolume>& volumes, const glm::vec3& point,
                                const glm::vec3& velocity,
                                float within = std::numeric_limits<float>::infinity());

private:
  void ShowCue(const std::string& text, double until);
  void PlaceMarker(const glm::vec3& target, float metres);
  // Puts ObjectiveLine(what, metres) on the strip, made again only when its words change.
  void SayObjective(std::string_view what, float metres);
  // TargetName, kept while nothing it is made of can have changed (it walks the next ring's
  // crates).
  const std::string& CachedTargetName(const LevelManager& level, int index);

  struct TargetKey {
    const LevelManager* level = nullptr;
    int index = -1;
    std::size_t count = 0;
    ObjectHandle checkpoint, next;
    int mode = 0;
    std::uint64_t structure = 0;  // StructureStamp()
    bool operator==(const TargetKey&) const = default;
  };
  TargetKey targetKey_;
  std::string targetName_;
  // The lines last made, with what they were made from (metres rounded as shown).
  std::string objectiveWhat_, objectiveLine_;
  int objectiveMetres_ = -1;
  std::string markerLine_;
  int markerMetres_ = -1;

  int lastCount_ = -1;
  bool armed_ = true;  // the aircraft's turn-back was armed last frame
  double cueUntil_ = -1.0;
  double flashUntil_ = -1.0;
  double shownMiss_ = -1.0;
  std::string cueText_;
};

}  // namespace sky
