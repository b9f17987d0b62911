// The propeller aircraft: a high-wing light trainer, a low-wing aerobatic taildragger and a
// high-wing twin-turboprop freighter with a T-tail.
#include "aircraft.h"

namespace worldgen {

// The spec is filled from literals: parts first, then wheels, cameras, collider, effect points and
// liveries. Positions put +x to the right, +y up and +z towards the nose. A box's size is its full
// extent about its centre, so the cabin, 3.0 long at z 0.6, runs from -0.9 to 2.1.
AircraftSpec Breeze() {
  AircraftSpec s;
  s.id = "breeze";
  s.name = "Breeze";
  s.category = "light_propeller";
  s.maxRpm = 2400.0f;
  // A reference, so every push_back below lands in the spec that is returned; a copy would leave
  // s.parts empty.
  auto& p = s.parts;
  // Cabin, cowling and a tapering tail boom.
  p.push_back(Painted("fuselage", "box", {1.15f, 1.35f, 3.0f}, {0, 0, 0.6f}, "primary")
                  .Mat("paint")
                  .Role("fuselage"));
  // Its rear face at 2.6 - 0.5 = 2.1 meets the cabin's front face. Resizing either box means
  // moving the other, or a gap opens.
  p.push_back(Painted("cowling", "box", {1.0f, 0.95f, 1.0f}, {0, -0.1f, 2.6f}, "primary")
                  .Mat("paint")
                  .Role("body_part"));
  p.push_back(Painted("spinner", "cone", {0.38f, 0.45f, 0.38f}, {0, -0.1f, 3.35f}, "trim")
                  .Mat("paint")
                  .Rot({90, 0, 0}));
  // The rear body is a long ellipsoid whose front half hides in the cabin: it tapers to the tail.
  p.push_back(Painted("tail_boom", "sphere", {1.0f, 1.2f, 9.0f}, {0, 0.12f, -0.9f}, "primary").Mat("paint"));
  // At 1.17 wide against the cabin's 1.15, the stripe stands 0.01 proud on each side. With equal
  // widths the faces would coincide and flicker. The side windows below, 1.18 wide, rely on the
  // same margin.
  p.push_back(
      Painted("cheat_line", "box", {1.17f, 0.14f, 3.0f}, {0, -0.15f, 0.6f}, "secondary").Mat("paint"));
  p.push_back(Shape("windshield", "box", {1.0f, 0.55f, 0.5f}, {0, 0.42f, 1.85f}, kGlass)
                  .Mat("glass")
                  .Role("cockpit_glass")
                  .Rot({-35, 0, 0}));
  p.push_back(Shape("side_windows", "box", {1.18f, 0.42f, 1.3f}, {0, 0.38f, 0.75f}, kGlass).Mat("glass"));
  // High wing across the cabin roof, with struts.
  p.push_back(Painted("wing_centre", "box", {1.16f, 0.16f, 1.25f}, {0, 0.76f, 0.57f}, "primary")
                  .Mat("paint")
                  .Role("wing"));
  // Just the right panel is written out; Pair supplies both halves. The inner edge is 2.73 - 2.15
  // = 0.58, half the 1.16 centre section, and the outer edge is 4.88, where the tip block begins.
  for (const Part& half :
       Pair(Painted("wing_right", "box", {4.3f, 0.16f, 1.25f}, {2.73f, 0.76f, 0.57f}, "primary")
                .Mat("paint")
                .Role("wing")))
    p.push_back(half);
  // Covers x 0.6 to 2.7, with its front edge at z -0.05 against the wing's trailing edge at
  // -0.055. The aileron takes over at x 2.8, so the two never overlap.
  for (const Part& half :
       Pair(Painted("flap_right", "box", {2.1f, 0.12f, 0.35f}, {1.65f, 0.76f, -0.225f}, "primary")
                .Mat("paint")))
    p.push_back(half);
  // The first position is the hinge and the later one is the panel's centre measured from it. Half
  // the 0.35 chord, -0.175, puts the panel's front edge on the hinge; with another offset it would
  // swing about the wrong line.
  for (const Part& half : Pair(Surface("aileron_right", "aileron_right", {3.8f, 0.76f, -0.05f}, {},
                                       {2.0f, 0.1f, 0.35f}, {0, 0, -0.175f}, "secondary", 20.0f)))
    p.push_back(half);
  // Reaches from z -0.4 to 1.2, which closes off the end of the wing and of the aileron chord
  // behind it.
  for (const Part& half :
       Pair(Painted("wing_tip_right", "box", {0.5f, 0.18f, 1.6f}, {5.13f, 0.76f, 0.4f}, "secondary")
                .Mat("paint")
                .Role("body_part")))
    p.push_back(half);
  // Half the length, 1.2, at 31.4 degrees spans 1.02 across and 0.63 up. The strut therefore runs
  // from about (0.55, -0.55) at the cabin side to (2.60, 0.70) at the wing's underside. Centre,
  // length and angle have to change together.
  for (const Part& half :
       Pair(Shape("strut_right", "box", {2.4f, 0.06f, 0.14f}, {1.575f, 0.075f, 0.5f}, kMetal)
                .Mat("metal")
                .Rot({0, 0, 31.4f})))
    p.push_back(half);
  // Tail: tailplane with split elevators, fin and rudder.
  p.push_back(Painted("tailplane", "box", {3.4f, 0.08f, 0.7f}, {0, 0.15f, -4.45f}, "primary")
                  .Mat("paint")
                  .Role("stabiliser"));
  // The hinge at z -4.8 is the tailplane's rear edge. The inner edge is 0.95 - 0.8 = 0.15, which
  // leaves a 0.3 gap between the halves where the rudder sits.
  for (const Part& half : Pair(Surface("elevator_right", "elevator", {0.95f, 0.15f, -4.8f}, {},
                                       {1.6f, 0.07f, 0.4f}, {0, 0, -0.2f}, "secondary", 22.0f)))
    p.push_back(half);
  p.push_back(Painted("fin", "box", {0.08f, 1.2f, 0.9f}, {0, 0.8f, -4.35f}, "secondary")
                  .Mat("paint")
                  .Role("stabiliser"));
  p.push_back(Painted("fin_tip", "box", {0.09f, 0.2f, 0.8f}, {0, 1.45f, -4.4f}, "trim")
                  .Mat("paint")
                  .Role("body_part"));
  p.push_back(Surface("rudder", "rudder", {0, 0.2f, -4.8f}, {}, {0.07f, 1.35f, 0.45f}, {0, 0.62f, -0.225f},
                      "secondary", 25.0f));
  // Nose propeller, exhaust stub, gear.
  p.push_back(Propeller("propeller", {0, -0.1f, 3.2f}, 1.9f, 2, 0.16f));
  p.push_back(Shape("exhaust_pipe", "cylinder", {0.08f, 0.3f, 0.08f}, {0.3f, -0.6f, 2.3f}, kDarkMetal)
                  .Mat("metal")
                  .Rot({90, 0, 0}));
  // Both effects start at z 2.1, just behind the pipe's rear end at 2.3 - 0.15 = 2.15, so they
  // have to move with the pipe.
  p.push_back(Effect("exhaust", "exhaust_effect", {0.3f, -0.6f, 2.1f}, PropellerSmoke()));
  p.push_back(Effect("boost_flame", "boost_effect", {0.3f, -0.6f, 2.1f}, PropellerFlame()));
  // Wheel height less radius has to agree between nose and mains for a level stance: -1.125 - 0.2
  // and -1.075 - 0.25 both give -1.325.
  p.push_back(GearLeg("nose_gear", {0, -0.575f, 2.25f}, {0, -1.125f, 2.25f}, 0.2f, 0.14f, 0.08f));
  for (const Part& leg :
       Pair(GearLeg("main_gear_right", {1.0f, -0.7f, -0.25f}, {1.0f, -1.075f, -0.25f}, 0.25f, 0.16f, 0.09f)))
    p.push_back(leg);
  // The flag is true for the nose wheel and false for the mains. Renaming a gear part means
  // updating its wheel's entry here too.
  s.wheels = {{"nose_wheel", true}, {"main_wheel_right", false}, {"main_wheel_left", false}};
  s.chaseCamera = Camera({0, 2.6f, -11.0f}, {0, 0.8f, 3.0f}, 60.0f);
  s.cockpitCamera = Camera({-0.25f, 0.5f, 0.9f}, {-0.25f, 0.4f, 20.0f}, 70.0f);
  s.colliderCentre = {0, 0.4f, -0.8f};
  // Smaller than the model: half the width is 4.85 while the wing tips reach 5.38, and the floor
  // is at 0.4 - 1.05 = -0.65, well above the wheel bottoms.
  s.colliderSize = {9.7f, 2.1f, 8.8f};
  s.explosions = {{0, 0, 1.5f}, {2.5f, 0.76f, 0.4f}, {0, 0.3f, -2.5f}};
  s.smoke = {0, 0.2f, 2.4f};
  s.orbitDistance = 13.0f;
  s.displayRotation = {0, 0, 0};
  // Painted parts name a slot such as "primary" instead of a colour, so changing a livery needs no
  // change to the parts. Glass and metal parts carry fixed colours and stay the same.
  s.livery = Livery("Classic", {0.95f, 0.95f, 0.93f}, {0.80f, 0.14f, 0.12f}, {0.15f, 0.16f, 0.20f});
  s.opponentLiveries = {
      Livery("Sky", {0.55f, 0.75f, 0.95f}, {0.10f, 0.25f, 0.55f}, {0.9f, 0.9f, 0.9f}),
      Livery("Sunflower", {0.98f, 0.82f, 0.20f}, {0.20f, 0.20f, 0.22f}, {0.95f, 0.95f, 0.95f}),
      Livery("Forest", {0.25f, 0.45f, 0.28f}, {0.90f, 0.85f, 0.70f}, {0.15f, 0.15f, 0.15f})};
  return s;
}

AircraftSpec Corkscrew() {
  AircraftSpec s;
  s.id = "corkscrew";
  s.name = "Corkscrew";
  s.category = "aerobatic_propeller";
  s.maxRpm = 2700.0f;
  auto& p = s.parts;
  // Short body behind a round radial cowling, bubble canopy.
  p.push_back(
      Painted("fuselage", "box", {0.95f, 1.0f, 2.4f}, {0, 0, 0.4f}, "primary").Mat("paint").Role("fuselage"));
  // Turned 90 degrees about x, the cylinder's y size becomes its length along z. It covers 1.55 to
  // 2.65 and so overlaps the fuselage, which ends at 1.6, by 0.05.
  p.push_back(Painted("cowling", "cylinder", {1.2f, 1.1f, 1.2f}, {0, 0.05f, 2.1f}, "secondary")
                  .Mat("paint")
                  .Role("body_part")
                  .Rot({90, 0, 0}));
  p.push_back(Painted("spinner", "cone", {0.45f, 0.5f, 0.45f}, {0, 0.05f, 2.95f}, "trim")
                  .Mat("paint")
                  .Rot({90, 0, 0}));
  // Turned the opposite way from the spinner, so the point faces aft. Its base lands at -2.3 + 1.5
  // = -0.8, the rear face of the fuselage, and its tip at -3.8.
  p.push_back(Painted("tail_cone", "cone", {0.9f, 3.0f, 0.95f}, {0, 0.1f, -2.3f}, "primary")
                  .Mat("paint")
                  .Rot({-90, 0, 0}));
  p.push_back(Shape("canopy", "sphere", {0.75f, 0.7f, 1.5f}, {0, 0.55f, 0.2f}, kGlass)
                  .Mat("glass")
                  .Role("cockpit_glass"));
  p.push_back(Painted("turtle_deck", "box", {0.35f, 0.3f, 1.0f}, {0, 0.55f, -0.8f}, "primary").Mat("paint"));
  // Low wing with near full-span ailerons.
  p.push_back(Painted("wing_centre", "box", {0.96f, 0.16f, 1.3f}, {0, -0.3f, 0.45f}, "secondary")
                  .Mat("paint")
                  .Role("wing"));
  for (const Part& half :
       Pair(Painted("wing_right", "box", {3.15f, 0.16f, 1.3f}, {2.05f, -0.3f, 0.45f}, "secondary")
                .Mat("paint")
                .Role("wing")))
    p.push_back(half);
  // Covers x 0.75 to 3.55 of a panel that ends at 3.625, which leaves no room for a flap. The 28
  // degree limit compares with 20 on the Breeze.
  for (const Part& half : Pair(Surface("aileron_right", "aileron_right", {2.15f, -0.3f, -0.2f}, {},
                                       {2.8f, 0.1f, 0.4f}, {0, 0, -0.2f}, "primary", 28.0f)))
    p.push_back(half);
  for (const Part& half :
       Pair(Painted("wing_tip_right", "box", {0.2f, 0.17f, 1.3f}, {3.72f, -0.3f, 0.45f}, "trim")
                .Mat("paint")
                .Role("body_part")))
    p.push_back(half);
  // Tail with a large rudder for knife-edge flight.
  p.push_back(Painted("tailplane", "box", {2.6f, 0.08f, 0.65f}, {0, 0.15f, -3.3f}, "secondary")
                  .Mat("paint")
                  .Role("stabiliser"));
  for (const Part& half : Pair(Surface("elevator_right", "elevator", {0.75f, 0.15f, -3.625f}, {},
                                       {1.3f, 0.07f, 0.45f}, {0, 0, -0.225f}, "primary", 28.0f)))
    p.push_back(half);
  p.push_back(Painted("fin", "box", {0.08f, 1.1f, 1.0f}, {0, 0.75f, -3.25f}, "secondary")
                  .Mat("paint")
                  .Role("stabiliser"));
  p.push_back(Surface("rudder", "rudder", {0, 0.15f, -3.75f}, {}, {0.07f, 1.4f, 0.5f}, {0, 0.6f, -0.25f},
                      "primary", 30.0f));
  // Propeller, exhausts and a smoke generator at the tail for the display routine.
  p.push_back(Propeller("propeller", {0, 0.05f, 2.72f}, 1.75f, 2, 0.17f));
  for (const Part& half :
       Pair(Shape("exhaust_stub_right", "cylinder", {0.09f, 0.25f, 0.09f}, {0.55f, -0.35f, 1.7f}, kDarkMetal)
                .Mat("metal")
                .Rot({90, 0, 0})))
    p.push_back(half);
  p.push_back(Effect("exhaust", "exhaust_effect", {0.55f, -0.35f, 1.55f}, PropellerSmoke()));
  // Fills the boost_effect role with trail smoke where the other two aircraft use a flame. It
  // starts 0.05 behind the tip of the tail cone.
  p.push_back(Effect("display_smoke", "boost_effect", {0, 0.1f, -3.85f}, TrailSmoke()));
  // Taildragger: spatted mains ahead of the centre of mass, a small tail wheel.
  for (const Part& half : Pair([] {
         // The lambda finishes the leg before Pair sees it, so the spat is part of what gets
         // mirrored. The spat's position is relative to the leg, not to the aircraft.
         Part leg =
             GearLeg("main_gear_right", {0.9f, -0.45f, 0.85f}, {0.9f, -1.0f, 0.85f}, 0.24f, 0.12f, 0.1f);
         leg.Add(
             Painted("spat_right", "sphere", {0.26f, 0.42f, 0.8f}, {0, -0.2f, 0}, "secondary").Mat("paint"));
         return leg;
       }()))
    p.push_back(half);
  // The tail wheel's bottom is at -0.25 - 0.1 = -0.35 and the mains' at -1.24, so the aircraft
  // rests nose-up, by about 12 degrees over the 4.3 between them.
  p.push_back(GearLeg("tail_gear", {0, 0.05f, -3.45f}, {0, -0.25f, -3.45f}, 0.1f, 0.07f, 0.05f));
  s.wheels = {{"main_wheel_right", false}, {"main_wheel_left", false}, {"tail_wheel", true}};
  s.chaseCamera = Camera({0, 2.2f, -9.5f}, {0, 0.6f, 3.0f}, 62.0f);
  s.cockpitCamera = Camera({0, 0.62f, 0.1f}, {0, 0.5f, 20.0f}, 72.0f);
  s.colliderCentre = {0, 0.42f, -0.5f};
  // The floor is at 0.42 - 0.65 = -0.23, so nearly all of the low wing and the whole of the main
  // wheels lie below the box.
  s.colliderSize = {6.8f, 1.3f, 6.4f};
  s.explosions = {{0, 0, 1.2f}, {-2.0f, -0.3f, 0.4f}, {0, 0.3f, -2.2f}};
  s.smoke = {0, 0.1f, 2.0f};
  s.orbitDistance = 10.0f;
  s.livery = Livery("Starburst", {0.92f, 0.12f, 0.14f}, {0.96f, 0.96f, 0.94f}, {0.10f, 0.10f, 0.14f});
  s.opponentLiveries = {
      Livery("Midnight", {0.08f, 0.10f, 0.25f}, {0.95f, 0.75f, 0.15f}, {0.9f, 0.9f, 0.9f}),
      Livery("Lime", {0.55f, 0.85f, 0.20f}, {0.10f, 0.12f, 0.12f}, {0.95f, 0.95f, 0.95f}),
      Livery("Violet", {0.50f, 0.25f, 0.70f}, {0.98f, 0.85f, 0.30f}, {0.15f, 0.12f, 0.18f})};
  return s;
}

AircraftSpec Packhorse() {
  AircraftSpec s;
  s.id = "packhorse";
  s.name = "Packhorse";
  s.category = "cargo_turboprop";
  s.maxRpm = 1200.0f;
  auto& p = s.parts;
  // Round body, blunt nose, upswept tail over a loading ramp.
  p.push_back(Painted("fuselage", "cylinder", {2.8f, 11.0f, 3.0f}, {0, 0, 0.5f}, "primary")
                  .Mat("paint")
                  .Role("fuselage")
                  .Rot({90, 0, 0}));
  p.push_back(Painted("nose", "sphere", {2.8f, 2.9f, 3.2f}, {0, -0.05f, 6.0f}, "primary").Mat("paint"));
  p.push_back(Shape("cockpit_windows", "box", {2.2f, 0.6f, 0.9f}, {0, 0.75f, 6.55f}, kGlass)
                  .Mat("glass")
                  .Role("cockpit_glass")
                  .Rot({-30, 0, 0}));
  // Tilted 82 degrees instead of 90 to sweep the tail upwards. Half the 7.5 length spans 0.52 up
  // and 3.71 back, so this centre puts the base at y 0, z -5.0, exactly the fuselage's rear end,
  // and the tip near y 1.04. A new angle or length needs a new centre.
  p.push_back(Painted("tail_section", "cone", {2.8f, 7.5f, 3.0f}, {0, 0.52f, -8.71f}, "primary")
                  .Mat("paint")
                  .Rot({-82, 0, 0}));
  p.push_back(
      Painted("belly_stripe", "box", {2.86f, 0.3f, 10.0f}, {0, -0.4f, 0.5f}, "secondary").Mat("paint"));
  for (const Part& half :
       Pair(Painted("sponson_right", "box", {0.8f, 1.0f, 4.0f}, {1.55f, -1.0f, 0}, "primary").Mat("paint")))
    p.push_back(half);
  // High wing with the engines slung under it.
  p.push_back(Painted("wing_centre", "box", {3.0f, 0.35f, 2.4f}, {0, 1.6f, 0.6f}, "secondary")
                  .Mat("paint")
                  .Role("wing"));
  for (const Part& half :
       Pair(Painted("wing_right", "box", {11.4f, 0.32f, 2.4f}, {7.2f, 1.6f, 0.6f}, "secondary")
                .Mat("paint")
                .Role("wing")))
    p.push_back(half);
  // Runs from the wing root at x 1.5 out to 7.0, behind the nacelle; the aileron starts at 7.6.
  for (const Part& half :
       Pair(Painted("flap_right", "box", {5.5f, 0.2f, 0.6f}, {4.25f, 1.6f, -0.9f}, "secondary").Mat("paint")))
    p.push_back(half);
  for (const Part& half : Pair(Surface("aileron_right", "aileron_right", {9.9f, 1.6f, -0.6f}, {},
                                       {4.6f, 0.18f, 0.7f}, {0, 0, -0.35f}, "trim", 18.0f)))
    p.push_back(half);
  for (const Part& half :
       Pair(Painted("wing_tip_right", "box", {0.5f, 0.33f, 2.2f}, {13.15f, 1.6f, 0.6f}, "trim")
                .Mat("paint")
                .Role("body_part")))
    p.push_back(half);
  for (const Part& half :
       Pair(Painted("nacelle_right", "box", {1.3f, 1.4f, 4.6f}, {4.6f, 1.15f, 1.3f}, "primary").Mat("paint")))
    p.push_back(half);
  for (const Part& half :
       Pair(Painted("engine_cowl_right", "cylinder", {1.3f, 0.9f, 1.4f}, {4.6f, 1.15f, 3.9f}, "trim")
                .Mat("paint")
                .Role("body_part")
                .Rot({90, 0, 0})))
    p.push_back(half);
  for (const Part& half :
       Pair(Painted("spinner_right", "cone", {0.6f, 0.7f, 0.6f}, {4.6f, 1.15f, 4.8f}, "trim")
                .Mat("paint")
                .Rot({90, 0, 0})))
    p.push_back(half);
  // The hub shares the engine's x and y, and its z of 4.45 is the base of the spinner (4.8 -
  // 0.35).
  for (const Part& half : Pair(Propeller("propeller_right", {4.6f, 1.15f, 4.45f}, 3.6f, 4, 0.26f)))
    p.push_back(half);
  // x 5.3 lies just outside the nacelle's outer face at 4.6 + 0.65 = 5.25, so the smoke is not
  // hidden inside it.
  for (const Part& half :
       Pair(Effect("exhaust_right", "exhaust_effect", {5.3f, 1.4f, 0.3f}, PropellerSmoke())))
    p.push_back(half);
  for (const Part& half : Pair(Effect("boost_right", "boost_effect", {5.3f, 1.4f, 0.3f}, PropellerFlame())))
    p.push_back(half);
  // T-tail: swept fin with the tailplane on top.
  Part fin = Painted("fin", "box", {0.3f, 4.3f, 2.6f}, {0, 2.67f, -10.98f}, "secondary")
                 .Mat("paint")
                 .Role("stabiliser")
                 .Rot({-20, 0, 0});
  // Attached to the fin, so the hinge is in the fin's own axes and leans back with its 20 degree
  // sweep. z -1.3 is the fin's rear face, half of 2.6.
  fin.Add(Surface("rudder", "rudder", {0, -1.7f, -1.3f}, {}, {0.25f, 3.6f, 1.0f}, {0, 1.8f, -0.5f}, "primary",
                  22.0f));
  // The rudder has to be added before this line, because push_back stores a copy of the fin.
  p.push_back(fin);
  // Sits on the swept fin's top: 2.67 + 2.15 cos 20 = 4.69 high and 10.98 + 2.15 sin 20 = 11.7
  // back. Changing the fin's height or sweep moves that point, and the elevators and cap must
  // follow.
  p.push_back(Painted("tailplane", "box", {8.6f, 0.25f, 2.0f}, {0, 4.75f, -11.7f}, "secondary")
                  .Mat("paint")
                  .Role("stabiliser"));
  for (const Part& half : Pair(Surface("elevator_right", "elevator", {2.25f, 4.75f, -12.7f}, {},
                                       {4.0f, 0.2f, 0.8f}, {0, 0, -0.4f}, "primary", 20.0f)))
    p.push_back(half);
  p.push_back(Painted("tail_cap", "box", {0.32f, 0.5f, 1.6f}, {0, 4.95f, -11.75f}, "trim")
                  .Mat("paint")
                  .Role("body_part"));
  // Nose gear and tandem mains in the sponsons.
  p.push_back(GearLeg("nose_gear", {0, -1.05f, 5.0f}, {0, -1.85f, 5.0f}, 0.45f, 0.3f, 0.2f));
  for (const Part& leg : Pair([] {
         // Built by hand because one strut carries two wheels. Its top at -1.25 is inside the
         // sponson, whose underside is at -1.5.
         Part leg = Shape("main_gear_right", "box", {0.25f, 0.6f, 1.6f}, {1.55f, -1.55f, -0.35f}, kMetal)
                        .Mat("metal")
                        .Role("gear_strut");
         // Wheel positions are relative to the strut: -1.55 - 0.15 - 0.6 = -2.3, level with the
         // nose wheel's bottom. Spaced 1.2 apart with radius 0.6, the tyres just touch.
         leg.Add(Wheel("main_wheel_right_front", {0, -0.15f, 0.6f}, 0.6f, 0.4f));
         leg.Add(Wheel("main_wheel_right_rear", {0, -0.15f, -0.6f}, 0.6f, 0.4f));
         return leg;
       }()))
    p.push_back(leg);
  s.wheels = {{"nose_wheel", true},
              {"main_wheel_right_front", false},
              {"main_wheel_right_rear", false},
              {"main_wheel_left_front", false},
              {"main_wheel_left_rear", false}};
  s.chaseCamera = Camera({0, 7.0f, -34.0f}, {0, 2.0f, 4.0f}, 58.0f);
  s.cockpitCamera = Camera({-0.55f, 0.8f, 6.2f}, {-0.55f, 0.6f, 30.0f}, 70.0f);
  s.colliderCentre = {0, 0.9f, -2.7f};
  // The top is at 0.9 + 2.3 = 3.2, so the T-tail at 4.75 stands clear above the box.
  s.colliderSize = {24.0f, 4.6f, 20.0f};
  s.explosions = {{4.6f, 1.15f, 2.0f}, {-4.6f, 1.15f, 2.0f}, {0, 0.5f, 0}, {0, 1.0f, -7.0f}};
  // Inside the right nacelle, so damage smoke comes from one engine and not from the body.
  s.smoke = {4.6f, 1.6f, 1.0f};
  s.orbitDistance = 30.0f;
  s.livery = Livery("Freight", {0.88f, 0.88f, 0.86f}, {0.20f, 0.32f, 0.55f}, {0.95f, 0.60f, 0.10f});
  s.opponentLiveries = {
      Livery("Desert", {0.82f, 0.72f, 0.52f}, {0.45f, 0.35f, 0.22f}, {0.2f, 0.2f, 0.2f}),
      Livery("Rescue", {0.96f, 0.45f, 0.10f}, {0.95f, 0.95f, 0.95f}, {0.10f, 0.10f, 0.12f}),
      Livery("Glacier", {0.55f, 0.72f, 0.88f}, {0.95f, 0.95f, 0.97f}, {0.25f, 0.25f, 0.30f})};
  return s;
}

}  // namespace worldgen
