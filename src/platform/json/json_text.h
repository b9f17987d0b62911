#pragma once
// The one way a data file becomes JSON. Content files are small and made in-house, so anything
// huge or deeply nested is a broken or hostile file: it is refused with a message instead of
// being allowed to exhaust memory or the stack (code walking a document recurses per level).
// Every fault, including numbers no double can hold, is a JsonTextError; callers add the file
// name and their own error type.

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sky {

struct JsonLimits {
  std::size_t maxBytes = 16u << 20;  // the largest asset is well under 1 MB
  int maxDepth = 64;                 // nesting levels of arrays and objects
};

// What is wrong with a text or file, in words, and where: the JSON pointer of the value being read
// when the fault was found ("" for the whole file), e.g. "/runways/2/length", "number out of range".
class JsonTextError : public std::runtime_error {
public:
  explicit JsonTextError(std::string problem, std::string jsonPath = "")
      : std::runtime_error(jsonPath.empty() ? problem : jsonPath + ": " + problem),
        problem_(std::move(problem)),
        jsonPath_(std::move(jsonPath)) {}
  const std::string& Problem() const { return problem_; }
  const std::string& JsonPath() const { return jsonPath_; }

private:
  std::string problem_;
  std::string jsonPath_;
};

// `text` as one JSON document within `limits`; JsonTextError otherwise.
nlohmann::json ParseJsonDocument(std::string_view text, const JsonLimits& limits = {});
// The whole of `file` as text, refused with JsonTextError when unreadable or over maxBytes.
std::string ReadJsonText(const std::filesystem::path& file, const JsonLimits& limits = {});

}  // namespace sky
