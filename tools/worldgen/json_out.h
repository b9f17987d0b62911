#pragma once
// Writing the generated JSON files: values rounded to millimetres, short arrays and objects on
// one line, so the committed files stay small and readable in a diff.

#include <filesystem>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>

namespace worldgen {

// Keys keep the order they were written in.
using json = nlohmann::ordered_json;

// Rounded to three decimals (the files never need finer than a millimetre).
double R(double value);
json J(glm::vec2 v);
json J(glm::vec3 v);
json J(glm::vec4 v);

// The text of `value` laid out for reading.
std::string Format(const json& value);
// Writes Format(value) and a final newline; throws std::runtime_error when it cannot.
void WriteJson(const json& value, const std::filesystem::path& file);

}  // namespace worldgen
