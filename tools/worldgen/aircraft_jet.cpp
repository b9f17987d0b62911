// The jet aircraft: a swept-wing twin-engine airliner, a delta-wing canard fighter and a
// twin-engine fighter with a V-tail.
#include <cmath>

#include "aircraft.h"

namespace worldgen {
namespace {

// A point given in a part's own frame, in the model's frame.
glm::vec3 InFrame(glm::vec3 origin, glm::vec3 rotation, glm::vec3 local) {
  // Only the local point is rotated; the origin is already in the model's frame. For the Longhaul
  // wing, the point 8.1 along local x from the root lands near x 9.0 and z -2.2, so giving a box
  // half its length puts its inner end on the root.
  return origin + Rotate(rotation, local);
}

}  // namespace

AircraftSpec Longhaul() {
  AircraftSpec s;
  s.id = "longhaul";
  s.name = "Longhaul";
  s.category = "airliner";
  s.jet = true;
  // Painted parts name one of the livery's slots (primary, secondary, trim), while Shape parts
  // carry a fixed colour. A cylinder stands along y, so the fuselage's second size is its length;
  // turned 90 degrees about x, it runs from z -12 to 14.
  auto& p = s.parts;
  // Long round body with a window band, nose and slightly upswept tail cone.
  p.push_back(Painted("fuselage", "cylinder", {3.9f, 26.0f, 4.0f}, {0, 0, 1.0f}, "primary")
                  .Mat("paint")
                  .Role("fuselage")
                  .Rot({90, 0, 0}));
  // The sphere is centred on the fuselage's front end at z 14, so its rear half is hidden inside
  // and the tip reaches z 17.
  p.push_back(Painted("nose", "sphere", {3.9f, 4.0f, 6.0f}, {0, -0.1f, 14.0f}, "primary").Mat("paint"));
  p.push_back(Shape("cockpit_windows", "box", {2.6f, 0.5f, 1.2f}, {0, 1.05f, 15.6f}, kGlass)
                  .Mat("glass")
                  .Role("cockpit_glass")
                  .Rot({-25, 0, 0}));
  // The band and the line below are 3.95 and 3.97 wide against the body's 3.9, so they stand
  // slightly proud of the skin on both sides.
  p.push_back(Shape("window_band", "box", {3.95f, 0.35f, 22.0f}, {0, 0.7f, 1.5f}, kGlass).Mat("glass"));
  p.push_back(Painted("cheat_line", "box", {3.97f, 0.25f, 24.0f}, {0, 0.2f, 1.0f}, "secondary").Mat("paint"));
  // Turning -86 rather than -90 degrees points the apex backwards and a little up. The centre is
  // set so that the base stays on the fuselage's end, near y 0 and z -12, while the tip rises to
  // about y 0.6 at z -21. Changing the angle or length means working out the centre again.
  p.push_back(Painted("tail_cone", "cone", {3.9f, 9.0f, 4.0f}, {0, 0.31f, -16.49f}, "primary")
                  .Mat("paint")
                  .Rot({-86, 0, 0}));
  p.push_back(Painted("wing_fairing", "box", {3.8f, 1.2f, 7.0f}, {0, -1.5f, 1.0f}, "primary").Mat("paint"));
  // Swept wings with dihedral; ailerons, flaps, winglets as children in the wing's frame.
  const glm::vec3 wingRoot{1.8f, -1.2f, 1.5f};
  // The turn about y sweeps the tip back and the turn about z raises it. The wing's children below
  // are placed in this turned frame, so they follow any change of sweep or dihedral.
  const glm::vec3 wingTurn{0, 27.0f, 6.0f};
  const float wingLength = 16.2f;
  const glm::vec3 wingCentre = InFrame(wingRoot, wingTurn, {wingLength * 0.5f, 0, 0});
  Part wing = Painted("wing_right", "box", {wingLength, 0.5f, 4.6f}, wingCentre, "secondary")
                  .Mat("paint")
                  .Role("wing")
                  .Rot(wingTurn);
  // The wing is 4.6 deep, so its trailing edge is at local z -2.3 and the hinge sits there. The
  // aileron covers local x 2.2 to 6.2, outboard of the flap, which covers -6.9 to 0.1. The flap is
  // a plain box with no pivot or deflection.
  wing.Add(Surface("aileron_right", "aileron_right", {4.2f, 0, -2.3f}, {}, {4.0f, 0.3f, 0.9f}, {0, 0, -0.45f},
                   "secondary", 15.0f));
  wing.Add(
      Painted("flap_right", "box", {7.0f, 0.3f, 0.9f}, {-3.4f, -0.05f, -2.75f}, "secondary").Mat("paint"));
  wing.Add(Painted("winglet_right", "box", {0.25f, 2.0f, 2.2f}, {8.25f, 0.95f, -1.0f}, "trim")
               .Mat("paint")
               .Role("body_part")
               .Rot({0, 0, -10.0f}));
  // Just the right half is authored. Pair supplies the mirrored left one along with its children,
  // whose names change from right to left, as the wheel list below relies on.
  for (const Part& half : Pair(wing)) p.push_back(half);
  // Engines hang ahead of the wing on pylons; the engine pods break away.
  const glm::vec3 engineAt = InFrame(wingCentre, wingTurn, {-2.4f, 0, 0}) + glm::vec3(0, -1.7f, 2.6f);
  Part engine = Painted("engine_right", "cylinder", {2.5f, 4.4f, 2.5f}, engineAt, "trim")
                    .Mat("paint")
                    .Role("body_part")
                    .Rot({90, 0, 0});
  // In the turned engine's frame y points forward. The fan at 2.21 just breaks the front face at
  // 2.2, and the nozzle cone is turned over so that its apex points back.
  engine.Add(Shape("fan_right", "cylinder", {2.2f, 0.1f, 2.2f}, {0, 2.21f, 0}, kDarkMetal).Mat("metal"));
  engine.Add(Shape("nozzle_right", "cone", {1.7f, 1.1f, 1.7f}, {0, -2.6f, 0}, kMetal)
                 .Mat("metal")
                 .Role("jet_exhaust")
                 .Rot({180, 0, 0}));
  for (const Part& half : Pair(engine)) p.push_back(half);
  for (const Part& half :
       Pair(Painted("pylon_right", "box", {0.4f, 1.2f, 3.6f}, engineAt + glm::vec3(0, 1.5f, -0.6f), "primary")
                .Mat("paint")))
    p.push_back(half);
  // The engine's frame is not used here, so backwards is -z. The nozzle ends 3.15 behind the
  // engine's centre, and both effects start 0.25 beyond it.
  const glm::vec3 exhaustAt = engineAt + glm::vec3(0, 0, -3.4f);
  for (const Part& half : Pair(Effect("exhaust_right", "exhaust_effect", exhaustAt, JetFlame(1.3f))))
    p.push_back(half);
  for (const Part& half : Pair(Effect("boost_right", "boost_effect", exhaustAt, JetBoost(1.3f))))
    p.push_back(half);
  // Swept fin with rudder, swept tailplanes with elevators.
  // Its root sits down inside the tail cone.
  Part fin = Painted("fin", "box", {0.4f, 7.4f, 4.4f}, {0, 3.83f, -17.62f}, "secondary")
                 .Mat("paint")
                 .Role("stabiliser")
                 .Rot({-35, 0, 0});
  // The pivot is at the foot of the rudder on the fin's trailing edge. As a child of the fin it
  // inherits the sweep, so the rudder turns about the slanted hinge.
  fin.Add(Surface("rudder", "rudder", {0, -2.8f, -2.2f}, {}, {0.35f, 6.2f, 1.4f}, {0, 3.1f, -0.7f}, "primary",
                  25.0f));
  fin.Add(Painted("fin_cap", "box", {0.42f, 0.6f, 3.2f}, {0, 3.4f, -0.4f}, "trim")
              .Mat("paint")
              .Role("body_part"));
  p.push_back(fin);
  const glm::vec3 tailRoot{0.9f, 0.9f, -17.8f};
  const glm::vec3 tailTurn{0, 30.0f, 7.0f};
  Part tailplane = Painted("tailplane_right", "box", {5.8f, 0.35f, 3.0f},
                           InFrame(tailRoot, tailTurn, {2.9f, 0, 0}), "secondary")
                       .Mat("paint")
                       .Role("stabiliser")
                       .Rot(tailTurn);
  tailplane.Add(Surface("elevator_right", "elevator", {0.3f, 0, -1.5f}, {}, {4.8f, 0.3f, 1.0f}, {0, 0, -0.5f},
                        "secondary", 20.0f));
  for (const Part& half : Pair(tailplane)) p.push_back(half);
  // Nose gear and four-wheel mains under the wing roots.
  p.push_back(GearLeg("nose_gear", {0, -1.9f, 12.0f}, {0, -3.8f, 12.0f}, 0.55f, 0.5f, 0.3f));
  // Offsets of both signs give an outer and an inner wheel on each leg. The tyres' lowest points
  // must agree with the nose gear: -3.75 - 0.6 and -3.8 - 0.55 are both -4.35.
  for (const Part& leg : Pair(GearLeg("main_gear_right", {3.2f, -1.6f, -1.8f}, {3.2f, -3.75f, -1.8f}, 0.6f,
                                      0.45f, 0.4f, {0.45f, -0.45f})))
    p.push_back(leg);
  // These names must be exactly what GearLeg and Pair produce, since ModelJson looks the parts up
  // by them.
  s.wheels = {{"nose_wheel", true},
              {"main_wheel_right_outer", false},
              {"main_wheel_right_inner", false},
              {"main_wheel_left_outer", false},
              {"main_wheel_left_inner", false}};
  s.chaseCamera = Camera({0, 10.0f, -62.0f}, {0, 3.0f, 6.0f}, 55.0f);
  // The camera and its target share x -0.6, so the view from left of centre looks straight ahead,
  // slightly down.
  s.cockpitCamera = Camera({-0.6f, 1.2f, 15.2f}, {-0.6f, 0.9f, 40.0f}, 68.0f);
  s.colliderCentre = {0, 0, -2.0f};
  // The box is narrower than the wings, whose tips reach about 16 to either side, and it ends at y
  // -2.5, above the wheels.
  s.colliderSize = {30.0f, 5.0f, 37.0f};
  // Multiplying by (-1, 1, 1) mirrors the right engine's position to get the left one, so both
  // follow a change to engineAt.
  s.explosions = {engineAt, engineAt * glm::vec3(-1, 1, 1), {0, 0, 4.0f}, {0, 1.0f, -12.0f}};
  s.smoke = engineAt;
  s.orbitDistance = 52.0f;
  s.livery = Livery("Island Air", {0.96f, 0.96f, 0.97f}, {0.10f, 0.42f, 0.62f}, {0.95f, 0.72f, 0.15f});
  s.opponentLiveries = {
      Livery("Crimson", {0.72f, 0.10f, 0.15f}, {0.95f, 0.95f, 0.95f}, {0.20f, 0.20f, 0.25f}),
      Livery("Emerald", {0.10f, 0.50f, 0.30f}, {0.90f, 0.93f, 0.90f}, {0.85f, 0.85f, 0.30f}),
      Livery("Night", {0.12f, 0.14f, 0.22f}, {0.85f, 0.55f, 0.15f}, {0.80f, 0.80f, 0.85f})};
  return s;
}

AircraftSpec Arrowhead() {
  AircraftSpec s;
  s.id = "arrowhead";
  s.name = "Arrowhead";
  s.category = "jet_fighter";
  s.jet = true;
  auto& p = s.parts;
  // The fuselage ends at z 4.25, and the nose cone below, 4 long and centred at 6.25, has its base
  // exactly there.
  p.push_back(Painted("fuselage", "cylinder", {1.5f, 9.5f, 1.7f}, {0, 0, -0.5f}, "primary")
                  .Mat("paint")
                  .Role("fuselage")
                  .Rot({90, 0, 0}));
  p.push_back(
      Painted("nose", "cone", {1.5f, 4.0f, 1.7f}, {0, 0, 6.25f}, "primary").Mat("paint").Rot({90, 0, 0}));
  p.push_back(Shape("canopy", "sphere", {0.9f, 0.9f, 2.6f}, {0, 0.8f, 3.6f}, kGlass)
                  .Mat("glass")
                  .Role("cockpit_glass"));
  for (const Part& half :
       Pair(Painted("intake_right", "box", {0.7f, 1.0f, 3.0f}, {1.0f, -0.2f, 1.2f}, "trim").Mat("paint")))
    p.push_back(half);
  // A flattened cone makes the delta: apex forward, straight trailing edge.
  p.push_back(Painted("delta_wing", "cone", {8.6f, 9.0f, 0.32f}, {0, -0.2f, -1.6f}, "secondary")
                  .Mat("paint")
                  .Role("wing")
                  .Rot({90, 0, 0}));
  // The delta is a single centre part whose own frame is turned, so its control surfaces are
  // placed in the model's frame instead of as children. Their hinges lie on its trailing edge:
  // centre -1.6 minus half the length of 9 gives z -6.1. Moving or resizing the wing means moving
  // these too.
  for (const Part& half : Pair(Surface("aileron_right", "aileron_right", {2.6f, -0.2f, -6.1f}, {},
                                       {2.4f, 0.12f, 0.7f}, {0, 0, -0.35f}, "secondary", 20.0f)))
    p.push_back(half);
  // Inboard elevons pitch the delta; all-moving canards ahead of the wing help them.
  for (const Part& half : Pair(Surface("elevon_right", "elevator", {0.95f, -0.2f, -6.1f}, {},
                                       {1.2f, 0.12f, 0.7f}, {0, 0, -0.35f}, "secondary", 18.0f)))
    p.push_back(half);
  // The deflection is negative because a surface ahead of the wing must turn the opposite way to
  // pitch the aircraft in the same direction as the elevons. The offset of -0.1 under a chord of
  // 1.1 keeps the pivot near mid-chord, so the whole canard turns.
  for (const Part& half : Pair(Surface("canard_right", "elevator", {1.3f, 0.25f, 3.0f}, {},
                                       {1.9f, 0.08f, 1.1f}, {0.9f, 0, -0.1f}, "primary", -15.0f)))
    p.push_back(half);
  for (const Part& half :
       Pair(Painted("tip_rail_right", "box", {0.15f, 0.2f, 2.0f}, {4.2f, -0.2f, -5.0f}, "trim")
                .Mat("paint")
                .Role("body_part")))
    p.push_back(half);
  // The 40 degree lean puts the root at about y 0.7, inside the body, whose top is at 0.85.
  Part fin = Painted("fin", "box", {0.18f, 3.2f, 3.0f}, {0, 1.93f, -4.63f}, "secondary")
                 .Mat("paint")
                 .Role("stabiliser")
                 .Rot({-40, 0, 0});
  fin.Add(Surface("rudder", "rudder", {0, -1.4f, -1.5f}, {}, {0.15f, 2.4f, 0.8f}, {0, 1.2f, -0.4f}, "primary",
                  25.0f));
  // The cap is 0.2 wide against the fin's 0.18, so its sides show, and it starts at local y 1.3,
  // above the rudder's top at 1.0.
  fin.Add(
      Painted("fin_tip", "box", {0.2f, 0.4f, 1.8f}, {0, 1.5f, -0.3f}, "trim").Mat("paint").Role("body_part"));
  p.push_back(fin);
  p.push_back(Shape("nozzle", "cylinder", {1.2f, 1.2f, 1.2f}, {0, 0, -5.8f}, kDarkMetal)
                  .Mat("metal")
                  .Role("jet_exhaust")
                  .Rot({90, 0, 0}));
  // The nozzle ends at z -6.4, so both effects start just behind it.
  p.push_back(Effect("exhaust", "exhaust_effect", {0, 0, -6.5f}, JetFlame(0.9f)));
  p.push_back(Effect("afterburner", "boost_effect", {0, 0, -6.5f}, JetBoost(0.9f)));
  p.push_back(GearLeg("nose_gear", {0, -0.75f, 4.0f}, {0, -1.8f, 4.0f}, 0.3f, 0.2f, 0.15f));
  // Both tyre bottoms are at y -2.1: -1.72 - 0.38 here and -1.8 - 0.3 at the nose.
  for (const Part& leg :
       Pair(GearLeg("main_gear_right", {1.3f, -0.36f, -1.8f}, {1.3f, -1.72f, -1.8f}, 0.38f, 0.25f, 0.2f)))
    p.push_back(leg);
  s.wheels = {{"nose_wheel", true}, {"main_wheel_right", false}, {"main_wheel_left", false}};
  s.chaseCamera = Camera({0, 4.0f, -24.0f}, {0, 1.0f, 5.0f}, 60.0f);
  s.cockpitCamera = Camera({0, 1.05f, 3.4f}, {0, 0.9f, 30.0f}, 75.0f);
  s.colliderCentre = {0, 0.3f, -0.2f};
  s.colliderSize = {7.8f, 2.4f, 14.2f};
  s.explosions = {{0, 0, 2.0f}, {0, 0, -4.0f}, {2.5f, -0.2f, -3.5f}};
  s.smoke = {0, 0, -5.5f};
  s.orbitDistance = 20.0f;
  s.livery = Livery("Ocean Grey", {0.55f, 0.60f, 0.66f}, {0.40f, 0.45f, 0.52f}, {0.12f, 0.13f, 0.15f});
  s.opponentLiveries = {
      Livery("Tiger", {0.95f, 0.65f, 0.10f}, {0.10f, 0.10f, 0.10f}, {0.95f, 0.95f, 0.95f}),
      Livery("Glacier", {0.90f, 0.95f, 1.00f}, {0.35f, 0.60f, 0.85f}, {0.20f, 0.25f, 0.35f}),
      Livery("Ember", {0.55f, 0.12f, 0.10f}, {0.20f, 0.18f, 0.18f}, {0.95f, 0.75f, 0.30f})};
  return s;
}

AircraftSpec Twinblade() {
  AircraftSpec s;
  s.id = "twinblade";
  s.name = "Twinblade";
  s.category = "jet_fighter";
  s.jet = true;
  auto& p = s.parts;
  // A wide, flat body between two engines; pointed nose.
  p.push_back(Painted("fuselage", "box", {2.6f, 1.3f, 10.0f}, {0, 0, -0.5f}, "primary")
                  .Mat("paint")
                  .Role("fuselage"));
  // The forebody runs from z 2.5 to 5.5, overlapping the flat body that ends at 4.5, and the nose
  // cone begins at 5.5.
  p.push_back(Painted("forebody", "cylinder", {1.4f, 3.0f, 1.3f}, {0, 0.1f, 4.0f}, "primary")
                  .Mat("paint")
                  .Rot({90, 0, 0}));
  p.push_back(
      Painted("nose", "cone", {1.3f, 4.5f, 1.1f}, {0, 0.1f, 7.75f}, "primary").Mat("paint").Rot({90, 0, 0}));
  p.push_back(Shape("canopy", "sphere", {0.95f, 0.9f, 3.0f}, {0, 0.85f, 4.2f}, kGlass)
                  .Mat("glass")
                  .Role("cockpit_glass"));
  for (const Part& half :
       Pair(Painted("intake_right", "box", {0.9f, 1.0f, 2.5f}, {1.5f, -0.15f, 2.5f}, "trim").Mat("paint")))
    p.push_back(half);
  for (const Part& half :
       Pair(Painted("strake_right", "box", {0.8f, 0.1f, 4.0f}, {1.5f, 0.1f, 2.8f}, "primary")
                .Mat("paint")
                .Rot({0, 15.0f, 0})))
    p.push_back(half);
  // Swept wings with slight anhedral; ailerons and tip rails in the wing's frame.
  const glm::vec3 wingRoot{1.3f, 0, 0.2f};
  // The negative turn about z lowers the tips. The wing is 5.6 long, so its centre is 2.8 from the
  // root, and the tip rail at local x 2.9 straddles the outer end at 2.8.
  const glm::vec3 wingTurn{0, 35.0f, -2.0f};
  Part wing = Painted("wing_right", "box", {5.6f, 0.25f, 3.6f}, InFrame(wingRoot, wingTurn, {2.8f, 0, 0}),
                      "secondary")
                  .Mat("paint")
                  .Role("wing")
                  .Rot(wingTurn);
  wing.Add(Surface("aileron_right", "aileron_right", {1.0f, 0, -1.8f}, {}, {2.6f, 0.15f, 0.8f}, {0, 0, -0.4f},
                   "secondary", 20.0f));
  wing.Add(Painted("tip_rail_right", "box", {0.2f, 0.3f, 2.0f}, {2.9f, 0, -0.6f}, "trim")
               .Mat("paint")
               .Role("body_part"));
  for (const Part& half : Pair(wing)) p.push_back(half);
  // Engines side by side, two nozzles.
  for (const Part& half :
       Pair(Shape("engine_right", "cylinder", {1.2f, 6.0f, 1.2f}, {0.8f, -0.05f, -4.5f}, kMetal)
                .Mat("metal")
                .Rot({90, 0, 0})))
    p.push_back(half);
  // The nozzles start at z -7.45, just inside the engines' rear ends at -7.5, and stop at -8.35,
  // ahead of the effects at -8.5.
  for (const Part& half :
       Pair(Shape("nozzle_right", "cylinder", {1.05f, 0.9f, 1.05f}, {0.8f, -0.05f, -7.9f}, kDarkMetal)
                .Mat("metal")
                .Role("jet_exhaust")
                .Rot({90, 0, 0})))
    p.push_back(half);
  for (const Part& half :
       Pair(Effect("exhaust_right", "exhaust_effect", {0.8f, -0.05f, -8.5f}, JetFlame(0.8f))))
    p.push_back(half);
  for (const Part& half :
       Pair(Effect("afterburner_right", "boost_effect", {0.8f, -0.05f, -8.5f}, JetBoost(0.8f))))
    p.push_back(half);
  // V-tail: each fixed fin leans out 40 degrees; its ruddervator pivot has z along the hinge
  // (outwards and up) and x towards the trailing edge.
  const float dihedral = 40.0f;
  // A unit vector along the fin, about (0.77, 0.64, 0), so multiplying it by a length gives a
  // distance from the root. Rot takes degrees but the standard functions take radians. The fin is
  // 3.4 long, so its centre is 1.7 along, near (2.3, 1.7, -5.2).
  const glm::vec3 hinge{std::cos(glm::radians(dihedral)), std::sin(glm::radians(dihedral)), 0};
  const glm::vec3 tailRoot{1.0f, 0.6f, -5.2f};
  for (const Part& half :
       Pair(Painted("vtail_right", "box", {3.4f, 0.15f, 2.2f}, tailRoot + hinge * 1.7f, "secondary")
                .Mat("paint")
                .Role("stabiliser")
                .Rot({0, 0, dihedral})))
    p.push_back(half);
  for (const Part& half : Pair(
           Surface("ruddervator_right", "ruddervator_right", tailRoot + hinge * 0.1f + glm::vec3(0, 0, -1.1f),
                   {-dihedral, 90.0f, 0}, {0.9f, 0.12f, 3.2f}, {0.45f, 0, 1.6f}, "primary", 22.0f)))
    p.push_back(half);
  for (const Part& half :
       Pair(Painted("vtail_cap_right", "box", {0.5f, 0.17f, 2.0f}, tailRoot + hinge * 3.5f, "trim")
                .Mat("paint")
                .Role("body_part")
                .Rot({0, 0, dihedral})))
    p.push_back(half);
  p.push_back(GearLeg("nose_gear", {0, -0.6f, 3.6f}, {0, -1.75f, 3.6f}, 0.3f, 0.2f, 0.15f));
  // The legs differ in length but the tyres meet the same ground: -1.65 - 0.4 and -1.75 - 0.3 are
  // both -2.05.
  for (const Part& leg :
       Pair(GearLeg("main_gear_right", {1.6f, -0.65f, -1.6f}, {1.6f, -1.65f, -1.6f}, 0.4f, 0.28f, 0.2f)))
    p.push_back(leg);
  s.wheels = {{"nose_wheel", true}, {"main_wheel_right", false}, {"main_wheel_left", false}};
  s.chaseCamera = Camera({0, 4.2f, -27.0f}, {0, 1.0f, 5.0f}, 60.0f);
  s.cockpitCamera = Camera({0, 1.1f, 4.0f}, {0, 0.95f, 30.0f}, 75.0f);
  s.colliderCentre = {0, 0.3f, -0.3f};
  s.colliderSize = {11.0f, 2.4f, 17.0f};
  s.explosions = {{0.8f, 0, -5.0f}, {-0.8f, 0, -5.0f}, {0, 0.3f, 2.0f}};
  s.smoke = {0.8f, 0, -6.0f};
  s.orbitDistance = 22.0f;
  s.livery = Livery("Dusk", {0.30f, 0.33f, 0.40f}, {0.20f, 0.22f, 0.28f}, {0.85f, 0.30f, 0.15f});
  s.opponentLiveries = {Livery("Sand", {0.80f, 0.72f, 0.55f}, {0.55f, 0.45f, 0.32f}, {0.15f, 0.15f, 0.15f}),
                        Livery("Cobalt", {0.15f, 0.30f, 0.70f}, {0.90f, 0.90f, 0.92f}, {0.95f, 0.80f, 0.20f}),
                        Livery("Jade", {0.20f, 0.55f, 0.45f}, {0.10f, 0.20f, 0.18f}, {0.90f, 0.90f, 0.85f})};
  return s;
}

}  // namespace worldgen
