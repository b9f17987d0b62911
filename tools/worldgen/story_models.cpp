// The story's models: the pilot and the controller who talk in the intro dialogues, built like the
// aircraft from primitive parts, and the hazards' homing missile, fuel tank, radar target and
// rocket rack. A figure faces +z and stands on y = 0; its arms and head hang from pivots
// ("shoulder_left", "shoulder_right", "neck" under "body") so its animations can turn them.
#include "story_models.h"

#include "part_builder.h"

namespace worldgen {
namespace {

const glm::vec3 kSkin{0.86f, 0.68f, 0.52f};
const glm::vec3 kDark{0.08f, 0.08f, 0.1f};

// The builders below fill this by position, so the order of the colours matters: swapping two
// fields would still compile and would quietly swap the clothes.
struct Outfit {
  glm::vec3 top, sleeves, trousers, shoes;
};

// Builds an arm around its shoulder pivot, 0.6 above the hips. The shapes are placed relative to
// that pivot: the sleeve is 0.62 long and centred 0.3 below it, so it runs from +0.01 to -0.61 and
// stays attached when the shoulder turns, with the hand at its lower end.
Part Arm(const std::string& side, float x, const Outfit& outfit) {
  Part shoulder = Pivot("shoulder_" + side, {x, 0.6f, 0.0f});
  shoulder.Add(
      Shape("arm_" + side, "box", {0.15f, 0.62f, 0.17f}, {0, -0.3f, 0}, outfit.sleeves).Mat("cloth"));
  shoulder.Add(Shape("hand_" + side, "sphere", {0.13f, 0.14f, 0.13f}, {0, -0.66f, 0}, kSkin).Mat("matte"));
  return shoulder;
}

// Legs, a body pivot at the hips with the torso, arms and head, and whatever `dress` adds to the head.
std::vector<Part> Figure(const Outfit& outfit, const std::vector<Part>& headwear,
                         const std::vector<Part>& chest) {
  // Positions are relative to the parent: `chest` parts are measured from the hips and `headwear`
  // from the neck pivot, so callers must choose their numbers to match.
  std::vector<Part> parts;
  for (float side : {-1.0f, 1.0f}) {
    const std::string s = side < 0 ? "left" : "right";
    // Legs and shoes stay outside the body pivot, so turning the body leaves the feet in place.
    // The leg spans y 0.02 to 0.86, just short of the hips at 0.88.
    parts.push_back(Shape("leg_" + s, "box", {0.21f, 0.84f, 0.23f}, {0.13f * side, 0.44f, 0}, outfit.trousers)
                        .Mat("cloth"));
    parts.push_back(
        Shape("shoe_" + s, "box", {0.22f, 0.1f, 0.32f}, {0.13f * side, 0.05f, 0.04f}, outfit.shoes)
            .Mat("matte"));
  }
  Part body = Pivot("body", {0, 0.88f, 0});
  // The torso fills 0 to 0.66 above the hips, and the neck pivot sits at 0.7, which is 0.88 + 0.7
  // = 1.58 above the ground.
  body.Add(Shape("torso", "box", {0.54f, 0.66f, 0.3f}, {0, 0.33f, 0}, outfit.top).Mat("cloth"));
  for (const Part& p : chest) body.Add(p);
  // An arm's inner face lies at 0.35 - 0.075 = 0.275, just clear of the torso's half width of
  // 0.27.
  body.Add(Arm("left", -0.35f, outfit));
  body.Add(Arm("right", 0.35f, outfit));
  Part neck = Pivot("neck", {0, 0.7f, 0});
  neck.Add(Shape("head", "sphere", {0.31f, 0.35f, 0.31f}, {0, 0.17f, 0}, kSkin).Mat("matte"));
  for (float side : {-1.0f, 1.0f}) {
    // At the eyes' offset the head's surface has curved back to about z 0.138, so eyes spanning
    // 0.13 to 0.16 show in front of it.
    neck.Add(Shape(side < 0 ? "eye_left" : "eye_right", "sphere", {0.05f, 0.05f, 0.03f},
                   {0.065f * side, 0.2f, 0.145f}, kDark)
                 .Mat("matte"));
  }
  for (const Part& p : headwear) neck.Add(p);
  body.Add(neck);
  // The vector stores a copy of the body, so this comes after everything has been added to it.
  parts.push_back(body);
  return parts;
}

json Model(const std::string& id, const std::vector<Part>& parts) {
  // Each inner pair starts with a string, so the braces make a JSON object rather than an array.
  return {{"id", id}, {"parts", ToJson(parts)}};
}

json Pilot() {
  const Outfit suit{{0.36f, 0.42f, 0.26f}, {0.36f, 0.42f, 0.26f}, {0.32f, 0.38f, 0.23f}, kDark};
  // The helmet is 0.35 wide over a head of 0.31, a shell of 0.02 on each side. The visor reaches z
  // 0.18, past the helmet's front at 0.165.
  const std::vector<Part> helmet = {
      Shape("helmet", "sphere", {0.35f, 0.26f, 0.35f}, {0, 0.27f, -0.01f}, {0.95f, 0.95f, 0.93f})
          .Mat("paint"),
      Shape("visor", "box", {0.26f, 0.07f, 0.04f}, {0, 0.27f, 0.16f}, {0.15f, 0.3f, 0.45f}).Mat("glass")};
  // The torso's front face is at z 0.15; the badge spans 0.145 to 0.165, so it is sunk in slightly
  // and still stands out.
  const std::vector<Part> badges = {
      Shape("badge", "box", {0.12f, 0.08f, 0.02f}, {-0.14f, 0.5f, 0.155f}, {1.0f, 0.68f, 0.13f})
          .Mat("emissive"),
      Shape("collar", "box", {0.4f, 0.06f, 0.32f}, {0, 0.64f, 0}, {0.6f, 0.35f, 0.15f}).Mat("cloth")};
  return Model("pilot", Figure(suit, helmet, badges));
}

json Controller() {
  const Outfit shirt{{0.92f, 0.92f, 0.9f}, {0.92f, 0.92f, 0.9f}, {0.16f, 0.18f, 0.26f}, kDark};
  const std::vector<Part> headset = {
      Shape("hair", "sphere", {0.33f, 0.2f, 0.33f}, {0, 0.28f, -0.02f}, {0.3f, 0.2f, 0.12f}).Mat("matte"),
      Shape("headband", "torus", {0.36f, 0.04f, 0.36f}, {0, 0.25f, 0}, kDark).Rot({0, 0, 90}).Mat("matte"),
      Shape("earcup_left", "sphere", {0.07f, 0.11f, 0.11f}, {-0.165f, 0.17f, 0}, kDark).Mat("matte"),
      Shape("earcup_right", "sphere", {0.07f, 0.11f, 0.11f}, {0.165f, 0.17f, 0}, kDark).Mat("matte"),
      Shape("microphone", "box", {0.02f, 0.02f, 0.14f}, {0.15f, 0.1f, 0.08f}, kDark).Mat("matte")};
  // Each layer is a little larger than the one below, so no two faces share a plane and flicker:
  // torso 0.54 wide, vest 0.56, stripe 0.57.
  const std::vector<Part> vest = {
      Shape("vest", "box", {0.56f, 0.5f, 0.32f}, {0, 0.38f, 0}, {0.98f, 0.78f, 0.1f}).Mat("cloth"),
      Shape("stripe", "box", {0.57f, 0.05f, 0.33f}, {0, 0.3f, 0}, {0.85f, 0.88f, 0.9f}).Mat("emissive")};
  return Model("controller", Figure(shirt, headset, vest));
}

json Missile() {
  const glm::vec3 white{0.92f, 0.92f, 0.9f}, red{0.85f, 0.15f, 0.1f};
  // Cylinders and cones are built along y, and the turn of 90 degrees about x lays them along z
  // with the nose towards +z. The body spans z -1.6 to 1.6 and the nose goes on from there to 2.4.
  std::vector<Part> parts = {
      Shape("body", "cylinder", {0.5f, 3.2f, 0.5f}, {}, white).Rot({90, 0, 0}).Mat("paint"),
      Shape("nose", "cone", {0.5f, 0.8f, 0.5f}, {0, 0, 2.0f}, red).Rot({90, 0, 0}).Mat("paint"),
      Shape("band", "cylinder", {0.52f, 0.2f, 0.52f}, {0, 0, 1.2f}, red).Rot({90, 0, 0}).Mat("paint"),
      Shape("nozzle", "cylinder", {0.36f, 0.3f, 0.36f}, {0, 0, -1.7f}, {0.25f, 0.25f, 0.27f})
          .Rot({90, 0, 0})
          .Mat("metal")};
  for (int i = 0; i < 4; ++i) {
    parts.push_back(Shape("fin_" + std::to_string(i), "box", {0.05f, 0.5f, 0.6f}, {0, 0, -1.2f}, red)
                        .Rot({0, 0, 90.0f * float(i) + 45.0f})
                        .Mat("paint"));
  }
  return Model("missile", parts);
}

json FuelTank() {
  const glm::vec3 white{0.9f, 0.9f, 0.88f}, red{0.8f, 0.16f, 0.12f};
  // The shell stands on the ground and ends at y 9, exactly where the roof starts (9.7 - 0.7). The
  // stripe is 0.05 wider than the tank so that it shows on the surface.
  return Model(
      "fuel_tank",
      {Shape("tank", "cylinder", {7.0f, 9.0f, 7.0f}, {0, 4.5f, 0}, white).Mat("paint"),
       Shape("roof", "cone", {7.2f, 1.4f, 7.2f}, {0, 9.7f, 0}, white).Mat("paint"),
       Shape("stripe", "cylinder", {7.05f, 1.2f, 7.05f}, {0, 6.5f, 0}, red).Mat("paint"),
       Shape("ladder", "box", {0.5f, 9.0f, 0.2f}, {0, 4.5f, 3.55f}, {0.4f, 0.4f, 0.42f}).Mat("metal")});
}

json Radar() {
  const glm::vec3 grey{0.6f, 0.62f, 0.65f};
  // The parts stack without gaps: base 0 to 3, mast 3 to 12, dish centred at 12.5. The lamp is the
  // only part in these models that is given a role.
  return Model("radar",
               {Shape("base", "box", {6.0f, 3.0f, 6.0f}, {0, 1.5f, 0}, {0.45f, 0.5f, 0.4f}).Mat("matte"),
                Shape("mast", "cylinder", {0.8f, 9.0f, 0.8f}, {0, 7.5f, 0}, grey).Mat("metal"),
                Shape("dish", "sphere", {8.0f, 3.0f, 1.2f}, {0, 12.5f, 0.5f}, {0.88f, 0.9f, 0.92f})
                    .Rot({-15, 0, 0})
                    .Mat("paint"),
                Shape("lamp", "sphere", {0.8f, 0.8f, 0.8f}, {0, 14.3f, 0}, {1.0f, 0.2f, 0.1f})
                    .Mat("emissive")
                    .Role("beacon")});
}

json RocketRack() {
  const glm::vec3 olive{0.3f, 0.36f, 0.24f};
  std::vector<Part> parts = {Shape("frame", "box", {5.0f, 1.0f, 3.0f}, {0, 0.5f, 0}, olive).Mat("matte")};
  for (int i = 0; i < 3; ++i) {
    // Tubes 0.9 wide stand 1.5 apart, leaving gaps of 0.6. The tilt leans their tops towards -z
    // and leaves their lower ends inside the frame.
    parts.push_back(Shape("tube_" + std::to_string(i), "cylinder", {0.9f, 3.5f, 0.9f},
                          {-1.5f + 1.5f * float(i), 2.4f, 0}, {0.25f, 0.28f, 0.22f})
                        .Rot({-20, 0, 0})
                        .Mat("metal"));
  }
  return Model("rocket_rack", parts);
}

}  // namespace

json StoryModelsJson() {
  return {{"about",
           "Written by tools/worldgen (skyfarer_worldgen); change the generator and run it again rather than "
           "editing this file. Figures face +z and stand on y = 0; hazards are in metres."},
          {"figures", json::array({Pilot(), Controller()})},
          {"hazards", json::array({Missile(), FuelTank(), Radar(), RocketRack()})}};
}

}  // namespace worldgen
