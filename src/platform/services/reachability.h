#pragma once
// Network reachability as the game sees it. By default it reports a connection and sends nothing;
// `--offline` makes it report none; `--reachability HOST:PORT` probes that host with a TCP connect
// on a worker thread (the only path of the game that touches the network). One probe takes at most
// `timeout` over all the host's addresses together, and never holds up the game's exit: a probe
// still running when its Reachability is destroyed is abandoned.

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace sky {

enum class ReachabilityStatus { PendingCheck, NoDnsConnection, WalledGarden, Connected };

const char* ToString(ReachabilityStatus status);

struct ReachabilityConfig {
  // Scripted: each check reports what SetScriptedNetwork last set (tests of the connectivity
  // loops: the network goes down or comes back between two checks).
  enum class Mode { AssumeConnected, Offline, Probe, Scripted };
  Mode mode = Mode::AssumeConnected;
  std::string host{};  // Probe only
  int port = 0;
  std::chrono::milliseconds timeout{1500};  // for the whole probe, every address included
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
  ReachabilityStatus Status() const;
  // Waits for a running probe (tests); at most the probe's timeout plus the name lookup.
  void WaitForCheck();
  // Scripted mode: what the next check reports (the status itself changes only at a check).
  void SetScriptedNetwork(ReachabilityStatus status) { scripted_ = status; }

  // What the worker shares with its owner; the worker keeps it alive after an abandoned probe.
  struct Shared {
    std::atomic<ReachabilityStatus> status;
    std::atomic<bool> probing{false};
    std::atomic<bool> abandoned{false};
  };

private:
  Config config_;
  ReachabilityStatus scripted_ = ReachabilityStatus::Connected;
  std::shared_ptr<Shared> shared_;
  std::mutex threadMutex_;
  std::thread worker_;
};

}  // namespace sky
