// Where the player data goes when the environment is incomplete: the XDG rules, never the
// current folder by accident and never an abort.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/app/device_info.h"

namespace sky {
namespace {

// Sets or unsets one variable for the life of the object.
class ScopedEnv {
public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DefaultDataDir, FollowsTheXdgRules) {
  const std::string passwdHome = ::getpwuid(::getuid())->pw_dir;
  struct Case {
    const char* what;
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::string expected;
  };
  const Case cases[] = {
      {"XDG_DATA_HOME wins", "/data/xdg", "/home/ada", "/data/xdg/skyfarer"},
      {"a relative XDG_DATA_HOME is ignored", "relative/xdg", "/home/ada", "/home/ada/.local/share/skyfarer"},
      {"an empty one too", "", "/home/ada", "/home/ada/.local/share/skyfarer"},
      {"without HOME, the account's home", std::nullopt, std::nullopt, passwdHome + "/.local/share/skyfarer"},
      {"a relative HOME is no home", std::nullopt, "here", passwdHome + "/.local/share/skyfarer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DefaultDataDir().string(), c.expected);
  }
}

}  // namespace
}  // namespace sky
