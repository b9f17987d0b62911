#pragma once
// Where the shipped assets are and small helpers shared by the content data tests.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace sky::data::test {

// The assets folder: $SKYFARER_ASSETS (CTest sets it), else the source tree's.
inline std::filesystem::path AssetsDir() {
  if (const char* env = std::getenv("SKYFARER_ASSETS"); env && *env) return env;
  return SKY_SOURCE_ASSETS;
}

inline std::filesystem::path DataFile(const std::string& name) { return AssetsDir() / "data" / name; }

inline nlohmann::json ReadShipped(const std::string& name) {
  std::ifstream in(DataFile(name));
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

}  // namespace sky::data::test
