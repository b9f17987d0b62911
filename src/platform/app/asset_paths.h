#pragma once
// Where the game's data files live. The assets folder is, in order of preference:
//   $SKYFARER_ASSETS, <exe dir>/assets, <exe dir>/../share/skyfarer/assets (installed),
//   the source tree's assets/ (running from a build folder).
// Every loader goes through here, so a missing or unreadable file is reported the same way.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sky {

// A missing or unreadable asset; what() names the file.
class AssetError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class AssetPaths {
public:
  // The assets folder (see the order above); empty when none of them exists.
  static const std::filesystem::path& Root();
  // Recomputes Root() (tests change SKYFARER_ASSETS).
  static void Refresh();

  // `relative` inside the assets folder; an absolute path is taken as it is.
  static std::filesystem::path Resolve(const std::string& relative);
  // The whole file; throws AssetError naming the file when it is missing or unreadable.
  static std::vector<unsigned char> ReadBytes(const std::string& relative);
  // Like ReadBytes, but logs the error once and returns nothing.
  static std::optional<std::vector<unsigned char>> TryReadBytes(const std::string& relative);

  // The folders tried, in order (for the error message when nothing is found).
  static std::vector<std::filesystem::path> Candidates();
};

}  // namespace sky
