#pragma once
// Network reachability as the game sees it. By default it reports a connection and sends nothing;
// `--offline` makes it report none; `--reachability HOST:PORT` probes that host with a TCP connect
// on a worker thread (the only path of the game that touches the network).

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

namespace sky {

enum class ReachabilityStatus { PendingCheck, NoDnsConnection, WalledGarden, Connected };

const char* ToString(ReachabilityStatus status);

struct ReachabilityConfig {
  enum class Mode { AssumeConnected, Offline, Probe };
  Mode mode = Mode::AssumeConnected;
  std::string host;  // Probe only
  int port = 0;
  std::chrono::milliseconds timeout{1500};
};

class Reachability {
public:
  using Config = ReachabilityConfig;
  using Mode = ReachabilityConfig::Mode;

  explicit Reachability(Config config = {});
  ~Reachability();
  Reachability(const Reachability&) = delete;
  Reachability& operator=(const Reachability&) = delete;

  // Parses "HOST:PORT" (IPv6 hosts in brackets); false with a message on bad input.
  static bool ParseHostPort(const std::string& text, Config& config, std::string& error);

  // Starts a check; a probe already running is left to finish.
  void StartCheck();
  // The last result; PendingCheck while a probe runs.
  ReachabilityStatus Status() const { return status_.load(); }
  // Waits for a running probe (tests and shutdown).
  void WaitForCheck();

private:
  void RunProbe();

  Config config_;
  std::atomic<ReachabilityStatus> status_;
  std::atomic<bool> probing_{false};
  std::mutex threadMutex_;
  std::thread worker_;
};

}  // namespace sky
