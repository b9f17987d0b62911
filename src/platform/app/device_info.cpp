#include "platform/app/device_info.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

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

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return std::filesystem::path(xdg) / "skyfarer";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "skyfarer";
  }
  return std::filesystem::current_path() / "skyfarer-data";
}

}  // namespace sky
