#include "content/world_effects.h"

#include <spdlog/spdlog.h>

#include <glm/gtc/quaternion.hpp>

#include "content/model_builder.h"
#include "fx/change_color_randomly.h"
#include "fx/hide_object_if_altitude.h"
#include "fx/plane_flag_animation.h"
#include "fx/simple_rotator.h"
#include "fx/skybox_transition.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"

namespace sky {
namespace {

using data::BoxVolume;
using data::PartRole;

// A trigger box as a scene root on layer 2: the altitude ray and default casts pass through it.
Entity& TriggerVolume(Scene& scene, const std::string& name, const BoxVolume& box) {
  Entity& e = scene.CreateEntity(name);
  e.GetTransform().localPosition = box.centre;
  e.GetTransform().localRotation = Transform::FromEuler({0.0f, box.headingDegrees, 0.0f});
  e.SetLayer(kIgnoreRaycastLayer);
  e.AddComponent<BoxCollider>(BoxColliderDesc{.size = box.size, .isTrigger = true});
  return e;
}

void BuildSkyChanges(Scene& scene, const data::WorldData& world, const BuiltWorld& built) {
  int index = 0;
  for (const data::SkyChangeData& change : world.skyChanges) {
    const auto sky = built.skies.find(change.sky);
    // The loader refuses unknown sky names; a world built by hand may still lack one.
    if (sky == built.skies.end()) {
      spdlog::error("world: sky change {} names no built sky \"{}\"; left out", index, change.sky);
      continue;
    }
    Entity& volume =
        TriggerVolume(scene, "SkyChange " + std::to_string(index++) + " " + change.sky, change.volume);
    volume.AddComponent<SkyboxTransition>().skyboxMaterial = sky->second;
  }
}

void BuildNearbyTerrain(Scene& scene, const WorldAssets& assets) {
  if (!assets.cliffs.mesh) return;
  Entity& cliffs = scene.CreateEntity("Cliffs");
  cliffs.GetTransform().localPosition = assets.cliffs.origin;
  cliffs.SetTag("Ground");
  cliffs.SetLayer(kIgnoreRaycastLayer);
  cliffs.AddComponent<MeshRenderer>(assets.cliffs.mesh, WhiteMaterial());
  if (!assets.cliffs.colliders.indices.empty()) cliffs.AddComponent<MeshCollider>(assets.cliffs.colliders);
  // Drawn and solid only while the aircraft is near: out there they would cost frames for nothing.
  cliffs.SetActive(false);
  Entity& volume = TriggerVolume(scene, "NearbyTerrain", assets.world.nearbyTerrain.volume);
  volume.AddComponent<HideObjectIfAltitude>().Cliffs = &cliffs;
}

// A cloth mesh in the flag part's own frame, with enough columns along x for the wave to bend it.
MeshPtr FlagCloth(const data::ModelPart& part) {
  return primitives::Plane(
      {.width = part.size.x, .depth = part.size.z, .subdivisionsX = 16, .subdivisionsZ = 2});
}

void BuildLivelyParts(Scene& scene, const WorldAssets& assets) {
  int index = 0;
  for (const WorldAssets::LivelyPart& lively : assets.livelyParts) {
    const data::ModelPart& part = lively.part;
    Entity& e =
        scene.CreateEntity("Lively " + lively.model + " " + part.name + " " + std::to_string(index++));
    // The part's frame without its shape's size: the meshes below are made in metres.
    // Props are scaled uniformly, so the frame is a position, a rotation and one scale.
    const glm::mat4& m = lively.worldFromPart;
    const float scale = glm::length(glm::vec3(m[0]));
    e.GetTransform().localPosition = glm::vec3(m[3]);
    e.GetTransform().localRotation = glm::quat_cast(glm::mat3(m) / scale);
    e.GetTransform().localScale = glm::vec3(scale);
    auto colour = glm::vec4(part.colour, 1.0f);
    switch (part.role) {
      case PartRole::Flag: {
        auto cloth = std::make_shared<Material>("flag cloth");
        cloth->color = colour;
        cloth->doubleSided = true;
        e.AddComponent<MeshRenderer>(FlagCloth(part), cloth).castShadows = false;
        auto& wave = e.AddComponent<PlaneFlagAnimation>();
        wave.waveFrequency = 2.2f;
        wave.waveAmplitude = 0.12f;
        wave.waveSpeed = 5.0f;
        wave.animateWithin = 500.0f;  // a 3 m flag's 0.12 m wave is under a pixel beyond this
        break;
      }
      case PartRole::Spinner: {
        e.AddComponent<MeshRenderer>(PartShapeMesh(part), WhiteMaterial()).castShadows = false;
        // PartShapeMesh is white; the part's colour goes on the renderer's own material.
        e.GetComponent<MeshRenderer>()->MaterialInstance().color = colour;
        auto& turn = e.AddComponent<SimpleRotator>();
        turn.rotationSpeed = 90.0f;
        turn.direction = {0.0f, 1.0f, 0.0f};
        break;
      }
      case PartRole::Beacon: {
        // Unlit: a lamp shows its colour whatever the sun does.
        auto lamp = std::make_shared<Material>("beacon", MaterialShader::Unlit);
        lamp->color = colour;
        e.AddComponent<MeshRenderer>(PartShapeMesh(part), lamp).castShadows = false;
        auto& cycle = e.AddComponent<ChangeColorRandomly>();
        cycle.interval = 1.5f;
        cycle.seed = static_cast<unsigned>(index);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace

bool IsLivelyPart(const data::ModelPart& part) {
  return part.role == PartRole::Flag || part.role == PartRole::Spinner || part.role == PartRole::Beacon;
}

void BakeCliffs(WorldAssets& assets) {
  const data::NearbyTerrainData& nearby = assets.world.nearbyTerrain;
  if (nearby.cliffs.empty()) return;
  const glm::vec3 origin{nearby.volume.centre.x, 0.0f, nearby.volume.centre.z};
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "cliffs";
  MeshColliderDesc solid;
  for (const data::PropInstance& cliff : nearby.cliffs) {
    const data::PropModel* model = assets.world.FindPropModel(cliff.model);
    if (!model) continue;
    const glm::mat4 placement = PropPlacement(cliff.position - origin, cliff.headingDegrees, cliff.scale);
    AppendParts(*mesh, model->parts, placement);
    AppendSolid(solid, placement, model->collider.shape, model->collider.centre, model->collider.size);
  }
  mesh->MarkChanged();
  assets.cliffs = {origin, mesh, std::move(solid)};
}

void BuildWorldEffects(Scene& scene, WorldAssets& assets, BuiltWorld& built) {
  BuildSkyChanges(scene, assets.world, built);
  BuildNearbyTerrain(scene, assets);
  BuildLivelyParts(scene, assets);
}

}  // namespace sky
