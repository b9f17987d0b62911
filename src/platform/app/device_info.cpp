#include "platform/app/device_info.h"

#include <pwd.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace sky {

int SystemMemoryMb(int fallback) {
  std::ifstream meminfo("/proc/meminfo");
  std::string line;
  while (std::getline(meminfo, line)) {
    std::istringstream fields(line);
    std::string name;
    long long kilobytes = 0;
    if (fields >> name >> kilobytes && name == "MemTotal:" && kilobytes > 0) {
      return static_cast<int>(kilobytes / 1024);
    }
  }
  return fallback;
}

namespace {

// The XDG rules: a relative $<variable> is ignored, and HOME falls back to the password database,
// so a service or a cleared environment still finds the user's folder.
std::filesystem::path XdgFolder(const char* variable, const char* underHome, const char* homeless,
                                const char* what) {
  if (const char* xdg = std::getenv(variable); xdg && *xdg == '/') {
    return std::filesystem::path(xdg) / "skyfarer";
  }
  std::string home;
  if (const char* env = std::getenv("HOME"); env && *env == '/') {
    home = env;
  } else {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/') {
      home = found->pw_dir;
    }
  }
  if (!home.empty()) return std::filesystem::path(home) / underHome / "skyfarer";
  // No home at all: the current folder if it still exists, else the temporary folder, and say so.
  std::error_code error;
  std::filesystem::path base = std::filesystem::current_path(error);
  if (error) base = std::filesystem::temp_directory_path(error);
  if (error) base = "/tmp";
  const std::filesystem::path dir = base / homeless;
  spdlog::warn("no home folder (HOME and {} unset): {} kept in {}", variable, what, dir.string());
  return dir;
}

}  // namespace

std::filesystem::path DefaultDataDir() {
  return XdgFolder("XDG_DATA_HOME", ".local/share", "skyfarer-data", "player data is");
}

std::filesystem::path DefaultConfigDir() {
  return XdgFolder("XDG_CONFIG_HOME", ".config", "skyfarer-config", "settings are");
}

}  // namespace sky
