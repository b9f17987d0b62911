/*
 * Turns JSON values into text that is compact where it fits and indented where it does not. Format
 * starts a recursive layout that asks, at each level, for the one-line form and breaks the value
 * up if that is too long. The number helpers round before values enter the JSON, so the layout
 * never alters them.
 */
#include "json_out.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

namespace worldgen {
namespace {

constexpr std::size_t kLineWidth = 110;

std::string Inline(const json& value) {
  if (value.is_object()) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, member] : value.items()) {
      out += (first ? "" : ", ") + json(key).dump() + ": " + Inline(member);
      first = false;
    }
    return out + "}";
  }
  if (value.is_array()) {
    std::string out = "[";
    for (std::size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + Inline(value[i]);
    return out + "]";
  }
  return value.dump();
}

void Layout(const json& value, int indent, std::string& out) {
  const std::string flat = Inline(value);
  // The limit counts the indent and the value, not a key before it or a comma after it: at indent
  // 4, up to 106 characters stay on one line. Scalars can't be split, so they are written whole at
  // any length.
  if (flat.size() + std::size_t(indent) <= kLineWidth || !(value.is_object() || value.is_array())) {
    out += flat;
    return;
  }
  const std::string pad(std::size_t(indent) + 2, ' ');
  if (value.is_object()) {
    out += "{\n";
    std::size_t i = 0;
    for (const auto& [key, member] : value.items()) {
      out += pad + json(key).dump() + ": ";
      Layout(member, indent + 2, out);
      out += (++i < value.size() ? ",\n" : "\n");
    }
    out += std::string(std::size_t(indent), ' ') + "}";
    return;
  }
  out += "[\n";
  for (std::size_t i = 0; i < value.size(); ++i) {
    out += pad;
    Layout(value[i], indent + 2, out);
    out += (i + 1 < value.size() ? ",\n" : "\n");
  }
  out += std::string(std::size_t(indent), ' ') + "]";
}

}  // namespace

double R(double value) {
  // A small negative such as -0.0004 rounds to -0.0, which compares equal to 0.0 and is replaced
  // by plain zero.
  const double r = std::round(value * 1000.0) / 1000.0;
  return r == 0.0 ? 0.0 : r;  // no "-0"
}

json J(glm::vec2 v) { return json::array({R(v.x), R(v.y)}); }
json J(glm::vec3 v) { return json::array({R(v.x), R(v.y), R(v.z)}); }
json J(glm::vec4 v) { return json::array({R(v.x), R(v.y), R(v.z), R(v.w)}); }

std::string Format(const json& value) {
  std::string out;
  Layout(value, 0, out);
  return out;
}

void WriteJson(const json& value, const std::filesystem::path& file) {
  // Binary mode keeps "\n" as one byte on Windows too, so the output is the same on each platform.
  std::ofstream outFile(file, std::ios::binary | std::ios::trunc);
  if (!outFile) throw std::runtime_error("cannot write " + file.string());
  outFile << Format(value) << "\n";
  if (!outFile) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace worldgen
