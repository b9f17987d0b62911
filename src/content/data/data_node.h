#pragma once
// Reading a JSON data file with the location of every value at hand: a DataNode is one value of a
// parsed document together with the file's name and the value's JSON pointer, so every getter
// can throw a DataError that names exactly what is wrong and where. Required members throw when
// missing; the ...Or getters take a default only when the member is absent, never when it is
// present with the wrong type.

#include <cstddef>
#include <filesystem>
#include <glm/glm.hpp>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/data/data_error.h"

namespace sky::data {

// The whole file as JSON; DataError naming the file when it cannot be read or parsed.
nlohmann::json ReadJsonFile(const std::filesystem::path& file);
// `text` as JSON; `file` only names it in errors.
nlohmann::json ParseJsonText(std::string_view text, const std::string& file);

class DataNode {
public:
  // The root of a document read from `file` (the document must outlive every node made from it).
  DataNode(const nlohmann::json& value, std::string file) : DataNode(value, std::move(file), "") {}

  const nlohmann::json& Json() const { return *value_; }
  const std::string& File() const { return file_; }
  const std::string& Path() const { return path_; }

  // --- structure -------------------------------------------------------------------------
  // This value must be an object whose member names are all in `allowed` (catches misspelt keys).
  void ExpectObject(std::initializer_list<std::string_view> allowed) const;
  // True when this is an object with member `key`.
  bool Has(std::string_view key) const;
  // The required member `key`.
  DataNode Member(std::string_view key) const;
  // This value as an array of at least `minCount` elements.
  std::vector<DataNode> Elements(std::size_t minCount = 0) const;
  // The required array member `key`, of at least `minCount` elements.
  std::vector<DataNode> Array(std::string_view key, std::size_t minCount = 0) const;
  // The array member `key`, or no elements when it is absent.
  std::vector<DataNode> ArrayOrEmpty(std::string_view key) const;

  // --- required members --------------------------------------------------------------------
  float Number(std::string_view key) const;
  float PositiveNumber(std::string_view key) const;                   // > 0
  float NonNegativeNumber(std::string_view key) const;                // >= 0
  float NumberIn(std::string_view key, float low, float high) const;  // low..high inclusive
  int Integer(std::string_view key, int low, int high) const;         // a whole number in low..high
  bool Bool(std::string_view key) const;
  std::string String(std::string_view key) const;      // not empty
  glm::vec2 Vec2(std::string_view key) const;          // [x, y]
  glm::vec3 Vec3(std::string_view key) const;          // [x, y, z]
  glm::vec2 PositiveVec2(std::string_view key) const;  // every component > 0
  glm::vec3 PositiveVec3(std::string_view key) const;  // every component > 0
  glm::vec3 Colour(std::string_view key) const;        // [r, g, b], each 0..1
  glm::vec4 Colour4(std::string_view key) const;       // [r, g, b, a], each 0..1
  glm::vec3 Direction(std::string_view key) const;     // any non-zero vector, returned normalised
  // This value itself as [x, y] or [x, y, z].
  glm::vec2 AsVec2() const;
  glm::vec3 AsVec3() const;

  // --- optional members (the default applies only when the member is absent) ---------------
  float NumberOr(std::string_view key, float fallback) const;
  float NonNegativeNumberOr(std::string_view key, float fallback) const;
  bool BoolOr(std::string_view key, bool fallback) const;
  std::string StringOr(std::string_view key, std::string fallback) const;
  glm::vec3 Vec3Or(std::string_view key, glm::vec3 fallback) const;

  // The required string member `key`, which must be one of `names`; returns the matching value.
  template <class Value>
  Value Choice(std::string_view key, std::initializer_list<std::pair<std::string_view, Value>> names,
               std::string_view what) const {
    const std::string text = String(key);
    for (const auto& [name, value] : names)
      if (name == text) return value;
    std::string expected;
    for (const auto& entry : names) expected += (expected.empty() ? "" : ", ") + std::string(entry.first);
    Member(key).Fail("unknown " + std::string(what) + " \"" + text + "\" (expected one of " + expected + ")");
  }

  // --- errors ------------------------------------------------------------------------------
  [[noreturn]] void Fail(const std::string& problem) const;
  // A fault of member `key`, which may be missing.
  [[noreturn]] void FailAt(std::string_view key, const std::string& problem) const;

private:
  DataNode(const nlohmann::json& value, std::string file, std::string path)
      : value_(&value), file_(std::move(file)), path_(std::move(path)) {}
  std::string ChildPath(std::string_view key) const;
  float NumberValue() const;
  std::vector<float> Numbers(std::string_view key, std::size_t count) const;
  std::vector<float> NumbersValue(std::size_t count) const;

  const nlohmann::json* value_;
  std::string file_;
  std::string path_;
};

// The JSON type of `value` in words ("a string", "an array", ...), for messages.
std::string DescribeJsonType(const nlohmann::json& value);

}  // namespace sky::data
