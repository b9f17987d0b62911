#include "platform/app/open_url.h"

#include <spawn.h>
#include <spdlog/spdlog.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace sky {
namespace {

constexpr std::size_t kMaxUrlLength = 2048;
constexpr std::string_view kScheme = "https://";

bool SpawnDetached(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t child = 0;
  const int result = posix_spawnp(&child, args[0], nullptr, nullptr, args.data(), environ);
  if (result != 0) return false;
  // Reap the launcher when it exits so it does not linger as a zombie; the browser it starts
  // belongs to the desktop, not to us.
  std::thread([child] {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

// The address as it may appear in one log line: control characters shown as '?', cut short.
std::string Printable(std::string_view url) {
  std::string shown(url.substr(0, 200));
  for (char& c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) c = '?';
  }
  return url.size() > 200 ? shown + "..." : shown;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  if (url.size() > kMaxUrlLength || url.size() <= kScheme.size()) return false;
  if (url.substr(0, kScheme.size()) != kScheme) return false;
  for (const char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7f) return false;
  }
  // A host must follow the scheme.
  const char first = url[kScheme.size()];
  return first != '/' && first != '?' && first != '#';
}

bool OpenUrl(const std::string& url) { return OpenUrl(url, SpawnDetached); }

bool OpenUrl(const std::string& url, const ProgramLauncher& launcher) {
  if (!IsOpenableUrl(url)) {
    spdlog::warn("not opening the link \"{}\": only https addresses are opened", Printable(url));
    return false;
  }
  if (!launcher || !launcher({"xdg-open", url})) {
    spdlog::warn("could not start xdg-open for {}", Printable(url));
    return false;
  }
  return true;
}

}  // namespace sky
