/*
 * Loads the part trees of story figures and hazards from JSON and builds entities from them.
 * StoryModels::Shared reads both lists once; BuildFigure and BuildHazardModel look a model up by
 * id and return null if it is absent, so callers must be ready for that. Figures also get an
 * Animator whose looping states are made here in code, from curves that turn named parts of the
 * tree. FigureStates is built afresh for each figure.
 */
#include <spdlog/spdlog.h>

#include "content/data/data_node.h"
#include "content/model_builder.h"
#include "content/story_models.h"
#include "platform/anim/animator.h"
#include "platform/app/asset_paths.h"
#include "platform/scene/entity.h"
#include "story/idle_talk_animator.h"

namespace sky {
namespace {

using data::DataNode;
using Property = AnimatorTrack::Property;

std::vector<StoryModel> ReadModels(const DataNode& root, std::string_view key) {
  std::vector<StoryModel> models;
  for (const DataNode& m : root.Array(key, 1)) {
    m.ExpectObject({"id", "parts"});
    models.push_back({m.String("id"), data::ParsePartTrees(m, "parts", false)});
  }
  return models;
}

// The first model with the id wins. The pointer leads into the vector, so the vector must not
// change while it is in use; the shared models are const once loaded.
const StoryModel* ById(const std::vector<StoryModel>& models, const std::string& id) {
  for (const StoryModel& m : models) {
    if (m.id == id) return &m;
  }
  return nullptr;
}

// A smooth back-and-forth through `values` over `length` seconds, looping back to the first.
Curve Swing(float length, std::initializer_list<float> values) {
  Curve curve;
  const std::vector<float> v(values);
  // The loop runs one step past the last value and the modulo brings back the first, so the end of
  // the cycle meets its start. Swing(1.6, {0, 8, -3.2, 5.6}) puts keys at 0, 0.4, 0.8, 1.2 and 1.6
  // s, the last with value 0 again. The list must not be empty, because its size is a divisor.
  for (std::size_t i = 0; i <= v.size(); ++i) {
    curve.AddKey({length * float(i) / float(v.size()), v[i % v.size()], 0.0f, 0.0f});
  }
  return curve;
}

AnimatorTrack Turn(const std::string& target, Curve x, Curve y = {}, Curve z = {}) {
  return {target, Property::LocalEulerAngles, std::move(x), std::move(y), std::move(z)};
}

// The length must equal the one given to the Swing curves inside, otherwise the loop would wrap
// before or after their repeated first key.
AnimatorState Loop(const std::string& name, float length, std::vector<AnimatorTrack> tracks) {
  return {name, length, true, 1.0f, std::move(tracks)};
}

// Arms hang straight at 0; a shoulder's x turns the arm forward (negative) and its z out to the side.
std::vector<AnimatorState> FigureStates() {
  // These paths, like "leg_left" and "leg_right" below, start at the figure entity and name parts
  // from the JSON, so a figure has to use the same names for its limbs to move.
  const std::string neck = "body/neck", right = "body/shoulder_right", left = "body/shoulder_left";
  const std::string body = "body";
  // The four talking states share one shape and differ in numbers. nod scales the neck's pitch: 8
  // gives 0, 8, -3.2, 5.6. reach is passed positive and negated here, as forward is negative: 40
  // gives -40, -16, -40, -24. The left arm makes the same small movement in all of them.
  auto talking = [&](const std::string& name, float length, float nod, float reach, float side) {
    return Loop(name, length,
                {Turn(neck, Swing(length, {0, nod, -nod * 0.4f, nod * 0.7f}), Swing(length, {0, 6, -4, 3})),
                 Turn(right, Swing(length, {-reach, -reach * 0.4f, -reach, -reach * 0.6f}), {},
                      Swing(length, {side, side * 0.3f, side * 0.8f, side * 0.2f})),
                 Turn(left, Swing(length, {-8, -14, -6, -10}), {}, Swing(length, {-6, -10, -4, -8}))});
  };
  // An angle of 165 lifts the arm sideways to nearly overhead. The left arm takes the opposite
  // sign to mirror the right.
  auto cheering = [&](const std::string& name, float length, float lean) {
    return Loop(name, length,
                {Turn(right, Swing(length, {-20, -10}), {}, Swing(length, {165, 140})),
                 Turn(left, Swing(length, {-20, -10}), {}, Swing(length, {-165, -140})),
                 Turn(body, Swing(length, {lean, -lean})), Turn(neck, Swing(length, {-10, 5}))});
  };
  // Two equal values make a constant curve, which holds the legs bent at -85. Unlike reach above,
  // armForward is passed already negative: -60 swings the arms between -60 and -66.
  auto sitting = [&](const std::string& name, float length, float sway, float armForward) {
    return Loop(
        name, length,
        {Turn("leg_left", Swing(length, {-85, -85})), Turn("leg_right", Swing(length, {-85, -85})),
         Turn(right, Swing(length, {armForward, armForward - 6})),
         Turn(left, Swing(length, {armForward, armForward - 6})), Turn(neck, Swing(length, {sway, -sway}))});
  };
  // "Idle" has to stay in this list, since BuildFigure names it as the default state.
  return {
      Loop("Idle", 3.0f,
           {Turn(neck, Swing(3.0f, {0, 2, 0, -1})), Turn(right, {}, {}, Swing(3.0f, {3, 5})),
            Turn(left, {}, {}, Swing(3.0f, {-3, -5}))}),
      talking("Talking", 1.6f, 8.0f, 40.0f, 12.0f),
      talking("Talking2", 1.3f, 10.0f, 55.0f, 20.0f),
      talking("Talking3", 1.9f, 6.0f, 30.0f, 30.0f),
      talking("Talking4", 1.4f, 12.0f, 65.0f, 8.0f),
      Loop("Waving", 0.8f,
           {Turn(right, Swing(0.8f, {-10, -10}), {}, Swing(0.8f, {150, 175})),
            Turn(neck, Swing(0.8f, {0, 0}), Swing(0.8f, {-8, -8}))}),
      cheering("CheeringStanding", 0.7f, 4.0f),
      cheering("Cheering", 0.5f, 6.0f),
      cheering("Standingcheering", 0.9f, 3.0f),
      sitting("CheeringWhileSitting", 0.6f, 8.0f, -60.0f),
      sitting("SittingClap", 0.4f, 3.0f, -45.0f),
      sitting("SittingIdle", 3.0f, 2.0f, -20.0f),
      sitting("SittingIdle2", 4.0f, 4.0f, -25.0f),
      Loop("Catwalk", 1.0f,
           {Turn("leg_left", Swing(1.0f, {20, -20})), Turn("leg_right", Swing(1.0f, {-20, 20})),
            Turn(right, Swing(1.0f, {-15, 15})), Turn(left, Swing(1.0f, {15, -15}))}),
      // A pilot's salute, and a thumbs-up held out.
      Loop("Pilot", 2.0f,
           {Turn(right, Swing(2.0f, {-60, -62}), {}, Swing(2.0f, {120, 118})),
            Turn(neck, Swing(2.0f, {-4, -2}))}),
      Loop(
          "Pilot2", 1.5f,
          {Turn(right, Swing(1.5f, {-80, -70}), {}, Swing(1.5f, {10, 14})), Turn(neck, Swing(1.5f, {0, 4}))}),
  };
}

}  // namespace

const StoryModel* StoryModels::Figure(const std::string& id) const { return ById(figures, id); }
const StoryModel* StoryModels::Hazard(const std::string& id) const { return ById(hazards, id); }

const StoryModels& StoryModels::Shared() {
  static const StoryModels models = [] {
    try {
      const auto file = AssetPaths::Resolve("data/story_models.json");
      const nlohmann::json doc = data::ReadJsonFile(file);
      const DataNode root(doc, file.filename().string());
      root.ExpectObject({"about", "figures", "hazards"});
      // Both lists must read without a fault. An error in one hazard also leaves the figures
      // empty, and both builders then return null for any id.
      return StoryModels{ReadModels(root, "figures"), ReadModels(root, "hazards")};
    } catch (const std::exception& error) {
      spdlog::error("story: {}; the dialogues show no figures and the hazards no models", error.what());
      return StoryModels{};
    }
  }();
  return models;
}

Entity* BuildFigure(Scene& scene, Entity& parent, const std::string& id, const glm::vec3& position,
                    float headingDegrees) {
  const StoryModel* model = StoryModels::Shared().Figure(id);
  // Checked before anything is created, so an unknown id leaves no empty entity behind in the
  // scene.
  if (!model) return nullptr;
  Entity& figure = scene.CreateEntity(id, &parent);
  figure.GetTransform().localPosition = position;
  figure.GetTransform().localRotation = Transform::FromEuler({0.0f, headingDegrees, 0.0f});
  BuildPartTree(scene, figure, model->parts);
  auto& animator = figure.AddComponent<Animator>();
  animator.states = FigureStates();
  animator.defaultState = "Idle";
  animator.useUnscaledTime = true;  // dialogues run while the game is frozen
  figure.AddComponent<IdleTalkAnimator>();
  return &figure;
}

Entity* BuildHazardModel(Scene& scene, Entity& parent, const std::string& id, const std::string& name,
                         float scale) {
  const StoryModel* model = StoryModels::Shared().Hazard(id);
  if (!model) return nullptr;
  Entity& root = scene.CreateEntity(name, &parent);
  Entity& shape = scene.CreateEntity("Model", &root);
  // The scale goes on the inner "Model" entity, not on the returned root. Whatever the caller
  // attaches to the root keeps its own size.
  shape.GetTransform().localScale = glm::vec3(scale);
  BuildPartTree(scene, shape, model->parts);
  return &root;
}

}  // namespace sky
