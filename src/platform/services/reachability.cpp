#include "platform/services/reachability.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <spdlog/spdlog.h>

namespace sky {

const char* ToString(ReachabilityStatus status) {
  switch (status) {
    case ReachabilityStatus::PendingCheck: return "pending";
    case ReachabilityStatus::NoDnsConnection: return "no connection";
    case ReachabilityStatus::WalledGarden: return "walled garden";
    case ReachabilityStatus::Connected: return "connected";
  }
  return "?";
}

Reachability::Reachability(Config config)
    : config_(std::move(config)),
      status_(config_.mode == Mode::Offline ? ReachabilityStatus::NoDnsConnection
              : config_.mode == Mode::Probe ? ReachabilityStatus::PendingCheck
                                            : ReachabilityStatus::Connected) {}

Reachability::~Reachability() { WaitForCheck(); }

bool Reachability::ParseHostPort(const std::string& text, Config& config, std::string& error) {
  std::string host;
  std::string portText;
  if (!text.empty() && text.front() == '[') {
    const auto close = text.find(']');
    if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != ':') {
      error = "expected [HOST]:PORT, got '" + text + "'";
      return false;
    }
    host = text.substr(1, close - 1);
    portText = text.substr(close + 2);
  } else {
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
  if (portText.empty() || *end != '\0' || port < 1 || port > 65535) {
    error = "port must be a number from 1 to 65535, got '" + portText + "'";
    return false;
  }
  config.mode = Mode::Probe;
  config.host = host;
  config.port = static_cast<int>(port);
  return true;
}

void Reachability::StartCheck() {
  if (config_.mode != Mode::Probe) return;  // fixed answers need no work
  std::lock_guard lock(threadMutex_);
  if (probing_.exchange(true)) return;
  if (worker_.joinable()) worker_.join();
  status_ = ReachabilityStatus::PendingCheck;
  worker_ = std::thread([this] { RunProbe(); });
}

void Reachability::WaitForCheck() {
  std::lock_guard lock(threadMutex_);
  if (worker_.joinable()) worker_.join();
}

namespace {

bool ConnectWithTimeout(const addrinfo& address, std::chrono::milliseconds timeout) {
  const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
  if (fd < 0) return false;
  bool connected = false;
  if (::connect(fd, address.ai_addr, address.ai_addrlen) == 0) {
    connected = true;
  } else if (errno == EINPROGRESS) {
    pollfd waiter{fd, POLLOUT, 0};
    if (::poll(&waiter, 1, static_cast<int>(timeout.count())) == 1) {
      int error = 0;
      socklen_t length = sizeof error;
      connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
  }
  ::close(fd);
  return connected;
}

}  // namespace

void Reachability::RunProbe() {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(config_.port);
  ReachabilityStatus result = ReachabilityStatus::NoDnsConnection;
  if (::getaddrinfo(config_.host.c_str(), port.c_str(), &hints, &found) == 0) {
    for (addrinfo* a = found; a; a = a->ai_next) {
      if (ConnectWithTimeout(*a, config_.timeout)) {
        result = ReachabilityStatus::Connected;
        break;
      }
    }
    ::freeaddrinfo(found);
  }
  status_ = result;
  probing_ = false;
}

}  // namespace sky
