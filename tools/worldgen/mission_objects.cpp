// Mission objects: checkpoint ring, finish gate, one mission point per mission type, drop zone,
// crate, parachute, passenger, star and wing collectibles, sea mine.
#include "mission_objects.h"

#include <cctype>
#include <cmath>

#include "part_builder.h"

namespace worldgen {
namespace {

const glm::vec3 kGold{1.0f, 0.78f, 0.15f};
const glm::vec3 kWhiteish{0.95f, 0.95f, 0.93f};
const glm::vec3 kBlack{0.08f, 0.08f, 0.09f};
const glm::vec3 kCrateWood{0.62f, 0.45f, 0.25f};
const glm::vec3 kSteelGrey{0.55f, 0.57f, 0.60f};

json Trigger(glm::vec3 centre, glm::vec3 size, const std::string& tag = "") {
  json t{{"centre", J(centre)}, {"size", J(size)}};
  if (!tag.empty()) t["tag"] = tag;
  return t;
}

// Holds the fields shared by all the objects below; callers append the rest to the returned
// record, such as a trigger, or a collider with a mass.
json Object(const std::string& id, const std::string& kind, const std::vector<Part>& parts,
            glm::vec3 accent) {
  return {{"id", id}, {"kind", kind}, {"parts", ToJson(parts)}, {"accent_colour", J(accent)}};
}

// A torus is written lying flat, so both are turned 90 degrees about x to stand upright and be
// flown through along z. The ring is 30 across with a tube 2 thick, which leaves a hole of radius
// 13. The trigger's corners lie 9 * 1.414 = 12.7 from the centre, so there is little room to
// enlarge it.
json CheckpointRing() {
  std::vector<Part> parts = {
      Shape("ring", "torus", {30.0f, 2.0f, 30.0f}, {}, kGold).Mat("paint").Rot({90, 0, 0}),
      Shape("glow", "torus", {27.0f, 0.6f, 27.0f}, {}, {1.0f, 0.95f, 0.6f}).Mat("emissive").Rot({90, 0, 0})};
  for (int i = 0; i < 4; ++i) {
    const float a = glm::radians(45.0f + 90.0f * float(i));
    parts.push_back(Shape("light_" + std::to_string(i), "sphere", {1.6f, 1.6f, 1.6f},
                          {14.0f * std::cos(a), 14.0f * std::sin(a), 0}, {1.0f, 0.3f, 0.2f})
                        .Mat("emissive")
                        .Role("beacon"));
  }
  json o = Object("checkpoint_ring", "checkpoint_ring", parts, kGold);
  o["trigger"] = Trigger({}, {18.0f, 18.0f, 6.0f});  // a square that fits in the ring's hole
  return o;
}

// The numbers interlock: pylons 2 thick at x = -20 and 20 leave an opening from -19 to 19, which
// the ten banner squares of 3.8 fill exactly, and the trigger is as wide. Moving the pylons means
// changing the square width, the -17.1 start and the trigger together.
json FinishGate() {
  std::vector<Part> parts;
  for (float side : {-1.0f, 1.0f}) {
    const std::string s = side < 0 ? "left" : "right";
    parts.push_back(Shape("pylon_" + s, "cylinder", {2.0f, 30.0f, 2.0f}, {20.0f * side, 15.0f, 0}, kWhiteish)
                        .Mat("paint"));
    parts.push_back(
        Shape("pylon_cap_" + s, "cone", {2.6f, 2.5f, 2.6f}, {20.0f * side, 31.25f, 0}, {0.9f, 0.15f, 0.12f})
            .Mat("paint"));
    // Both flags reach towards +x from their pole, as in one wind, so the offset of 2.1 isn't
    // multiplied by side.
    parts.push_back(
        Shape("flag_" + s, "plane", {4.0f, 0.0f, 2.5f}, {20.0f * side + 2.1f, 30.5f, 0}, {0.9f, 0.15f, 0.12f})
            .Mat("cloth")
            .Role("flag")
            .Rot({90, 0, 0}));
  }
  // A chequered banner across the top.
  for (int i = 0; i < 10; ++i)
    for (int row = 0; row < 2; ++row)
      parts.push_back(Shape("banner_" + std::to_string(row) + "_" + std::to_string(i), "box",
                            {3.8f, 2.2f, 0.6f}, {-17.1f + 3.8f * float(i), 26.2f + 2.2f * float(row), 0},
                            ((i + row) % 2) ? kBlack : kWhiteish)
                          .Mat("cloth"));
  json o = Object("finish_gate", "finish_gate", parts, {0.1f, 0.8f, 0.3f});
  o["trigger"] = Trigger({0, 13.0f, 0}, {38.0f, 26.0f, 8.0f}, "Finish");
  return o;
}

// Builds the floating symbol about its own origin at a third of its final size; MissionPoint
// enlarges it and hangs it up. A type that matches none of the names below ends at the last return
// and gets the crate and canopy, so a misspelt type gives another icon and no error.
std::vector<Part> Icon(const std::string& type, glm::vec3 colour) {
  // Clamped at 1 per channel: the blue {0.2, 0.55, 1.0} becomes {0.46, 0.915, 1.0}.
  const glm::vec3 light = glm::min(colour * 1.3f + glm::vec3(0.2f), glm::vec3(1.0f));
  if (type == "PickAndDrop") {
    return {Shape("icon_body", "cylinder", {2.4f, 4.0f, 2.4f}, {0, 0, 0}, colour).Mat("emissive"),
            Shape("icon_head", "sphere", {2.2f, 2.2f, 2.2f}, {0, 3.3f, 0}, light).Mat("emissive")};
  }
  if (type == "Bonus") {
    return {Shape("icon_top", "cone", {5.0f, 3.5f, 5.0f}, {0, 1.75f, 0}, colour).Mat("emissive").Seg(4),
            Shape("icon_bottom", "cone", {5.0f, 3.5f, 5.0f}, {0, -1.75f, 0}, light)
                .Mat("emissive")
                .Seg(4)
                .Rot({180, 0, 0})};
  }
  if (type == "Racing") {
    std::vector<Part> parts = {
        Shape("icon_pole", "cylinder", {0.3f, 7.0f, 0.3f}, {-2.2f, 0, 0}, kSteelGrey).Mat("metal")};
    for (int i = 0; i < 4; ++i)
      for (int row = 0; row < 3; ++row)
        parts.push_back(Shape("icon_square_" + std::to_string(row) + "_" + std::to_string(i), "box",
                              {1.1f, 1.1f, 0.2f}, {-1.45f + 1.1f * float(i), 2.7f - 1.1f * float(row), 0},
                              ((i + row) % 2) ? kBlack : kWhiteish)
                            .Mat("emissive"));
    return parts;
  }
  if (type == "Rescue") {
    std::vector<Part> parts = {
        Shape("icon_buoy", "torus", {5.0f, 1.2f, 5.0f}, {}, colour).Mat("emissive").Rot({90, 0, 0})};
    // The bands sit on the middle of the tube, radius (5 - 1.2) / 2 = 1.9, and each is turned by
    // its own angle so that its x side points outwards from the centre.
    for (int i = 0; i < 4; ++i) {
      const float a = glm::radians(45.0f + 90.0f * float(i));
      parts.push_back(Shape("icon_band_" + std::to_string(i), "box", {1.0f, 1.3f, 1.3f},
                            {1.9f * std::cos(a), 1.9f * std::sin(a), 0}, kWhiteish)
                          .Mat("emissive")
                          .Rot({0, 0, glm::degrees(a)}));
    }
    return parts;
  }
  // AirDrop: a crate under a canopy.
  return {Shape("icon_canopy", "sphere", {5.0f, 2.4f, 5.0f}, {0, 2.6f, 0}, colour).Mat("emissive"),
          Shape("icon_crate", "box", {1.8f, 1.8f, 1.8f}, {0, -1.6f, 0}, kCrateWood).Mat("emissive")};
}

json MissionPoint(const std::string& type, glm::vec3 colour) {
  // Icons are drawn at three times the size they are written in, to read from a distance.
  Part icon = Pivot("icon", {0, 32.0f, 0}).Role("spinner");
  // Sizes and offsets grow together, so the icon keeps its proportions: a Bonus cone of 5 by 3.5
  // at height 1.75 becomes 15 by 10.5 at 5.25 above the pivot. Just the top level is scaled, which
  // is enough while Icon returns parts without children.
  for (Part part : Icon(type, colour)) {
    part.size *= 3.0f;
    part.position *= 3.0f;
    icon.Add(part);
  }
  std::vector<Part> parts = {
      Shape("beam", "cylinder", {12.0f, 160.0f, 12.0f}, {0, 80.0f, 0}, colour).Mat("blur"),
      Shape("ground_ring", "torus", {40.0f, 1.2f, 40.0f}, {0, 0.6f, 0}, colour).Mat("emissive"),
      Shape("halo", "torus", {26.0f, 1.0f, 26.0f}, {0, 32.0f, 0}, colour).Mat("emissive"), icon};
  // PickAndDrop becomes mission_point_pick_and_drop. The prefix already ends in an underscore, so
  // the first capital adds none. The casts keep a negative char from reaching isupper and tolower,
  // where it would be undefined behaviour.
  std::string id = "mission_point_";
  for (char c : type) {
    if (std::isupper(static_cast<unsigned char>(c)) && id.back() != '_') id += '_';
    id += char(std::tolower(static_cast<unsigned char>(c)));
  }
  json o = Object(id, "mission_point", parts, colour);
  o["mission_type"] = type;
  o["trigger"] = Trigger({0, 60.0f, 0}, {30.0f, 120.0f, 30.0f});
  return o;
}

json DropZone() {
  const glm::vec3 red{0.9f, 0.15f, 0.12f};
  std::vector<Part> parts = {
      Shape("outer_ring", "torus", {60.0f, 0.6f, 60.0f}, {0, 0.3f, 0}, red).Mat("emissive"),
      Shape("middle_ring", "torus", {40.0f, 0.6f, 40.0f}, {0, 0.3f, 0}, kWhiteish).Mat("emissive"),
      Shape("inner_ring", "torus", {20.0f, 0.6f, 20.0f}, {0, 0.3f, 0}, red).Mat("emissive"),
      Shape("bullseye", "cylinder", {6.0f, 0.3f, 6.0f}, {0, 0.15f, 0}, kWhiteish).Mat("emissive")};
  for (int i = 0; i < 4; ++i) {
    // The poles stand at quarter turns on radius 32, just outside the outer ring's 30.
    const float a = glm::radians(90.0f * float(i));
    const glm::vec3 at{32.0f * std::cos(a), 0, 32.0f * std::sin(a)};
    parts.push_back(Shape("marker_pole_" + std::to_string(i), "cylinder", {0.25f, 6.0f, 0.25f},
                          at + glm::vec3(0, 3.0f, 0), kSteelGrey)
                        .Mat("metal"));
    parts.push_back(Shape("marker_flag_" + std::to_string(i), "plane", {2.0f, 0.0f, 1.2f},
                          at + glm::vec3(1.1f, 5.3f, 0), red)
                        .Mat("cloth")
                        .Role("flag")
                        .Rot({90, 0, 0}));
  }
  json o = Object("drop_zone", "drop_zone", parts, red);
  o["trigger"] = Trigger({0, 40.0f, 0}, {60.0f, 80.0f, 60.0f});
  return o;
}

// The origin is the crate's middle, not its foot, and the collider matches the wooden box alone.
// The straps are 1.24 against 1.2, so they stand out by 0.02 on each side and don't share a
// surface with the wood.
json Crate() {
  std::vector<Part> parts = {Shape("box", "box", {1.2f, 1.2f, 1.2f}, {}, kCrateWood).Mat("matte")};
  for (int i = 0; i < 2; ++i)
    parts.push_back(Shape("strap_" + std::to_string(i), "box", {1.24f, 1.24f, 0.12f},
                          {0, 0, -0.3f + 0.6f * float(i)}, {0.25f, 0.2f, 0.15f})
                        .Mat("matte"));
  json o = Object("crate", "crate", parts, kCrateWood);
  o["collider"] = {{"centre", J(glm::vec3(0))}, {"size", J(glm::vec3(1.2f))}};
  o["mass"] = 80;
  return o;
}

json Parachute() {
  const glm::vec3 canopyColour{0.95f, 0.45f, 0.15f};
  Part canopy =
      Shape("canopy", "sphere", {6.0f, 3.0f, 6.0f}, {0, 6.0f, 0}, canopyColour).Mat("cloth").Role("canopy");
  // As a child the stripe is placed from the canopy's centre, so it lies at 6.0 + 0.4. It must be
  // added before the list below copies canopy.
  canopy.Add(Shape("canopy_stripe", "sphere", {6.05f, 1.2f, 6.05f}, {0, 0.4f, 0}, kWhiteish).Mat("cloth"));
  std::vector<Part> parts = {canopy};
  // Four lines from the canopy's rim down to the load's ring at the origin.
  const float lean = glm::degrees(std::atan2(2.6f, 3.9f));
  for (const Part& line :
       Pair(Shape("line_right", "cylinder", {0.05f, 4.69f, 0.05f}, {1.3f, 2.65f, 0}, kBlack)
                .Rot({0, 0, -lean})))
    parts.push_back(line);
  parts.push_back(
      Shape("line_front", "cylinder", {0.05f, 4.69f, 0.05f}, {0, 2.65f, 1.3f}, kBlack).Rot({lean, 0, 0}));
  parts.push_back(
      Shape("line_back", "cylinder", {0.05f, 4.69f, 0.05f}, {0, 2.65f, -1.3f}, kBlack).Rot({-lean, 0, 0}));
  parts.push_back(Shape("load_ring", "torus", {0.6f, 0.1f, 0.6f}, {0, 0.7f, 0}, kSteelGrey).Mat("metal"));
  return Object("parachute", "parachute", parts, canopyColour);
}

json Passenger() {
  const glm::vec3 shirt{0.2f, 0.45f, 0.85f};
  const glm::vec3 trousers{0.2f, 0.22f, 0.3f};
  const glm::vec3 skin{0.86f, 0.68f, 0.52f};
  std::vector<Part> parts;
  for (const Part& leg :
       Pair(Shape("leg_right", "box", {0.2f, 0.85f, 0.22f}, {0.13f, 0.425f, 0}, trousers).Mat("cloth")))
    parts.push_back(leg);
  parts.push_back(Shape("body", "box", {0.52f, 0.65f, 0.28f}, {0, 1.18f, 0}, shirt).Mat("cloth"));
  // A turn of +8 about z moves the top of the right arm inwards and the hand outwards; Mirror
  // flips it to -8 for the left.
  for (const Part& arm : Pair(Shape("arm_right", "box", {0.14f, 0.6f, 0.16f}, {0.36f, 1.2f, 0}, shirt)
                                  .Mat("cloth")
                                  .Rot({0, 0, 8.0f})))
    parts.push_back(arm);
  parts.push_back(Shape("head", "sphere", {0.3f, 0.34f, 0.3f}, {0, 1.68f, 0}, skin).Mat("matte"));
  parts.push_back(
      Shape("cap", "sphere", {0.32f, 0.14f, 0.32f}, {0, 1.8f, 0}, {0.9f, 0.25f, 0.15f}).Mat("cloth"));
  json o = Object("passenger", "passenger", parts, shirt);
  o["collider"] = {{"centre", J(glm::vec3(0, 0.9f, 0))}, {"size", J(glm::vec3(0.6f, 1.8f, 0.4f))}};
  o["mass"] = 75;
  return o;
}

// The two five-sided cones meet base to base at y = 0. The trigger is 6 wide around a halo of 4.4,
// which leaves 0.8 to spare on each side.
json Star() {
  std::vector<Part> parts = {
      Shape("gem_top", "cone", {3.0f, 2.0f, 3.0f}, {0, 1.0f, 0}, kGold).Mat("emissive").Seg(5),
      Shape("gem_bottom", "cone", {3.0f, 2.0f, 3.0f}, {0, -1.0f, 0}, kGold * 0.85f)
          .Mat("emissive")
          .Seg(5)
          .Rot({180, 0, 0}),
      Shape("halo", "torus", {4.4f, 0.25f, 4.4f}, {}, {1.0f, 0.95f, 0.6f}).Mat("emissive")};
  json o = Object("star", "star", parts, kGold);
  o["trigger"] = Trigger({}, {6.0f, 6.0f, 6.0f});
  o["spin"] = 90;
  return o;
}

// The feathers' inner ends lie within the badge, at x = 1.4 - 1.3 * cos(18) = 0.16, so the parts
// look joined, and the turn of 18 degrees lifts the outer tips.
json WingCollectible() {
  const glm::vec3 silver{0.78f, 0.82f, 0.88f};
  std::vector<Part> parts = {
      Shape("badge", "sphere", {1.2f, 1.2f, 0.5f}, {}, {0.2f, 0.45f, 0.9f}).Mat("emissive")};
  for (const Part& wing : Pair(Shape("feather_right", "box", {2.6f, 0.7f, 0.2f}, {1.4f, 0.35f, 0}, silver)
                                   .Mat("metal")
                                   .Rot({0, 0, 18.0f})))
    parts.push_back(wing);
  json o = Object("wing", "wing", parts, silver);
  o["trigger"] = Trigger({}, {6.0f, 6.0f, 6.0f});
  o["spin"] = 90;
  return o;
}

json Mine() {
  std::vector<Part> parts = {
      Shape("shell", "sphere", {2.4f, 2.4f, 2.4f}, {}, {0.16f, 0.17f, 0.18f}).Mat("metal")};
  // spikes and turns go together by index: a cone points to +y, and each turn swings it to the
  // matching direction, such as -90 about z for +x. At 1.45 from the centre a spike of 0.7 starts
  // at 1.1, sunk 0.1 into the shell's radius of 1.2. The sixth direction, +z, belongs to the eye.
  const glm::vec3 spikes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, -1}};
  const glm::vec3 turns[] = {{0, 0, -90}, {0, 0, 90}, {0, 0, 0}, {180, 0, 0}, {-90, 0, 0}};
  for (int i = 0; i < 5; ++i)
    parts.push_back(Shape("spike_" + std::to_string(i), "cone", {0.35f, 0.7f, 0.35f}, spikes[i] * 1.45f,
                          {0.3f, 0.3f, 0.32f})
                        .Mat("metal")
                        .Rot(turns[i]));
  // The eye on +z shows which way it is turned.
  parts.push_back(Shape("eye", "sphere", {0.7f, 0.7f, 0.4f}, {0, 0, 1.15f}, {1.0f, 0.15f, 0.1f})
                      .Mat("emissive")
                      .Role("beacon"));
  json o = Object("mine", "mine", parts, {1.0f, 0.15f, 0.1f});
  // Flown through like the other collectibles (it plays its sound and switches off), not crashed into.
  o["trigger"] = Trigger({}, {6.0f, 6.0f, 6.0f});
  return o;
}

}  // namespace

json MissionObjectsJson() {
  json objects = json::array({CheckpointRing(), FinishGate()});
  // The names must match those tested in Icon, and go out unchanged as mission_type; the id alone
  // is put in lower case. AirDrop is the one that Icon doesn't test for.
  const std::pair<const char*, glm::vec3> types[] = {{"PickAndDrop", {0.2f, 0.55f, 1.0f}},
                                                     {"Bonus", {1.0f, 0.8f, 0.1f}},
                                                     {"Racing", {0.95f, 0.2f, 0.2f}},
                                                     {"Rescue", {1.0f, 0.5f, 0.1f}},
                                                     {"AirDrop", {0.3f, 0.85f, 0.3f}}};
  for (const auto& [type, colour] : types) objects.push_back(MissionPoint(type, colour));
  for (json o : {DropZone(), Crate(), Parachute(), Passenger(), Star(), WingCollectible(), Mine()})
    objects.push_back(o);
  return {{"about",
           "Written by tools/worldgen (skyfarer_worldgen); change the generator and run it again rather "
           "than editing this file. Object axes: x right, y up, z towards where the aircraft comes from."},
          {"objects", objects}};
}

}  // namespace worldgen
