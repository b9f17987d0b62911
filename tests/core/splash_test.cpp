/*
 * Tests the splash sequence, in which a profile panel opens by itself after a delay or at once on
 * a press, and the connection check that sets the delay. SplashFixture registers the services and
 * scenes, then adds the splash manager, and the tests advance game time or feed single input
 * frames. A recording ad component shows how many times the panel was opened. The last test leaves
 * the fixture aside and probes real loopback sockets.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>

#include "core/splash_manager.h"
#include "platform/input/device_input.h"
#include "platform/services/reachability.h"
#include "support/recording_ads.h"
#include "support/test_world.h"

namespace sky {
namespace {

using test::RecordingAds;

struct SplashFixture {
  explicit SplashFixture(Reachability::Mode mode) : reachability(Reachability::Config{.mode = mode}) {
    // Services are registered before the splash component is added, so they are in place whenever
    // it first looks for them.
    world.GetRuntime().SetService<Reachability>(&reachability);
    world.GetRuntime().SetService<DeviceInput>(&input);
    world.GetRuntime().Scenes().Register("MainMenu", [](Scene& s) { s.CreateEntity("Menu"); });
    ads = &world.GetScene().CreateEntity("Ads").AddComponent<RecordingAds>();
    Entity& panel = world.GetScene().CreateEntity("ProfilePanel");
    panel.SetActive(false);
    // The panel is handed over right after the component is added, before any frame is stepped and
    // so before any delay can run out.
    world.GetScene().CreateEntity("Splash").AddComponent<SplashManager>().ProfilePanel = panel;
    this->panel = panel;
  }
  // A destructor's body runs before the members are destroyed, so the input service is
  // unregistered while the world still exists.
  ~SplashFixture() { world.GetRuntime().SetService<DeviceInput>(nullptr); }
  // One frame in which `press` happened, then one without.
  void Frame(const std::function<void(DeviceInput&)>& press) {
    input.BeginFrame();
    press(input);
    world.StepFrames(1);
    input.BeginFrame();
    world.StepFrames(1);
  }
  // Declared before the world because members are destroyed in reverse order: the world, which
  // holds pointers to both services, goes first.
  Reachability reachability;
  DeviceInput input;
  test::TestWorld world;
  RecordingAds* ads = nullptr;
  Ref<Entity> panel;
};

TEST(Splash, ProfilePanelOpensAfterTheConnectionDependentDelay) {
  struct Case {
    Reachability::Mode mode;
    double opensAt;
  };
  for (const Case& c :
       {Case{Reachability::Mode::AssumeConnected, 25.0}, Case{Reachability::Mode::Offline, 8.0}}) {
    SCOPED_TRACE(c.opensAt);
    SplashFixture f(c.mode);
    // The opening time is bracketed from both sides: when connected the panel is still closed at
    // 24.9 s and open at 25.1 s; offline the pair is 7.9 s and 8.1 s.
    f.world.StepGameSeconds(c.opensAt - 0.1);
    EXPECT_FALSE(f.panel->ActiveSelf());
    EXPECT_TRUE(f.ads->calls.empty());
    f.world.StepGameSeconds(0.2);
    EXPECT_TRUE(f.panel->ActiveSelf());
    EXPECT_EQ(f.ads->calls, std::vector<std::string>{"show rect"});
    f.world.StepGameSeconds(60);
    EXPECT_EQ(f.ads->calls.size(), 1u) << "opens once";
  }
}

TEST(Splash, AnyKeyClickTapOrPadButtonOpensTheProfileAtOnceAndOnlyOnce) {
  struct Case {
    const char* what;
    // Chosen to fall in different phases of the splash; all are below the 25 s automatic opening,
    // so only the press can have opened the panel.
    double at;  // game seconds into the splash
    std::function<void(DeviceInput&)> press;
  };
  const Case cases[] = {
      {"Enter during the connection check", 1.0, [](DeviceInput& in) { in.SetKey(Key::Enter, true); }},
      {"a letter typed while the delay runs", 12.0, [](DeviceInput& in) { in.AppendText("x"); }},
      {"a click", 6.0,
       [](DeviceInput& in) {
         in.PushPointer({.kind = PointerEvent::Kind::Down, .position = {5, 5}});
       }},
      {"a finger", 2.0,
       [](DeviceInput& in) {
         in.PushPointer({.kind = PointerEvent::Kind::Down, .pointerId = 1, .position = {5, 5}});
       }},
      {"a pad button", 20.0, [](DeviceInput& in) { in.SetGamepadButton(GamepadButton::South, true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SplashFixture f(Reachability::Mode::AssumeConnected);
    f.world.StepGameSeconds(c.at);
    // The pointer move comes first, while the panel is still closed, so a splash that reacted to
    // any pointer event would fail here.
    f.Frame([](DeviceInput& in) { in.PushPointer({.kind = PointerEvent::Kind::Move, .position = {9, 9}}); });
    EXPECT_FALSE(f.panel->ActiveSelf()) << "moving the mouse is not a press";
    f.Frame(c.press);
    EXPECT_TRUE(f.panel->ActiveSelf());
    EXPECT_EQ(f.ads->calls, std::vector<std::string>{"show rect"});
    // Closing the panel makes a second opening visible. Even after the earliest press, at 1 s,
    // another 30 s goes past the 25 s mark at which the scheduled call was due.
    f.panel->SetActive(false);
    f.world.StepGameSeconds(30.0);
    EXPECT_FALSE(f.panel->ActiveSelf()) << "the scheduled call does not open it again";
    EXPECT_EQ(f.ads->calls.size(), 1u);
  }
}

TEST(Splash, StartGameLoadsTheMenuAsynchronously) {
  SplashFixture f(Reachability::Mode::Offline);
  SplashManager::GetInstance()->StartGame();
  // The load is only requested at this point, so the old scene stays active until the asynchronous
  // load's frames have been stepped.
  EXPECT_EQ(f.world.GetRuntime().Scenes().ActiveName(), "Test");
  f.world.StepFrames(SceneManager::kAsyncLoadFrames);
  EXPECT_EQ(f.world.GetRuntime().Scenes().ActiveName(), "MainMenu");
}

TEST(Splash, ReachabilityProbeOfLoopback) {
  // A listening loopback port reads connected; a closed one reads no connection.
  int listener = -1;
  int port = 0;
  {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    // The port is left at zero, so the system picks a free one on bind; getsockname then reads
    // back which it was.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // No accept call is needed: the system completes connections to a listening socket by itself
    // and queues them.
    ASSERT_EQ(::listen(listener, 1), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
  }
  Reachability::Config open;
  std::string error;
  ASSERT_TRUE(Reachability::ParseHostPort("127.0.0.1:" + std::to_string(port), open, error)) << error;
  Reachability reachable(open);
  reachable.StartCheck();
  reachable.WaitForCheck();
  EXPECT_EQ(reachable.Status(), ReachabilityStatus::Connected);

  ::close(listener);
  // The same host and port are reused with nothing listening any more, so the connection is
  // refused.
  Reachability closed(open);
  closed.StartCheck();
  closed.WaitForCheck();
  EXPECT_EQ(closed.Status(), ReachabilityStatus::NoDnsConnection);

  // These fail for different reasons: no port, no host, port zero, a port above 65535, trailing
  // letters, and a bracketed address with no colon before its port.
  for (const char* bad : {"nohost", ":80", "host:0", "host:65536", "host:12x", "[::1]80"}) {
    Reachability::Config config;
    EXPECT_FALSE(Reachability::ParseHostPort(bad, config, error)) << bad;
  }
}

}  // namespace
}  // namespace sky
