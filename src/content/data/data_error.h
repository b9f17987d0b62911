#pragma once
// Bad content in a data file: what() reads "<file>: <json path>: <problem>", for example
// "assets/data/world.json: /runways/2/length: expected a positive number". Loaders throw it for
// every fault they find (unreadable file, bad JSON, missing key, wrong type, value out of range),
// so a broken asset is reported by name and never read as a silent default.

#include <stdexcept>
#include <string>

namespace sky::data {

class DataError : public std::runtime_error {
public:
  // `jsonPath` is a JSON pointer ("" for the whole file, which drops it from the message).
  DataError(std::string file, std::string jsonPath, std::string problem)
      : std::runtime_error(Compose(file, jsonPath, problem)),
        file_(std::move(file)),
        jsonPath_(std::move(jsonPath)),
        problem_(std::move(problem)) {}

  const std::string& File() const { return file_; }
  const std::string& JsonPath() const { return jsonPath_; }
  const std::string& Problem() const { return problem_; }

private:
  static std::string Compose(const std::string& file, const std::string& path, const std::string& problem) {
    return path.empty() ? file + ": " + problem : file + ": " + path + ": " + problem;
  }

  std::string file_;
  std::string jsonPath_;
  std::string problem_;
};

}  // namespace sky::data
