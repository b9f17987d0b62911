// The reachability probe against a host that never answers: its timeout bounds the whole probe,
// and quitting the game never waits for it.
#include "platform/services/reachability.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <vector>

namespace sky {
namespace {

using Clock = std::chrono::steady_clock;

// A loopback port that drops connection requests: its accept queue is full and nobody accepts.
class SilentPort {
public:
  SilentPort() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so sin_port is 0 and bind picks a free port, which getsockname then reads back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 0);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    // These connections take up the queue that a backlog of 0 keeps minimal. The sockets are
    // non-blocking, so a connect that gets no answer returns at once instead of hanging the
    // constructor.
    for (int i = 0; i < 4; ++i) {
      const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
      // Kept open until the destructor, so the connections go on occupying the queue for the whole
      // test.
      fillers_.push_back(client);
    }
  }
  ~SilentPort() {
    for (int fd : fillers_) ::close(fd);
    ::close(listener_);
  }
  int port = 0;

private:
  int listener_ = -1;
  std::vector<int> fillers_;
};

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(Reachability, ASilentHostReadsNoConnectionOnceTheProbesTimeoutIsSpent) {
  SilentPort silent;
  const Reachability::Config config{.mode = Reachability::Mode::Probe,
                                    .host = "127.0.0.1",
                                    .port = silent.port,
                                    .timeout = std::chrono::milliseconds(400)};
  Reachability reachability(config);
  const auto start = Clock::now();
  reachability.StartCheck();
  // Holds because the silent port leaves the probe undecided for its 400 ms, far longer than it
  // takes to get here.
  EXPECT_EQ(reachability.Status(), ReachabilityStatus::PendingCheck);
  reachability.WaitForCheck();
  EXPECT_EQ(reachability.Status(), ReachabilityStatus::NoDnsConnection);
  // A host that refused at once could also read as no connection, so the lower bound shows the
  // time was really spent waiting. It sits a little under 0.4 s to allow for timing slack.
  EXPECT_GE(SecondsSince(start), 0.35) << "the silent port did answer; this test proves nothing";
  EXPECT_LT(SecondsSince(start), 5.0);
}

TEST(Reachability, QuittingDuringAProbeDoesNotWaitForIt) {
  SilentPort silent;
  // Taken before the inner block, so the measured time includes the Reachability destructor at its
  // end. Joining the probe there would take up to its 30 s timeout and break the 2 s limit.
  const auto start = Clock::now();
  {
    Reachability reachability(Reachability::Config{.mode = Reachability::Mode::Probe,
                                                   .host = "127.0.0.1",
                                                   .port = silent.port,
                                                   .timeout = std::chrono::seconds(30)});
    reachability.StartCheck();
  }
  EXPECT_LT(SecondsSince(start), 2.0);
}

}  // namespace
}  // namespace sky
