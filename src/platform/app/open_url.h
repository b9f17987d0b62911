#pragma once
// Opens a web address in the desktop's browser. Only https addresses are opened, through
// `xdg-open` started with an argument vector (never a shell), so an address can never run a
// command. A refused address logs one line and opens nothing.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

// Starts a program from an argument vector (argv[0] is looked up on PATH); true when it started.
using ProgramLauncher = std::function<bool(const std::vector<std::string>& argv)>;

// True for an address worth handing to the browser: "https://" and a host, at most 2048
// characters, no spaces or control characters.
bool IsOpenableUrl(std::string_view url);

// Opens `url` with the system launcher (posix_spawnp of xdg-open); true when it was launched.
bool OpenUrl(const std::string& url);
// The same with another launcher (tests).
bool OpenUrl(const std::string& url, const ProgramLauncher& launcher);

}  // namespace sky
