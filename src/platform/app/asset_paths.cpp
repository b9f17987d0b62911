/*
 * Finds the assets folder once and reads files from it. Candidates lists the possible folders,
 * FindRoot takes the first that exists, and Root caches the answer under a mutex until Refresh
 * drops it. Reading goes from Resolve through ReadBytes, which throws, while TryReadBytes turns
 * that exception into a log line and an empty result.
 */
#include "platform/app/asset_paths.h"

#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <system_error>

namespace sky {
namespace {

// Guards cachedRoot, which Root fills on first use from whichever thread asks first.
std::mutex rootMutex;
std::optional<std::filesystem::path> cachedRoot;

std::filesystem::path ExecutableDir() {
  // The error_code overload keeps a failed lookup from throwing; the empty path then makes
  // Candidates skip the folders beside the program.
  std::error_code error;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path FindRoot() {
  for (const auto& candidate : AssetPaths::Candidates()) {
    std::error_code error;
    if (std::filesystem::is_directory(candidate, error)) return candidate;
  }
  return {};
}

}  // namespace

std::vector<std::filesystem::path> AssetPaths::Candidates() {
  std::vector<std::filesystem::path> folders;
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("SKYFARER_ASSETS"); env && *env) {
    // An explicit folder wins alone: falling back silently would hide a typo.
    folders.emplace_back(env);
    return folders;
  }
  if (auto exeDir = ExecutableDir(); !exeDir.empty()) {
    folders.push_back(exeDir / "assets");
    folders.push_back((exeDir / ".." / "share" / "skyfarer" / "assets").lexically_normal());
  }
#ifdef SKYFARER_SOURCE_ASSETS
  folders.emplace_back(SKYFARER_SOURCE_ASSETS);
#endif
  return folders;
}

const std::filesystem::path& AssetPaths::Root() {
  std::lock_guard lock(rootMutex);
  if (!cachedRoot) {
    // An empty result is cached too, so the search and its error message are not repeated until
    // Refresh.
    cachedRoot = FindRoot();
    if (!cachedRoot->empty()) spdlog::info("assets: {}", cachedRoot->string());
    if (cachedRoot->empty()) {
      std::string tried;
      for (const auto& c : Candidates()) tried += (tried.empty() ? "" : ", ") + c.string();
      spdlog::error("no assets folder found (tried {}); set SKYFARER_ASSETS", tried);
    }
  }
  return *cachedRoot;
}

void AssetPaths::Refresh() {
  std::lock_guard lock(rootMutex);
  cachedRoot.reset();
}

std::filesystem::path AssetPaths::Resolve(const std::string& relative) {
  std::filesystem::path path(relative);
  if (path.is_absolute()) return path;
  return Root() / path;
}

std::vector<unsigned char> AssetPaths::ReadBytes(const std::string& relative) {
  const auto path = Resolve(relative);
  std::error_code error;
  // Checked before opening, because on Linux a directory can be opened as a stream and would fail
  // only on reading.
  if (!std::filesystem::is_regular_file(path, error)) {
    throw AssetError("asset not found: " + path.string());
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AssetError("asset unreadable: " + path.string());
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw AssetError("asset unreadable: " + path.string());
  return bytes;
}

std::optional<std::vector<unsigned char>> AssetPaths::TryReadBytes(const std::string& relative) {
  try {
    return ReadBytes(relative);
  } catch (const AssetError& error) {
    spdlog::error("{}", error.what());
    return std::nullopt;
  }
}

}  // namespace sky
