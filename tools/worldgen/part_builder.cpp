/*
 * Builds trees of primitive parts, mirrors them, writes them as JSON and works out where a named
 * part ends up. A part's position and rotation are relative to its parent, so Find multiplies
 * matrices down the tree, and FromEuler sets the turning order for both Rotate and Find. Shape,
 * Painted and Pivot fill in a Part, whose setters can then be chained; Mirror and Pair derive the
 * other side from it.
 */
#include "part_builder.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <stdexcept>

namespace worldgen {
namespace {

std::string SwapSides(const std::string& text) {
  std::string out = text;
  auto replaceAll = [&out](const std::string& from, const std::string& to) {
    for (std::size_t at = out.find(from); at != std::string::npos; at = out.find(from, at + to.size()))
      out.replace(at, from.size(), to);
  };
  // The \x01 marks one side during the swap; without it the second pass would turn the freshly
  // written words back, and line_right would stay line_right.
  replaceAll("right", "\x01");
  replaceAll("left", "right");
  replaceAll("\x01", "left");
  return out;
}

glm::quat FromEuler(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  // Quaternion products act from right to left, so z turns first and y last.
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

std::optional<glm::mat4> Find(const std::vector<Part>& parts, const glm::mat4& parent,
                              const std::string& name) {
  for (const Part& p : parts) {
    const glm::mat4 m =
        parent * glm::translate(glm::mat4(1.0f), p.position) * glm::mat4_cast(FromEuler(p.rotation));
    // The search goes depth first: with duplicate names, the first one met on the way down wins.
    if (p.name == name) return m;
    if (auto found = Find(p.children, m, name)) return found;
  }
  return std::nullopt;
}

}  // namespace

glm::vec3 Rotate(glm::vec3 eulerDegrees, glm::vec3 v) { return FromEuler(eulerDegrees) * v; }

glm::mat4 ModelMatrix(const std::vector<Part>& roots, const std::string& name) {
  if (auto found = Find(roots, glm::mat4(1.0f), name)) return *found;
  throw std::runtime_error("no part named " + name);
}

glm::vec3 ModelPosition(const std::vector<Part>& roots, const std::string& name) {
  return glm::vec3(ModelMatrix(roots, name)[3]);
}

json Part::ToJson() const {
  json j;
  j["name"] = name;
  j["primitive"] = primitive;
  if (primitive != "empty") j["size"] = J(size);
  if (segments) j["segments"] = segments;
  if (position != glm::vec3(0.0f)) j["position"] = J(position);
  if (rotation != glm::vec3(0.0f)) j["rotation"] = J(rotation);
  // A slot takes the place of the fixed colour; an empty part without a slot draws nothing and
  // gets neither.
  if (!slot.empty())
    j["colour"] = slot;
  else if (primitive != "empty")
    j["colour"] = J(colour);
  if (!material.empty()) j["material"] = material;
  if (!role.empty()) j["role"] = role;
  if (deflection != 0.0f) j["deflection"] = R(deflection);
  if (!particles.is_null()) j["particles"] = particles;
  // Qualified, because the member ToJson hides the free function of that name here.
  if (!children.empty()) j["children"] = worldgen::ToJson(children);
  return j;
}

Part Shape(std::string name, std::string primitive, glm::vec3 size, glm::vec3 position, glm::vec3 colour) {
  Part p;
  p.name = std::move(name);
  p.primitive = std::move(primitive);
  p.size = size;
  p.position = position;
  p.colour = colour;
  return p;
}

Part Painted(std::string name, std::string primitive, glm::vec3 size, glm::vec3 position, std::string slot) {
  Part p = Shape(std::move(name), std::move(primitive), size, position, glm::vec3(1.0f));
  p.slot = std::move(slot);
  return p;
}

Part Pivot(std::string name, glm::vec3 position, glm::vec3 rotation) {
  Part p;
  p.name = std::move(name);
  p.position = position;
  p.rotation = rotation;
  return p;
}

Part Mirror(const Part& part) {
  Part m = part;
  m.name = SwapSides(part.name);
  m.role = SwapSides(part.role);
  m.position.x = -part.position.x;
  m.rotation.y = -part.rotation.y;
  m.rotation.z = -part.rotation.z;
  if (part.role == "aileron_left" || part.role == "aileron_right") m.deflection = -part.deflection;
  // The copy brought the unmirrored children along; they must go first, or each would appear
  // twice.
  m.children.clear();
  for (const Part& child : part.children) m.children.push_back(Mirror(child));
  return m;
}

std::vector<Part> Pair(const Part& right) { return {right, Mirror(right)}; }

json ToJson(const std::vector<Part>& parts) {
  json list = json::array();
  for (const Part& p : parts) list.push_back(p.ToJson());
  return list;
}

}  // namespace worldgen
