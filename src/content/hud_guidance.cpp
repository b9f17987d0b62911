#include "content/hud_guidance.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "flight/aeroplane_controller.h"
#include "gameplay/drop_item.h"
#include "gameplay/free_flying_level_manager.h"
#include "gameplay/level_manager.h"
#include "gameplay/mission_check_point.h"
#include "gameplay/opening_pass.h"
#include "platform/render/camera.h"
#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"
#include "platform/time/time.h"

namespace sky {
namespace {

// Reference units between the arrow's centre and the screen's edge: inside the stick, the speed
// slider, the read-outs and the top buttons, so it never sits on a control.
constexpr glm::vec2 kEdgeInset{260.0f, 190.0f};
constexpr float kMarkerInset = 70.0f;  // nearer the edge than this the marker gives way to the arrow

int RoundedMetres(float metres) { return static_cast<int>(std::round(metres / 10.0f)) * 10; }

// Leaves a text that already says `line` alone.
void Say(const Ref<Text>& text, const std::string& line) {
  if (Text* t = text.Get(); t && t->text != line) t->text = line;
}

void Show(const Ref<UiRect>& rect, bool shown) {
  if (UiRect* r = rect.Get()) {
    if (r->GetEntity().ActiveSelf() != shown) r->GetEntity().SetActive(shown);
  }
}

// What the active checkpoint asks of the pilot, in the strip's words.
std::string TargetName(const LevelManager& level, int index) {
  const int count = static_cast<int>(level.CheckPoints.size());
  Entity* checkpoint = level.CheckPoints[index].Get();
  if (index < count - 1) {
    std::string ring = "Ring " + std::to_string(index + 1) + " of " + std::to_string(count - 1);
    // The crates go with the next ring: this one stands over a drop zone.
    Entity* next = level.CheckPoints[index + 1].Get();
    if (next && !next->GetComponentsInChildren<DropItem>(true).empty()) return "Drop zone: " + ring;
    return ring;
  }
  if (checkpoint && checkpoint->GetComponent<OpeningPass>()) return "Finish gate";
  return level.levelDetails.ModeNumber == 1 ? "Passenger stop: land on the runway" : "Land on the runway";
}

// A mission point's invitation in the strip's words.
const char* MissionName(MissionCheckPoint::MissionType type) {
  switch (type) {
    case MissionCheckPoint::PickAndDrop:
      return "Passenger mission";
    case MissionCheckPoint::Bonus:
      return "Bonus flight";
    case MissionCheckPoint::Racing:
      return "Race";
    case MissionCheckPoint::Rescue:
      return "Rescue mission";
    case MissionCheckPoint::AirDrop:
      return "Supply drop";
  }
  return "Mission";
}

// In free flight the nearest mission point is the target: flying into it starts its mission.
const MissionCheckPoint* NearestMissionPoint(Runtime& runtime, const glm::vec3& from) {
  const MissionCheckPoint* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  runtime.ForEachActive<MissionCheckPoint>([&](const MissionCheckPoint& point) {
    const float d = glm::distance(point.GetEntity().GetTransform().Position(), from);
    if (d < best) {
      best = d;
      nearest = &point;
    }
  });
  return nearest;
}

}  // namespace

std::string HudGuidance::ObjectiveLine(const std::string& what, float metres) {
  return what + " \u00b7 " + std::to_string(RoundedMetres(metres)) + " m";
}

float HudGuidance::SecondsToVolumes(const std::vector<data::BoxVolume>& volumes, const glm::vec3& point,
                                    const glm::vec3& velocity, float within) {
  // A box farther away than the point travels in `within` seconds cannot be entered in time: its
  // entry is not worked out. The slack covers the rounding of the entry worked out in box axes.
  const float reach = glm::length(velocity) * within * 1.001f + 1.0f;
  float best = -1.0f;
  for (const data::BoxVolume& box : volumes) {
    const glm::vec3 p = box.ToLocal(point);
    const glm::vec3 half = box.size * 0.5f;
    if (std::isfinite(reach) && glm::length(glm::max(glm::abs(p) - half, glm::vec3(0.0f))) > reach) continue;
    const glm::vec3 v = box.ToLocal(point + velocity) - p;
    // Slabs: the ray's entry into the box is the latest entry across the three axes.
    float enter = 0.0f, leave = std::numeric_limits<float>::max();
    bool misses = false;
    for (int axis = 0; axis < 3 && !misses; ++axis) {
      if (std::abs(v[axis]) < 1e-6f) {
        misses = std::abs(p[axis]) > half[axis];
        continue;
      }
      float t0 = (-half[axis] - p[axis]) / v[axis], t1 = (half[axis] - p[axis]) / v[axis];
      if (t0 > t1) std::swap(t0, t1);
      enter = std::max(enter, t0);
      leave = std::min(leave, t1);
      misses = enter > leave;
    }
    if (!misses && (best < 0.0f || enter < best)) best = enter;
  }
  return best <= within ? best : -1.0f;
}

const std::string& HudGuidance::CachedTargetName(const LevelManager& level, int index) {
  const auto handleAt = [&](int i) {
    return i < static_cast<int>(level.CheckPoints.size()) ? level.CheckPoints[i].Handle() : ObjectHandle{};
  };
  const TargetKey key{&level,
                      index,
                      level.CheckPoints.size(),
                      handleAt(index),
                      handleAt(index + 1),
                      level.levelDetails.ModeNumber,
                      StructureStamp()};
  if (!(key == targetKey_)) {
    targetName_ = TargetName(level, index);
    targetKey_ = key;
  }
  return targetName_;
}

void HudGuidance::SayObjective(std::string_view what, float metres) {
  if (const int rounded = RoundedMetres(metres); rounded != objectiveMetres_ || what != objectiveWhat_) {
    objectiveWhat_ = what;
    objectiveMetres_ = rounded;
    objectiveLine_ = ObjectiveLine(objectiveWhat_, metres);
  }
  Say(objective, objectiveLine_);
}

void HudGuidance::ShowCue(const std::string& text, double until) {
  cueText_ = text;
  cueUntil_ = until;
}

void HudGuidance::PlaceMarker(const glm::vec3& target, float metres) {
  UiRect* box = area.Get();
  Camera* camera = Camera::Main(GetRuntime());
  if (!box || !camera || !box->HasLayout()) {
    Show(marker, false);
    Show(arrow, false);
    return;
  }
  const glm::vec2 half = box->Size() * 0.5f;
  const glm::vec4 view = camera->ViewMatrix() * glm::vec4(target, 1.0f);
  const glm::vec4 clip = camera->ProjectionMatrix(half.x / std::max(half.y, 1.0f)) * view;
  const bool ahead = clip.w > 0.0f;
  const glm::vec2 ndc = ahead ? glm::vec2(clip) / clip.w : glm::vec2(0.0f);
  const glm::vec2 limit = glm::vec2(1.0f) - glm::vec2(kMarkerInset) / glm::max(half, glm::vec2(1.0f));
  if (ahead && std::abs(ndc.x) <= limit.x && std::abs(ndc.y) <= limit.y) {
    Show(arrow, false);
    Show(marker, true);
    if (UiRect* m = marker.Get()) m->anchoredPosition = ndc * half;
    if (const int rounded = RoundedMetres(metres); rounded != markerMetres_) {
      markerMetres_ = rounded;
      markerLine_ = std::to_string(rounded) + " m";
    }
    Say(markerDistance, markerLine_);
    return;
  }
  // Off screen: point along the view-space direction (behind the camera the projection flips).
  glm::vec2 dir(view.x, view.y);
  if (ahead) dir = ndc;
  if (glm::length(dir) < 1e-4f) dir = {0.0f, -1.0f};
  dir = glm::normalize(dir);
  const glm::vec2 reach = glm::max(half - kEdgeInset, glm::vec2(1.0f));
  const float scale =
      std::min(reach.x / std::max(std::abs(dir.x), 1e-4f), reach.y / std::max(std::abs(dir.y), 1e-4f));
  Show(marker, false);
  Show(arrow, true);
  if (UiRect* a = arrow.Get()) {
    a->anchoredPosition = dir * scale;
    a->GetTransform().localRotation =
        Transform::FromEuler({0.0f, 0.0f, glm::degrees(std::atan2(dir.y, dir.x))});
  }
}

// Each Ref is read once into a pointer: every `->` on a Ref looks its target up again.
void HudGuidance::OnLateFrame() {
  const double now = GetTime().RealTime();
  const LevelManager* level = LevelManager::GetInstance().Get();
  Entity* aircraft = level ? level->AirPlane.Get() : nullptr;
  AeroplaneController* plane = level ? level->aeroplaneController.Get() : nullptr;
  const int index = level ? level->checkpointcount : -1;
  Entity* checkpoint = level && level->once && aircraft && plane && index >= 0 &&
                               index < static_cast<int>(level->CheckPoints.size())
                           ? level->CheckPoints[index].Get()
                           : nullptr;
  const bool flying = checkpoint != nullptr;
  auto freeFlight = flying ? Ref<FreeFlyingLevelManager>() : FreeFlyingLevelManager::GetInstance();
  Entity* freeAircraft = freeFlight ? freeFlight->SelectedAirplane.Get() : nullptr;
  const MissionCheckPoint* mission =
      freeAircraft ? NearestMissionPoint(GetRuntime(), freeAircraft->GetTransform().Position()) : nullptr;
  if (mission) {
    const OpeningPass* opening = mission->GetEntity().GetComponent<OpeningPass>();
    const glm::vec3 aim = opening ? opening->AimPoint() : mission->GetEntity().GetTransform().Position();
    const float metres = glm::distance(aim, freeAircraft->GetTransform().Position());
    SayObjective(MissionName(mission->missionType), metres);
    PlaceMarker(aim, metres);
  } else if (!flying) {
    Show(marker, false);
    Show(arrow, false);
    if (Text* strip = objective.Get()) strip->text = "";
  } else {
    const OpeningPass* opening = checkpoint->GetComponent<OpeningPass>();
    const glm::vec3 aim = opening ? opening->AimPoint() : checkpoint->GetTransform().Position();
    const float metres = glm::distance(aim, aircraft->GetTransform().Position());
    SayObjective(CachedTargetName(*level, index), metres);
    PlaceMarker(aim, metres);

    if (lastCount_ >= 0 && index > lastCount_) flashUntil_ = now + 0.6;
    lastCount_ = index;
    if (opening && opening->MissedAt() > shownMiss_) {
      shownMiss_ = opening->MissedAt();
      ShowCue("Missed \u2014 turn back", now + cueSeconds);
    }
    // The turn-back at the edge has just fired: say what happened.
    if (armed_ && !plane->EndOfTerrainOnce)
      ShowCue("Edge of the map: turned back towards the start", now + 3.5);
    armed_ = plane->EndOfTerrainOnce;
    if (now >= cueUntil_ && plane->EndOfTerrainOnce) {
      const glm::vec3 velocity = aircraft->GetTransform().Forward() * plane->ForwardSpeed();
      const float seconds =
          SecondsToVolumes(mapEdge, aircraft->GetTransform().Position(), velocity, leavingWarningSeconds);
      if (seconds >= 0.0f && seconds <= leavingWarningSeconds)
        ShowCue("Leaving the area \u2014 turn back", now + 0.5);
    }
  }
  // The strip's pill shows only while it names a target.
  if (const Text* strip = objective.Get()) {
    if (Entity* pill = strip->GetEntity().Parent()) {
      const bool shown = !strip->text.empty();
      if (pill->ActiveSelf() != shown) pill->SetActive(shown);
    }
  }
  if (Text* line = cue.Get()) {
    const bool shown = now < cueUntil_;
    if (Entity* pill = line->GetEntity().Parent(); pill && pill->ActiveSelf() != shown)
      pill->SetActive(shown);
    if (!shown) {
      line->text.clear();
    } else if (line->text != cueText_) {
      line->text = cueText_;
    }
  }
  if (UiImage* f = flash.Get()) {
    const float left = static_cast<float>(flashUntil_ - now);
    const bool shown = left > 0.0f;
    if (f->GetEntity().ActiveSelf() != shown) f->GetEntity().SetActive(shown);
    f->color.a = shown ? 0.35f * left / 0.6f : 0.0f;
  }
}

}  // namespace sky
