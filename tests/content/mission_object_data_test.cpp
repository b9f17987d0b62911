// The shipped mission objects: every kind the levels place, one mission point per mission type,
// and triggers that sit where the aircraft flies through.
#include "content/data/mission_object_data.h"

#include <gtest/gtest.h>

#include <set>

#include "content_test_support.h"

namespace sky::data {
namespace {

// The function-local static parses the JSON on the first call, and every later call in the run
// gets the same set back.
const MissionObjectSet& Objects() {
  static const MissionObjectSet set = LoadMissionObjects(test::DataFile("mission_objects.json"));
  return set;
}

TEST(MissionObjects, EachMissionTypeHasItsOwnLookingPoint) {
  std::set<std::vector<float>> accents;
  for (MissionType type : kMissionTypes) {
    const MissionObject* point = Objects().MissionPoint(type);
    // A fatal assertion is needed here because the pointer is dereferenced straight after; a
    // missing point ends the test.
    ASSERT_NE(point, nullptr) << MissionTypeName(type);
    EXPECT_TRUE(point->hasTrigger);
    // The set drops exact duplicates, so its size reaches the number of mission types only when no
    // two colours are equal in all three channels.
    accents.insert({point->accentColour.r, point->accentColour.g, point->accentColour.b});
    // The marker reaches above the trigger so it is seen from afar, and spins its icon.
    EXPECT_GT(ShapeBounds(point->parts).max.y, point->trigger.centre.y + point->trigger.size.y * 0.5f);
    bool spins = false;
    VisitParts(point->parts,
               [&](const ModelPart& p, const glm::mat4&) { spins = spins || p.role == PartRole::Spinner; });
    EXPECT_TRUE(spins) << MissionTypeName(type);
  }
  EXPECT_EQ(accents.size(), kMissionTypes.size()) << "two mission types share a colour";
}

TEST(MissionObjects, TriggersSitInsideWhatIsFlownThrough) {
  struct Case {
    MissionObjectKind kind;
    const char* name;
  };
  for (const Case& c : {Case{MissionObjectKind::CheckpointRing, "checkpoint ring"},
                        Case{MissionObjectKind::FinishGate, "finish gate"}}) {
    const MissionObject* object = Objects().FindKind(c.kind);
    ASSERT_NE(object, nullptr) << c.name;
    ASSERT_TRUE(object->hasTrigger) << c.name;
    // The opening is the ring's hole or the space between the pylons: the trigger fits in it.
    const Bounds outer = ShapeBounds(object->parts);
    // The limit is 90% of the outer size, frame included: an object 20 m wide needs a trigger
    // narrower than 18 m.
    EXPECT_LT(object->trigger.size.x, outer.Size().x * 0.9f) << c.name;
    EXPECT_LT(object->trigger.size.y, outer.Size().y * 0.9f) << c.name;
    EXPECT_LT(object->trigger.size.z, 10.0f) << c.name << " trigger is too deep to pass in one go";
  }
  const MissionObject* ring = Objects().FindKind(MissionObjectKind::CheckpointRing);
  // The torus has to be the first part in the ring's list. The ring itself was already checked for
  // null in the loop above.
  const ModelPart& torus = ring->parts.front();
  ASSERT_EQ(torus.primitive, Primitive::Torus);
  // The tube's thickness is taken off both sides: sizes 20 and 1 leave a hole of 18. A 12 by 12
  // trigger has a half diagonal of about 8.49, which fits within the hole's radius of 9.
  const float hole = torus.size.x - 2.0f * torus.size.y;
  EXPECT_LT(std::hypot(ring->trigger.size.x, ring->trigger.size.y) * 0.5f, hole * 0.5f + 0.01f)
      << "the trigger's corners poke into the ring";
  EXPECT_EQ(Objects().FindKind(MissionObjectKind::FinishGate)->trigger.tag, "Finish");
}

TEST(MissionObjects, DroppedThingsFallAndTheParachuteOpens) {
  for (MissionObjectKind kind : {MissionObjectKind::Crate, MissionObjectKind::Passenger}) {
    const MissionObject* o = Objects().FindKind(kind);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->hasCollider) << o->id;
    EXPECT_GT(o->mass, 0.0f) << o->id;
  }
  const MissionObject* chute = Objects().FindKind(MissionObjectKind::Parachute);
  ASSERT_NE(chute, nullptr);
  bool canopy = false;
  VisitParts(chute->parts, [&](const ModelPart& p, const glm::mat4& m) {
    // Column 3 of the matrix is the part's translation, so this tests the height of its origin,
    // not of its top.
    if (p.role == PartRole::Canopy) canopy = glm::vec3(m[3]).y > 2.0f;
  });
  EXPECT_TRUE(canopy) << "the canopy must open above the load";
  for (MissionObjectKind kind : {MissionObjectKind::Star, MissionObjectKind::Wing})
    EXPECT_GT(Objects().FindKind(kind)->spinDegreesPerSecond, 0.0f);
}

}  // namespace
}  // namespace sky::data
