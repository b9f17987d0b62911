#pragma once
// The story's models of assets/data/story_models.json (written by tools/worldgen): the dialogue
// figures, each built with its animation states, and the hazards' props.

#include <string>
#include <vector>

#include "content/data/model_part.h"
#include "platform/scene/scene.h"

namespace sky {

struct StoryModel {
  std::string id;
  std::vector<data::ModelPart> parts;
};

struct StoryModels {
  std::vector<StoryModel> figures;  // "pilot", "controller"
  std::vector<StoryModel> hazards;  // "missile", "fuel_tank", "radar", "rocket_rack"

  const StoryModel* Figure(const std::string& id) const;
  const StoryModel* Hazard(const std::string& id) const;

  // The game's file, read once; empty (with the reason logged) when it cannot be read.
  static const StoryModels& Shared();
};

// A figure standing at `position` facing `headingDegrees`, with an Animator holding every state
// a dialogue character plays ("Idle", "Talking" .. "Talking4", "Waving", the cheering, sitting and
// pilot states) on real time, and its IdleTalkAnimator. Empty when the model is unknown.
Entity* BuildFigure(Scene& scene, Entity& parent, const std::string& id, const glm::vec3& position,
                    float headingDegrees);
// A hazard prop's parts under a new entity (no colliders); empty when the model is unknown.
Entity* BuildHazardModel(Scene& scene, Entity& parent, const std::string& id, const std::string& name,
                         float scale = 1.0f);

}  // namespace sky
