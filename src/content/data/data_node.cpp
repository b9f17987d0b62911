/*
 * Turns JSON text into a document and reads typed, checked values out of it, raising faults as a
 * DataError with the file name and a JSON pointer. Member and Elements step one level down and
 * return child nodes whose path is longer by that step; the typed getters build on them, checking
 * the JSON type before converting and the range afterwards. A node holds only a pointer into the
 * parsed document, so the document has to stay alive and unchanged while nodes are in use. The
 * getters change no state and can be called in any order.
 */
#include "content/data/data_node.h"

#include <cmath>
#include <sstream>

#include "platform/json/json_text.h"

namespace sky::data {
namespace {

// In a JSON pointer '/' separates the steps and '~' starts an escape, so both must be escaped
// inside a key. Going character by character keeps the '~' written for a slash from being escaped
// a second time: "a/b~c" becomes "a~1b~0c".
std::string EscapePointerToken(std::string_view key) {
  std::string out;
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

// Default stream formatting keeps six significant digits, so 1234567 prints as "1.23457e+06". That
// suits messages but does not round-trip a value.
std::string FormatNumber(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

std::string DescribeJsonType(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
      return "a number";
    // Takes the library's remaining types, binary and discarded.
    default:
      return "an unsupported value";
  }
}

// The parser sees only the text, so the file name is joined to its path and problem here.
nlohmann::json ParseJsonText(std::string_view text, const std::string& file) {
  try {
    return ParseJsonDocument(text);
  } catch (const JsonTextError& error) {
    throw DataError(file, error.JsonPath(), error.Problem());
  }
}

// The try covers the read alone, because ParseJsonText already converts parse errors to DataError.
nlohmann::json ReadJsonFile(const std::filesystem::path& file) {
  std::string text;
  try {
    text = ReadJsonText(file);
  } catch (const JsonTextError& error) {
    throw DataError(file.string(), error.JsonPath(), error.Problem());
  }
  return ParseJsonText(text, file.string());
}

void DataNode::Fail(const std::string& problem) const { throw DataError(file_, path_, problem); }

// Builds the path from the key without looking the member up, which is why it also works for an
// absent one.
void DataNode::FailAt(std::string_view key, const std::string& problem) const {
  throw DataError(file_, ChildPath(key), problem);
}

// The root's path is empty, so its member "runways" becomes "/runways" and deeper steps append to
// that.
std::string DataNode::ChildPath(std::string_view key) const { return path_ + "/" + EscapePointerToken(key); }

// Rejects unexpected names only. A key that is allowed but absent passes here and is reported when
// a required getter asks for it.
void DataNode::ExpectObject(std::initializer_list<std::string_view> allowed) const {
  if (!value_->is_object()) Fail("expected an object, found " + DescribeJsonType(*value_));
  for (const auto& [name, member] : value_->items()) {
    bool known = false;
    for (auto key : allowed) known = known || key == name;
    if (!known) FailAt(name, "unknown key");
  }
}

// A member that is present but null counts as present, so the ...Or getters then fail on its type
// and do not fall back. A value that is not an object gives false, not an error; ExpectObject is
// the call that reports it.
bool DataNode::Has(std::string_view key) const {
  return value_->is_object() && value_->contains(std::string(key));
}

// The child points at the value inside the same document; only the file name and path strings are
// made anew.
DataNode DataNode::Member(std::string_view key) const {
  if (!value_->is_object()) Fail("expected an object, found " + DescribeJsonType(*value_));
  auto found = value_->find(std::string(key));
  if (found == value_->end()) FailAt(key, "missing required key");
  return DataNode(*found, file_, ChildPath(key));
}

// Each element's path ends in its zero-based index, so the third entry of /runways reports as
// /runways/2. With the default minimum of 0 an empty array is accepted.
std::vector<DataNode> DataNode::Elements(std::size_t minCount) const {
  if (!value_->is_array()) Fail("expected an array, found " + DescribeJsonType(*value_));
  if (value_->size() < minCount)
    Fail("expected at least " + std::to_string(minCount) + " entries, found " +
         std::to_string(value_->size()));
  std::vector<DataNode> out;
  out.reserve(value_->size());
  for (std::size_t i = 0; i < value_->size(); ++i)
    out.push_back(DataNode(value_->at(i), file_, path_ + "/" + std::to_string(i)));
  return out;
}

std::vector<DataNode> DataNode::Array(std::string_view key, std::size_t minCount) const {
  return Member(key).Elements(minCount);
}

// Only absence gives an empty list; a present member that is not an array still throws.
std::vector<DataNode> DataNode::ArrayOrEmpty(std::string_view key) const {
  return Has(key) ? Array(key) : std::vector<DataNode>{};
}

float DataNode::NumberValue() const {
  if (!value_->is_number()) Fail("expected a number, found " + DescribeJsonType(*value_));
  const double value = value_->get<double>();
  // The limit lies a little below the largest float, about 3.4e38, so the narrowing cast cannot
  // overflow to infinity. It must be tested on the double, before the cast.
  if (!std::isfinite(value) || std::abs(value) > 3.0e38) Fail("number out of range");
  return static_cast<float>(value);
}

float DataNode::Number(std::string_view key) const { return Member(key).NumberValue(); }

// Keeps the member node so that the error carries the member's own path. The test runs on the
// converted float, so a tiny value such as 1e-50, which becomes 0 as a float, is refused too.
float DataNode::PositiveNumber(std::string_view key) const {
  const DataNode member = Member(key);
  const float value = member.NumberValue();
  if (!(value > 0.0f)) member.Fail("expected a positive number, found " + FormatNumber(value));
  return value;
}

float DataNode::NonNegativeNumber(std::string_view key) const {
  const DataNode member = Member(key);
  const float value = member.NumberValue();
  if (value < 0.0f) member.Fail("expected a number of at least 0, found " + FormatNumber(value));
  return value;
}

float DataNode::NumberIn(std::string_view key, float low, float high) const {
  const DataNode member = Member(key);
  const float value = member.NumberValue();
  if (value < low || value > high)
    member.Fail("expected a number from " + FormatNumber(low) + " to " + FormatNumber(high) + ", found " +
                FormatNumber(value));
  return value;
}

// Judges the value and not how it is written: 3.0 is accepted as 3, while 3.5 differs from its
// floor and fails.
int DataNode::Integer(std::string_view key, int low, int high) const {
  const DataNode member = Member(key);
  if (!member.value_->is_number())
    member.Fail("expected a whole number, found " + DescribeJsonType(*member.value_));
  const double value = member.value_->get<double>();
  if (value != std::floor(value)) member.Fail("expected a whole number, found " + FormatNumber(float(value)));
  // Must come before the cast, since converting a double that does not fit an int is undefined
  // behaviour.
  if (value < low || value > high)
    member.Fail("expected a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                ", found " + FormatNumber(float(value)));
  return static_cast<int>(value);
}

bool DataNode::Bool(std::string_view key) const {
  const DataNode member = Member(key);
  if (!member.value_->is_boolean())
    member.Fail("expected true or false, found " + DescribeJsonType(*member.value_));
  return member.value_->get<bool>();
}

// Because empty text is refused, an optional string that is meant to be empty has to be left out
// of the file, not written as "".
std::string DataNode::String(std::string_view key) const {
  const DataNode member = Member(key);
  if (!member.value_->is_string())
    member.Fail("expected a string, found " + DescribeJsonType(*member.value_));
  std::string text = member.value_->get<std::string>();
  if (text.empty()) member.Fail("expected a non-empty string");
  return text;
}

std::vector<float> DataNode::Numbers(std::string_view key, std::size_t count) const {
  return Member(key).NumbersValue(count);
}

// The exact count is checked first, which lets callers index the result straight away. A bad entry
// is reported by its own path, for example /centre/1.
std::vector<float> DataNode::NumbersValue(std::size_t count) const {
  const std::string expected = "expected an array of " + std::to_string(count) + " numbers";
  if (!value_->is_array()) Fail(expected + ", found " + DescribeJsonType(*value_));
  if (value_->size() != count) Fail(expected + ", found " + std::to_string(value_->size()) + " entries");
  std::vector<float> out;
  for (const DataNode& element : Elements()) out.push_back(element.NumberValue());
  return out;
}

glm::vec2 DataNode::AsVec2() const {
  const auto v = NumbersValue(2);
  return {v[0], v[1]};
}

glm::vec3 DataNode::AsVec3() const {
  const auto v = NumbersValue(3);
  return {v[0], v[1], v[2]};
}

glm::vec2 DataNode::Vec2(std::string_view key) const {
  const auto v = Numbers(key, 2);
  return {v[0], v[1]};
}

glm::vec3 DataNode::Vec3(std::string_view key) const {
  const auto v = Numbers(key, 3);
  return {v[0], v[1], v[2]};
}

// A component out of range is reported at the vector's path, not at the component's.
glm::vec2 DataNode::PositiveVec2(std::string_view key) const {
  const glm::vec2 v = Vec2(key);
  if (!(v.x > 0.0f && v.y > 0.0f)) FailAt(key, "expected every component to be a positive number");
  return v;
}

glm::vec3 DataNode::PositiveVec3(std::string_view key) const {
  const glm::vec3 v = Vec3(key);
  if (!(v.x > 0.0f && v.y > 0.0f && v.z > 0.0f))
    FailAt(key, "expected every component to be a positive number");
  return v;
}

// Out-of-range channels are refused, not clamped, so a colour written on a 0 to 255 scale, such as
// [255, 128, 0], is an error.
glm::vec3 DataNode::Colour(std::string_view key) const {
  const glm::vec3 c = Vec3(key);
  for (int i = 0; i < 3; ++i)
    if (c[i] < 0.0f || c[i] > 1.0f) FailAt(key, "expected colour channels from 0 to 1");
  return c;
}

glm::vec4 DataNode::Colour4(std::string_view key) const {
  const auto v = Numbers(key, 4);
  for (float channel : v)
    if (channel < 0.0f || channel > 1.0f) FailAt(key, "expected colour channels from 0 to 1");
  return {v[0], v[1], v[2], v[3]};
}

// The length test keeps the division away from zero. For example [0, 3, 4] has length 5 and comes
// back as [0, 0.6, 0.8].
glm::vec3 DataNode::Direction(std::string_view key) const {
  const glm::vec3 v = Vec3(key);
  const float length = glm::length(v);
  if (!(length > 1e-6f)) FailAt(key, "expected a non-zero direction");
  return v / length;
}

float DataNode::NumberOr(std::string_view key, float fallback) const {
  return Has(key) ? Number(key) : fallback;
}

// Only a value from the file is range-checked; the fallback is returned as given, even if
// negative.
float DataNode::NonNegativeNumberOr(std::string_view key, float fallback) const {
  return Has(key) ? NonNegativeNumber(key) : fallback;
}

bool DataNode::BoolOr(std::string_view key, bool fallback) const { return Has(key) ? Bool(key) : fallback; }

std::string DataNode::StringOr(std::string_view key, std::string fallback) const {
  return Has(key) ? String(key) : std::move(fallback);
}

glm::vec3 DataNode::Vec3Or(std::string_view key, glm::vec3 fallback) const {
  return Has(key) ? Vec3(key) : fallback;
}

}  // namespace sky::data
