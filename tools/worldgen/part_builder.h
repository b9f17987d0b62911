#pragma once
// Authoring primitive part trees in code: a Part mirrors the JSON record the game reads
// (content/data/model_part.h), with helpers for the symmetric halves of a model.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "json_out.h"

namespace worldgen {

struct Part {
  std::string name;
  std::string primitive = "empty";
  glm::vec3 size{1.0f};
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};  // Euler degrees: roll (z), then pitch (x), then yaw (y)
  glm::vec3 colour{1.0f};
  std::string slot;  // livery slot name, instead of colour
  std::string material;
  std::string role;
  float deflection = 0.0f;
  int segments = 0;
  json particles;  // null when none
  std::vector<Part> children;

  Part& Add(Part child) {
    children.push_back(std::move(child));
    return children.back();
  }
  Part& At(glm::vec3 p) {
    position = p;
    return *this;
  }
  Part& Rot(glm::vec3 r) {
    rotation = r;
    return *this;
  }
  Part& Role(std::string r) {
    role = std::move(r);
    return *this;
  }
  Part& Mat(std::string m) {
    material = std::move(m);
    return *this;
  }
  Part& Slot(std::string s) {
    slot = std::move(s);
    return *this;
  }
  Part& Seg(int s) {
    segments = s;
    return *this;
  }
  Part& Deflect(float d) {
    deflection = d;
    return *this;
  }

  json ToJson() const;
};

// A shape with a fixed colour.
Part Shape(std::string name, std::string primitive, glm::vec3 size, glm::vec3 position, glm::vec3 colour);
// A shape painted in a livery slot ("primary", "secondary", "trim").
Part Painted(std::string name, std::string primitive, glm::vec3 size, glm::vec3 position, std::string slot);
// An empty pivot or anchor.
Part Pivot(std::string name, glm::vec3 position, glm::vec3 rotation = glm::vec3(0.0f));

// The mirror image of `part` across the model's x = 0 plane: every level's x position and its y
// and z turns change sign, "left" and "right" swap in names and roles, and ailerons turn the
// other way for the same roll input.
Part Mirror(const Part& part);
// `part` and its mirror image.
std::vector<Part> Pair(const Part& right);

json ToJson(const std::vector<Part>& parts);

// `v` turned by Euler degrees as parts are (roll z, then pitch x, then yaw y).
glm::vec3 Rotate(glm::vec3 eulerDegrees, glm::vec3 v);
// The model-space matrix of the part named `name` in the trees; throws when there is none.
glm::mat4 ModelMatrix(const std::vector<Part>& roots, const std::string& name);
glm::vec3 ModelPosition(const std::vector<Part>& roots, const std::string& name);

}  // namespace worldgen
