// The shipped aircraft models: each looks like its kind, moves its control surfaces the way the
// pilot's input asks, stands on its wheels with its collider clear of the ground, and has its
// cameras, propeller and exhausts where the effects and cameras expect them.
#include "content/data/aircraft_model_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <set>

#include "content_test_support.h"
#include "platform/scene/transform.h"

namespace sky::data {
namespace {

// Loads the shipped aircraft models once, on first use, and checks each against the rules that the
// flight, effects and camera code relies on. Most tests flatten a model's part tree into parts
// paired with their model-space matrices, then compare positions, axes and bounds. Model space has
// the nose at +z, the right side at +x, up at +y and the centre of mass at the origin.
// SCOPED_TRACE puts the model's id into failure messages, since one test covers all models.
const AircraftModelSet& Models() {
  static const AircraftModelSet set = LoadAircraftModels(test::DataFile("aircraft_models.json"));
  return set;
}

// Points into the model instead of copying the part, so it is valid only as long as the model is.
// The set returned by Models() is static and outlives every use here.
struct PlacedPart {
  const ModelPart* part;
  glm::mat4 modelFromPart;
};

// VisitParts supplies each part with its matrix into model space, so callers need not walk the
// parents themselves.
std::vector<PlacedPart> Placed(const AircraftModel& model) {
  std::vector<PlacedPart> out;
  VisitParts(model.parts, [&](const ModelPart& p, const glm::mat4& m) { out.push_back({&p, m}); });
  return out;
}

glm::vec3 Origin(const glm::mat4& m) { return glm::vec3(m[3]); }
// Column i is the part's own x, y or z axis in model space; normalising removes any scale, so a
// component can be compared with 1.
glm::vec3 Axis(const glm::mat4& m, int i) { return glm::normalize(glm::vec3(m[i])); }

TEST(AircraftModels, OneOfEachKindWithTheEngineItNeeds) {
  std::map<std::string, int> categories;
  for (const AircraftModel& m : Models().models) {
    ++categories[m.category];
    const bool jet = m.category == "airliner" || m.category == "jet_fighter";
    EXPECT_EQ(m.engine.kind == EngineKind::Jet, jet) << m.id;
    if (!jet) {
      EXPECT_GE(m.engine.blurStages, 3) << m.id;
    }
  }
  // A category with no model reads as 0 through operator[], so it fails the comparison instead of
  // throwing.
  EXPECT_EQ(categories["light_propeller"], 1);
  EXPECT_EQ(categories["aerobatic_propeller"], 1);
  EXPECT_EQ(categories["cargo_turboprop"], 1);
  EXPECT_EQ(categories["airliner"], 1);
  EXPECT_EQ(categories["jet_fighter"], 2);
}

TEST(AircraftModels, ProportionsMatchTheirKind) {
  struct Range {
    float spanLow, spanHigh, lengthLow, lengthHigh;
  };
  const std::map<std::string, Range> ranges = {
      {"light_propeller", {9, 12.5f, 7, 9.5f}}, {"aerobatic_propeller", {6.5f, 8.5f, 5.5f, 7.5f}},
      {"cargo_turboprop", {22, 32, 17, 24}},    {"airliner", {30, 40, 34, 42}},
      {"jet_fighter", {7, 14, 13, 20}},
  };
  for (const AircraftModel& m : Models().models) {
    SCOPED_TRACE(m.id);
    const glm::vec3 size = ShapeBounds(m.parts).Size();
    // A category without a row in the table makes at() throw, so a new kind of aircraft needs its
    // ranges added here.
    const Range& r = ranges.at(m.category);
    EXPECT_GE(size.x, r.spanLow);
    EXPECT_LE(size.x, r.spanHigh);
    EXPECT_GE(size.z, r.lengthLow);
    EXPECT_LE(size.z, r.lengthHigh);
    EXPECT_LT(size.y, size.z * 0.5f) << "taller than half its length";
    // Nose at +z, and the two halves mirror each other.
    const Bounds b = ShapeBounds(m.parts);
    // The origin is not at the tail: a model 10 m long must reach more than 3 m ahead of it.
    EXPECT_GT(b.max.z, 0.3f * size.z) << "the nose is not at +z";
    EXPECT_NEAR(b.max.x, -b.min.x, 0.05f) << "the model is not symmetric";
  }
}

// The top view on a quarter-metre grid: two models look alike when their shadows mostly agree.
std::set<std::pair<int, int>> TopView(const AircraftModel& m) {
  std::set<std::pair<int, int>> cells;
  for (const PlacedPart& p : Placed(m)) {
    if (p.part->primitive == Primitive::Empty) continue;
    const Bounds b = ShapeBoundsOf(*p.part, p.modelFromPart);
    // Each part fills the cells under its bounding box. Flooring keeps cells the same size on both
    // sides of zero: -0.3 to 0.3 m scales to -1.2 to 1.2 and covers cells -2 to 1, whereas
    // truncation would merge the two cells next to zero.
    for (int x = int(std::floor(b.min.x * 4)); x <= int(std::floor(b.max.x * 4)); ++x)
      for (int z = int(std::floor(b.min.z * 4)); z <= int(std::floor(b.max.z * 4)); ++z) cells.insert({x, z});
  }
  return cells;
}

TEST(AircraftModels, SilhouettesAreDistinct) {
  const auto& models = Models().models;
  for (std::size_t i = 0; i < models.size(); ++i)
    for (std::size_t j = i + 1; j < models.size(); ++j) {
      const auto a = TopView(models[i]);
      const auto b = TopView(models[j]);
      std::size_t shared = 0;
      for (const auto& cell : a) shared += b.count(cell);
      // Shared cells over the cells covered by either model. Views of 300 and 280 cells that share
      // 200 give 200 / 380 = 0.53, which passes.
      const double overlap = double(shared) / double(a.size() + b.size() - shared);
      EXPECT_LT(overlap, 0.7) << models[i].id << " and " << models[j].id << " look alike from above";
    }
}

// Where the middle of a surface's moving part goes, in model space, for a small input, using the
// animator's rules: ailerons turn about x by deflection * roll, elevators by -deflection * pitch,
// rudders about y by deflection * yaw, left and right ruddervators about z by
// deflection * (yaw + pitch) and deflection * (yaw - pitch).
glm::vec3 SurfaceMove(const ModelPart& pivot, const glm::mat4& modelFromPivot, float roll, float pitch,
                      float yaw) {
  const float d = pivot.deflectionDegrees;
  glm::vec3 turn{0.0f};
  switch (pivot.role) {
    case PartRole::AileronLeft:
    case PartRole::AileronRight:
      turn.x = d * roll;
      break;
    case PartRole::Elevator:
      turn.x = -d * pitch;
      break;
    case PartRole::Rudder:
      turn.y = d * yaw;
      break;
    case PartRole::RuddervatorLeft:
      turn.z = d * (yaw + pitch);
      break;
    case PartRole::RuddervatorRight:
      turn.z = d * (yaw - pitch);
      break;
    default:
      break;
  }
  EXPECT_FALSE(pivot.children.empty()) << pivot.name << " has nothing to move";
  // EXPECT_FALSE only records the failure and carries on, so this return keeps front() from being
  // called on an empty list.
  if (pivot.children.empty()) return glm::vec3(0.0f);
  const glm::vec3 middle = pivot.children.front().position;
  // The first child's position stands for the surface's middle and is turned about the pivot's
  // origin. With a deflection of 20 degrees and a roll of 0.2 the turn is 4 degrees, which lifts a
  // child 0.5 m behind the hinge by about 0.035 m in the pivot's space.
  const glm::vec3 moved = Transform::FromEuler(turn) * middle;
  // Subtracting two transformed points cancels the pivot's position and leaves only the movement,
  // turned into model axes.
  return glm::vec3(modelFromPivot * glm::vec4(moved, 1.0f)) -
         glm::vec3(modelFromPivot * glm::vec4(middle, 1.0f));
}

TEST(AircraftModels, ControlSurfacesMoveTheWayThePilotAsks) {
  // Small enough that the sign of the movement shows its direction: a 25 degree surface turns by 5
  // degrees.
  const float input = 0.2f;
  for (const AircraftModel& m : Models().models) {
    for (const PlacedPart& p : Placed(m)) {
      if (!IsControlSurface(p.part->role)) continue;
      SCOPED_TRACE(m.id + " " + p.part->name);
      const glm::vec3 at = Origin(p.modelFromPart);
      switch (p.part->role) {
        case PartRole::AileronLeft:
        case PartRole::AileronRight: {
          const bool right = p.part->role == PartRole::AileronRight;
          EXPECT_EQ(at.x > 0.0f, right) << "aileron on the wrong side";
          // Rolling right raises the right aileron's trailing edge and lowers the left one's.
          const float up = SurfaceMove(*p.part, p.modelFromPart, input, 0, 0).y;
          // Both ailerons get the same roll, so the sign of the deflection and the way the pivot
          // is mounted must together make the two sides move oppositely.
          EXPECT_EQ(up > 0.0f, right) << "rolls the wrong way";
          break;
        }
        case PartRole::Elevator: {
          // Nose-down input: a tail pushes its trailing edge down, a canard ahead of the centre
          // of mass lifts its own.
          const float up = SurfaceMove(*p.part, p.modelFromPart, 0, input, 0).y;
          // The sign of z tells the two layouts apart, so one comparison covers a tail behind the
          // origin and a canard ahead of it.
          EXPECT_EQ(up > 0.0f, at.z > 0.0f) << "pitches the wrong way";
          break;
        }
        case PartRole::Rudder: {
          EXPECT_LT(at.z, 0.0f);
          EXPECT_LT(SurfaceMove(*p.part, p.modelFromPart, 0, 0, input).x, 0.0f) << "yaws the wrong way";
          break;
        }
        case PartRole::RuddervatorLeft:
        case PartRole::RuddervatorRight: {
          EXPECT_EQ(at.x > 0.0f, p.part->role == PartRole::RuddervatorRight)
              << "ruddervator on the wrong side";
          // Pitch and yaw are tried separately because both feed the same turn about z. With a
          // deflection of 20 and an input of 0.2, the left surface turns 4 degrees for either, the
          // right one 4 for yaw and -4 for pitch.
          const glm::vec3 pitchMove = SurfaceMove(*p.part, p.modelFromPart, 0, input, 0);
          const glm::vec3 yawMove = SurfaceMove(*p.part, p.modelFromPart, 0, 0, input);
          EXPECT_LT(pitchMove.y, 0.0f) << "pitches the wrong way";
          EXPECT_LT(yawMove.x, 0.0f) << "yaws the wrong way";
          break;
        }
        default:
          break;
      }
    }
  }
}

TEST(AircraftModels, WheelRecordsSitOnTheirWheelsWhichRollForward) {
  for (const AircraftModel& m : Models().models) {
    SCOPED_TRACE(m.id);
    int steering = 0;
    for (const WheelData& w : m.wheels) {
      steering += w.steers ? 1 : 0;
      for (const PlacedPart& p : Placed(m)) {
        if (p.part->name != w.part) continue;
        EXPECT_NEAR(glm::distance(Origin(p.modelFromPart), w.position), 0.0f, 0.002f) << w.part;
        // The wheel part's size.x is its diameter, while the record holds a radius.
        EXPECT_NEAR(p.part->size.x * 0.5f, w.radius, 0.002f) << w.part;
        // The part's own y axis is the axle. It may point to either side, hence the absolute
        // value.
        EXPECT_GT(std::abs(Axis(p.modelFromPart, 1).x), 0.999f) << w.part << " does not turn about x";
      }
    }
    EXPECT_GE(steering, 1);
    EXPECT_GT(m.RestHeight(), 0.2f) << "the origin is not above the wheels";
    // Every wheel hangs from a gear strut, which the landing gear hides with it.
    for (const PlacedPart& p : Placed(m)) {
      if (p.part->role != PartRole::GearStrut) continue;
      for (const ModelPart& child : p.part->children) {
        if (child.role != PartRole::Wheel) continue;
        // The loop above goes from records to parts; this one goes from parts to records, and so
        // finds a wheel that was modelled but never listed.
        const bool listed = std::any_of(m.wheels.begin(), m.wheels.end(),
                                        [&](const WheelData& w) { return w.part == child.name; });
        EXPECT_TRUE(listed) << child.name << " has no wheel record";
      }
    }
  }
}

TEST(AircraftModels, ColliderCoversTheBodyAndStaysClearOfTheGround) {
  for (const AircraftModel& m : Models().models) {
    SCOPED_TRACE(m.id);
    // The ground at rest: the line through the lowest front and the lowest rear wheel bottoms.
    const WheelData* front = &m.wheels.front();
    const WheelData* rear = &m.wheels.front();
    for (const WheelData& w : m.wheels) {
      if (w.position.z > front->position.z) front = &w;
      if (w.position.z < rear->position.z) rear = &w;
    }
    const glm::vec2 a{front->position.z, front->position.y - front->radius};
    const glm::vec2 b{rear->position.z, rear->position.y - rear->radius};
    // Each point holds z first and the wheel's lowest height second. With the front at (2, -1.0)
    // and the rear at (-4, -0.4), the ground at z = -1 is -1.0 + 0.6 * 0.5 = -0.7. The two wheels
    // must differ in z, or this divides by zero.
    auto groundAt = [&](float z) { return a.y + (b.y - a.y) * (z - a.x) / (b.x - a.x); };
    const glm::vec3 lo = m.colliderCentre - m.colliderSize * 0.5f;
    const glm::vec3 hi = m.colliderCentre + m.colliderSize * 0.5f;
    // The collider's underside is level and the ground line is straight, so the smallest gap is at
    // one of the two ends.
    for (float z : {lo.z, hi.z})
      EXPECT_GT(lo.y - groundAt(z), 0.02f) << "the collider touches the ground at z " << z;
    EXPECT_TRUE(glm::all(glm::lessThan(lo, glm::vec3(0.0f))) &&
                glm::all(glm::greaterThan(hi, glm::vec3(0.0f))))
        << "the centre of mass is outside the collider";
    const glm::vec3 size = ShapeBounds(m.parts).Size();
    // The wings may stick out of the box more than the fuselage does: 60% of the span is enough,
    // but 75% of the length is needed. Neither may exceed the model by more than 5%.
    EXPECT_GT(m.colliderSize.x, 0.6f * size.x);
    EXPECT_GT(m.colliderSize.z, 0.75f * size.z);
    EXPECT_LT(m.colliderSize.x, 1.05f * size.x);
    EXPECT_LT(m.colliderSize.z, 1.05f * size.z);
  }
}

TEST(AircraftModels, CamerasChaseFromBehindAndSitInTheCockpit) {
  for (const AircraftModel& m : Models().models) {
    SCOPED_TRACE(m.id);
    const Bounds b = ShapeBounds(m.parts);
    const CameraMount& chase = m.chaseCamera;
    EXPECT_LT(chase.position.z, b.min.z) << "the chase camera is not behind the tail";
    EXPECT_GT(chase.position.y, 0.0f);
    EXPECT_GT(chase.lookAt.z, chase.position.z) << "the chase camera looks backwards";
    const CameraMount& cockpit = m.cockpitCamera;
    // lookAt is a point, not a direction, so it has to lie well ahead of the eye.
    EXPECT_GT(cockpit.lookAt.z - cockpit.position.z, 10.0f) << "the cockpit camera does not look ahead";
    // The pilot's eye is under the cockpit glass.
    float nearest = 1e9f;
    for (const PlacedPart& p : Placed(m))
      if (p.part->role == PartRole::CockpitGlass) {
        const Bounds g = ShapeBoundsOf(*p.part, p.modelFromPart);
        // Clamping the eye to the glass's box gives the box's nearest point, and a distance of
        // zero when the eye is inside. A model without cockpit glass keeps the huge starting value
        // and fails below.
        const glm::vec3 closest = glm::clamp(cockpit.position, g.min, g.max);
        nearest = std::min(nearest, glm::distance(closest, cockpit.position));
      }
    EXPECT_LT(nearest, 0.8f) << "the cockpit camera is away from the cockpit glass";
  }
}

TEST(AircraftModels, PropellersSpinAboutTheNoseAndExhaustsBlowAft) {
  for (const AircraftModel& m : Models().models) {
    SCOPED_TRACE(m.id);
    float rearmostNozzle = 1e9f;
    for (const PlacedPart& p : Placed(m)) {
      switch (p.part->role) {
        case PartRole::Propeller: {
          EXPECT_GT(Axis(p.modelFromPart, 2).z, 0.999f)
              << p.part->name << " does not spin about the forward axis";
          break;
        }
        case PartRole::PropellerBlur: {
          // The disc (a flat cylinder) faces forward and covers the blades' sweep.
          EXPECT_GT(std::abs(Axis(p.modelFromPart, 1).z), 0.999f) << "the blur disc does not face forward";
          EXPECT_LT(p.part->size.y, 0.1f * p.part->size.x);
          break;
        }
        case PartRole::JetExhaust: {
          rearmostNozzle = std::min(rearmostNozzle, ShapeBoundsOf(*p.part, p.modelFromPart).min.z);
          break;
        }
        case PartRole::ExhaustEffect:
        case PartRole::BoostEffect: {
          // Particles leave along the emitter's -z.
          EXPECT_GT(Axis(p.modelFromPart, 2).z, 0.999f) << p.part->name << " does not emit aft";
          EXPECT_TRUE(p.part->hasParticles);
          // Particles may fade but not grow more opaque than they started.
          EXPECT_LE(p.part->particles.minColour.a, p.part->particles.startColour.a);
          break;
        }
        default:
          break;
      }
    }
    // This waits until all parts have been visited, because a later nozzle could still move the
    // rearmost point further back.
    if (m.engine.kind == EngineKind::Jet) {
      for (const ModelPart* effect : m.PartsWithRole(PartRole::ExhaustEffect))
        EXPECT_LE(effect->position.z, rearmostNozzle + 0.01f) << effect->name << " is inside the engine";
    }
  }
}

TEST(AircraftModels, LiveriesDestructionAndHangarPose) {
  for (const AircraftModel& m : Models().models) {
    SCOPED_TRACE(m.id);
    // Starting the set with the player's livery makes an opponent livery of the same name count as
    // a duplicate too.
    std::set<std::string> names = {m.livery.name};
    for (const Livery& l : m.opponentLiveries) {
      EXPECT_TRUE(names.insert(l.name).second) << "livery " << l.name << " twice";
      EXPECT_GT(glm::distance(l.primary, m.livery.primary), 0.2f)
          << l.name << " looks like the player's colours";
    }
    const Bounds b = ShapeBounds(m.parts);
    for (const glm::vec3& e : m.destroyed.explosions) {
      EXPECT_TRUE(glm::all(glm::greaterThanEqual(e, b.min)) && glm::all(glm::lessThanEqual(e, b.max)))
          << "an explosion off the airframe";
    }
    EXPECT_LT(glm::length(m.destroyed.colour), 0.2f) << "the wreck is not dark";
    EXPECT_LT(m.destroyed.darken, 0.5f);
    EXPECT_GE(m.PartsWithRole(PartRole::BodyPart).size(), 2u);
    const float largest = std::max({b.Size().x, b.Size().y, b.Size().z});
    // Just over half the largest dimension keeps the camera outside: a 10 m aircraft needs a
    // distance between 6 and 25.
    EXPECT_GT(m.display.orbitDistance, 0.6f * largest) << "the showroom camera would be inside the model";
    EXPECT_LT(m.display.orbitDistance, 2.5f * largest) << "the showroom camera is too far to see the model";
    EXPECT_TRUE(m.display.gearDown);
  }
}

}  // namespace
}  // namespace sky::data
