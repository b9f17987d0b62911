// Links leave the game only as https addresses handed to xdg-open as one argument.

#include "platform/app/open_url.h"

#include <gtest/gtest.h>

#include "support/log_capture.h"

namespace sky {
namespace {

struct UrlCase {
  const char* url;
  bool opened;
};

class OpenUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(OpenUrlTest, OnlyHttpsAddressesReachTheLauncherAsOneArgument) {
  const UrlCase& c = GetParam();
  std::vector<std::vector<std::string>> launched;
  test::LogCapture log;
  // The lambda stands where the process launcher would be, so no browser starts and the argument
  // vectors it receives can be compared exactly.
  const bool result = OpenUrl(c.url, [&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  EXPECT_EQ(result, c.opened);
  if (c.opened) {
    // An ASSERT, because the next line indexes the first launch and would read past the end of an
    // empty vector.
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url}));
    EXPECT_EQ(log.Count("not opening"), 0);
  } else {
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(log.Count("not opening the link"), 1) << "one line names the refusal";
  }
}

// The table fixes the edges of the rule: the scheme match is case-sensitive, a host must follow
// it, and a space or newline is refused wherever it stands.
INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenUrlTest,
    ::testing::Values(UrlCase{"https://games.example.org/skyfarer", true},
                      UrlCase{"https://example.org/p?id=1&x=2#top", true}, UrlCase{"", false},
                      UrlCase{"http://example.org/", false}, UrlCase{"HTTPS://example.org/", false},
                      UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
                      UrlCase{"https://", false}, UrlCase{"https:///path", false},
                      UrlCase{"https://example.org/a b", false},
                      UrlCase{"https://example.org/\n--help", false},
                      UrlCase{"https://example.org/$(reboot)", true},  // harmless: no shell sees it
                      UrlCase{" https://example.org/", false}));

TEST(OpenUrl, AVeryLongAddressIsRefused) {
  // The address is well formed and 3020 characters long, 20 of prefix and 3000 of path, so only
  // its length can cause the refusal.
  const std::string longUrl = "https://example.org/" + std::string(3000, 'a');
  bool called = false;
  // The assignment yields true, so a launch here would break both expectations: OpenUrl would see
  // a launcher that succeeded, and the flag would be set.
  EXPECT_FALSE(OpenUrl(longUrl, [&](const std::vector<std::string>&) { return called = true; }));
  EXPECT_FALSE(called);
}

TEST(OpenUrl, ALauncherThatCannotStartReportsFailure) {
  test::LogCapture log;
  // The address itself is acceptable, so the false result can only come from the launcher.
  EXPECT_FALSE(OpenUrl("https://example.org/", [](const std::vector<std::string>&) { return false; }));
  EXPECT_EQ(log.Count("could not start xdg-open"), 1);
}

}  // namespace
}  // namespace sky
