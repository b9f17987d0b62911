/*
 * Answers whether the network can be reached, from a fixed, scripted or probed source chosen by
 * the mode. In Probe mode StartCheck launches a worker that resolves the host, tries its addresses
 * in turn and stores the verdict in atomics it co-owns with the Reachability object. Status just
 * reads an atomic, so it does not wait. The mutex guards the thread handle, and the probing flag
 * turns away a check while one is running.
 */
#include "platform/services/reachability.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <spdlog/spdlog.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace sky {

const char* ToString(ReachabilityStatus status) {
  switch (status) {
    case ReachabilityStatus::PendingCheck:
      return "pending";
    case ReachabilityStatus::NoDnsConnection:
      return "no connection";
    case ReachabilityStatus::WalledGarden:
      return "walled garden";
    case ReachabilityStatus::Connected:
      return "connected";
  }
  return "?";
}

Reachability::Reachability(Config config) : config_(std::move(config)), shared_(std::make_shared<Shared>()) {
  // Scripted mode also starts as connected, until its first check.
  shared_->status = config_.mode == Mode::Offline ? ReachabilityStatus::NoDnsConnection
                    : config_.mode == Mode::Probe ? ReachabilityStatus::PendingCheck
                                                  : ReachabilityStatus::Connected;
}

Reachability::~Reachability() {
  std::lock_guard lock(threadMutex_);
  if (!worker_.joinable()) return;
  // Quitting must not wait for a slow network: the worker notices, stops and frees its state.
  shared_->abandoned = true;
  // Destroying a joinable std::thread ends the program, so the handle is released here.
  worker_.detach();
}

ReachabilityStatus Reachability::Status() const { return shared_->status.load(); }

bool Reachability::ParseHostPort(const std::string& text, Config& config, std::string& error) {
  std::string host;
  std::string portText;
  if (!text.empty() && text.front() == '[') {
    const auto close = text.find(']');
    if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != ':') {
      error = "expected [HOST]:PORT, got '" + text + "'";
      return false;
    }
    // For "[::1]:80" the bracket closes at index 4, giving host "::1" and port text "80".
    host = text.substr(1, close - 1);
    portText = text.substr(close + 2);
  } else {
    // The last colon splits, so an unbracketed "::1:80" gives host "::1".
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
      error = "expected HOST:PORT, got '" + text + "'";
      return false;
    }
    host = text.substr(0, colon);
    portText = text.substr(colon + 1);
  }
  char* end = nullptr;
  const long port = std::strtol(portText.c_str(), &end, 10);
  // strtol stops at the first character it cannot use, so "80x" leaves end on the x and fails; a
  // number too large for long saturates and fails the range test.
  if (portText.empty() || *end != '\0' || port < 1 || port > 65535) {
    error = "port must be a number from 1 to 65535, got '" + portText + "'";
    return false;
  }
  // config is written only after the checks pass, so bad input leaves it untouched.
  config.mode = Mode::Probe;
  config.host = host;
  config.port = static_cast<int>(port);
  return true;
}

namespace {

using Clock = std::chrono::steady_clock;

// One connect attempt that gives up at `deadline` or as soon as the probe is abandoned.
bool ConnectBefore(const addrinfo& address, Clock::time_point deadline, const Reachability::Shared& shared) {
  const int fd =
      ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
  if (fd < 0) return false;
  bool connected = false;
  if (::connect(fd, address.ai_addr, address.ai_addrlen) == 0) {
    connected = true;
  } else if (errno == EINPROGRESS) {
    // Short slices, so an abandoned probe ends promptly.
    while (!shared.abandoned) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) break;
      pollfd waiter{fd, POLLOUT, 0};
      // With 120 ms left the waits are 50, 50 and then about 20 ms.
      const int ready = ::poll(&waiter, 1, static_cast<int>(std::min<long long>(left, 50)));
      if (ready < 0 && errno == EINTR) continue;
      if (ready != 0) {
        int error = 0;
        socklen_t length = sizeof error;
        // A failed connect also wakes poll, so the socket's own error decides.
        connected = ready == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
        break;
      }
    }
  }
  ::close(fd);
  return connected;
}

// The whole probe, on the worker: the deadline covers every address of the host together.
void RunProbe(const ReachabilityConfig& config, Reachability::Shared& shared) {
  const Clock::time_point deadline = Clock::now() + config.timeout;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(config.port);
  // A failed lookup, a refused connect and a timeout all keep this answer.
  ReachabilityStatus result = ReachabilityStatus::NoDnsConnection;
  if (::getaddrinfo(config.host.c_str(), port.c_str(), &hints, &found) == 0) {
    // The clock started before the lookup, so a slow lookup leaves less time for connecting.
    for (addrinfo* a = found; a && Clock::now() < deadline && !shared.abandoned; a = a->ai_next) {
      if (ConnectBefore(*a, deadline, shared)) {
        result = ReachabilityStatus::Connected;
        break;
      }
    }
    ::freeaddrinfo(found);
  }
  shared.status = result;
  shared.probing = false;
}

}  // namespace

void Reachability::StartCheck() {
  if (config_.mode == Mode::Scripted) {
    shared_->status = scripted_;
    return;
  }
  if (config_.mode != Mode::Probe) return;  // fixed answers need no work
  std::lock_guard lock(threadMutex_);
  if (shared_->probing.exchange(true)) return;
  // A finished worker stays joinable until joined, and assigning over a joinable std::thread would
  // end the program.
  if (worker_.joinable()) worker_.join();
  shared_->status = ReachabilityStatus::PendingCheck;
  // The worker gets its own copies, so it never touches this object and can outlive it.
  worker_ = std::thread([config = config_, shared = shared_] { RunProbe(config, *shared); });
}

void Reachability::WaitForCheck() {
  std::lock_guard lock(threadMutex_);
  if (worker_.joinable()) worker_.join();
}

}  // namespace sky
