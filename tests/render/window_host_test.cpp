// The window host turns platform events into the game's input and app state, and paces frames.

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/app/frame_pacer.h"
#include "platform/input/input_system.h"
#include "platform/scene/entity.h"
#include "support/render/render_world.h"

namespace sky {
namespace {

using test::RenderWorld;

// Feeds hand-made SDL events straight into WindowHost::HandleEvent and checks what comes out in
// DeviceInput, the runtime's settings and quit flag, or a listening component. The small builders
// fill in just the fields the tests need and leave the rest zero. Each host test has its own
// offscreen RenderWorld, and events sent without a new input frame between them add up, which
// several checks rely on. Changes of resolution and scheduled screenshots take effect only once
// RenderFrame runs. The pacer test needs no window and moves a clock of its own.
SDL_Event KeyEvent(SDL_Scancode key, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// SDL gives finger positions as fractions of the window, so x and y run from 0 to 1 here, while
// Mouse takes pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// The state field stays 0, which is SDL_RELEASED, even for a press, so a press is told by the
// event type alone. Passing SDL_TOUCH_MOUSEID as the source marks an event that SDL made from a
// touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// Suits window events that carry no data, such as focus and minimize; a resize would also need its
// size in data1 and data2.
SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// Keeps every call in order, so a repeated pause or resume shows up as an extra entry.
class PauseRecorder : public Component {
public:
  std::vector<bool> calls;
  void OnAppPause(bool paused) override { calls.push_back(paused); }
};

TEST(WindowHost, KeysTextAndGamepadReachDeviceInput) {
  RenderWorld w({64, 48});
  ASSERT_TRUE(w.Ok());
  DeviceInput& input = w.Input();
  WindowHost& host = w.Host();
  host.HandleEvent(KeyEvent(SDL_SCANCODE_W, true));
  host.HandleEvent(KeyEvent(SDL_SCANCODE_LSHIFT, true));
  // The keypad's Enter and the main one share Key::Enter.
  host.HandleEvent(KeyEvent(SDL_SCANCODE_KP_ENTER, true));
  host.HandleEvent(KeyEvent(SDL_SCANCODE_F24, true));  // not a game key: ignored
  EXPECT_TRUE(input.KeyPressed(Key::W));
  EXPECT_TRUE(input.KeyHeld(Key::LeftShift));
  EXPECT_TRUE(input.KeyHeld(Key::Enter));
  host.HandleEvent(KeyEvent(SDL_SCANCODE_W, false));
  // No new input frame has begun since the press, so press and release both fall in the same one.
  EXPECT_TRUE(input.KeyReleased(Key::W));
  EXPECT_FALSE(input.KeyHeld(Key::W));

  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "é1");
  host.HandleEvent(text);
  EXPECT_EQ(input.TextThisFrame(), "é1");

  struct AxisCase {
    Uint8 axis;
    Sint16 raw;
    GamepadAxis expectedAxis;
    float expected;
  };
  // SDL's stick y grows downwards and the game's upwards, hence the changed signs: 16384 / 32767
  // is about 0.5 and becomes -0.5. A trigger reading below zero counts as 0; plain scaling of -100
  // would give -0.003, outside the tolerance.
  const AxisCase axes[] = {
      {SDL_CONTROLLER_AXIS_LEFTY, -32768, GamepadAxis::LeftY, 1.0f},  // pushed up
      {SDL_CONTROLLER_AXIS_LEFTX, 32767, GamepadAxis::LeftX, 1.0f},
      {SDL_CONTROLLER_AXIS_RIGHTY, 16384, GamepadAxis::RightY, -0.5f},
      {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, GamepadAxis::TriggerRight, 1.0f},
      {SDL_CONTROLLER_AXIS_TRIGGERLEFT, -100, GamepadAxis::TriggerLeft, 0.0f},
  };
  for (const AxisCase& c : axes) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = c.axis;
    e.caxis.value = c.raw;
    host.HandleEvent(e);
    EXPECT_NEAR(input.GamepadAxisValue(c.expectedAxis), c.expected, 1e-3f) << int(c.axis);
  }
  SDL_Event button{};
  button.type = SDL_CONTROLLERBUTTONDOWN;
  button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  host.HandleEvent(button);
  EXPECT_TRUE(input.GamepadButtonPressed(GamepadButton::South));
}

TEST(WindowHost, MouseAndFingersBecomePointersInPixels) {
  RenderWorld w({200, 100});
  ASSERT_TRUE(w.Ok());
  WindowHost& host = w.Host();
  host.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 20, 30));
  host.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID));  // SDL's copy of a touch
  // The mouse holds pointer id 0 and fingers take the lowest free id from 1: finger 77 gets 1,
  // finger 91 gets 2, and once 77 lifts, finger 12 gets 1 again.
  host.HandleEvent(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
  host.HandleEvent(Finger(SDL_FINGERDOWN, 91, 0.1f, 0.1f));
  host.HandleEvent(Finger(SDL_FINGERMOTION, 77, 0.6f, 0.25f));
  host.HandleEvent(Finger(SDL_FINGERUP, 77, 0.6f, 0.25f));
  host.HandleEvent(Finger(SDL_FINGERDOWN, 12, 0.9f, 0.9f));  // takes the freed id
  const auto& events = w.Input().PointerEvents();
  // Seven events went in and the touch copy is dropped. This must stop the test on a mismatch,
  // because the loop below indexes expected by the number of events.
  ASSERT_EQ(events.size(), 6u);
  struct Expected {
    PointerEvent::Kind kind;
    int id;
    glm::vec2 position;
  };
  const Expected expected[] = {
      {PointerEvent::Kind::Down, 0, {20, 30}}, {PointerEvent::Kind::Down, 1, {100, 25}},
      {PointerEvent::Kind::Down, 2, {20, 10}}, {PointerEvent::Kind::Move, 1, {120, 25}},
      {PointerEvent::Kind::Up, 1, {120, 25}},  {PointerEvent::Kind::Down, 1, {180, 90}},
  };
  for (std::size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(events[i].kind, expected[i].kind);
    EXPECT_EQ(events[i].pointerId, expected[i].id);
    EXPECT_NEAR(events[i].position.x, expected[i].position.x, 1e-3f);
    EXPECT_NEAR(events[i].position.y, expected[i].position.y, 1e-3f);
  }
}

TEST(WindowHost, FocusPausesOnceAndResumesQuitIsRequested) {
  RenderWorld w({64, 48}, [](Scene& scene) { scene.CreateEntity("Listener").AddComponent<PauseRecorder>(); });
  ASSERT_TRUE(w.Ok());
  auto* recorder = w.GetScene().Find("Listener")->GetComponent<PauseRecorder>();
  WindowHost& host = w.Host();
  host.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  host.HandleEvent(Window(SDL_WINDOWEVENT_MINIMIZED));  // already paused
  host.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  host.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  // Four window events give two calls, since only a change of state is passed on.
  EXPECT_EQ(recorder->calls, (std::vector<bool>{true, false}));
  EXPECT_FALSE(w.GetRuntime().QuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  host.HandleEvent(quit);
  EXPECT_TRUE(w.GetRuntime().QuitRequested());
}

TEST(WindowHost, TheWindowsOwnKeysAreTheBoundOnesAndRestWhileARebindingListens) {
  RenderWorld w({64, 48});
  ASSERT_TRUE(w.Ok());
  ControlBindings controls = ControlBindings::Defaults();
  controls.BindKey("fullscreen", 0, Key::F9);
  // The host is never handed the bindings here; it follows them once this input system exists, so
  // it has to be made before the first key press.
  InputSystem input(w.GetRuntime(), controls);
  // Sends the release too, so the second F9 is a fresh press and not a key still held.
  auto press = [&](SDL_Scancode key) {
    w.Host().HandleEvent(KeyEvent(key, true));
    w.Host().HandleEvent(KeyEvent(key, false));
  };
  press(SDL_SCANCODE_F11);
  EXPECT_FALSE(w.Host().IsFullscreen()) << "F11 is no longer the full-screen key";
  press(SDL_SCANCODE_F9);
  EXPECT_TRUE(w.Host().IsFullscreen());
  input.Capture().Start({.action = "overlay", .slot = 0});
  press(SDL_SCANCODE_F9);
  // Had the key still worked, this second press would have switched back to a window.
  EXPECT_TRUE(w.Host().IsFullscreen()) << "the key a rebinding is waiting for only rebinds";
}

TEST(WindowHost, OtherResolutionsAreDrawnAtTheirSizeAndStretched) {
  // The offscreen surface keeps its size (as a full screen keeps the display's mode): frames are
  // drawn at the asked size, and the settings and pointers speak in those pixels.
  RenderWorld w({64, 48}, [](Scene& scene) {
    // One flat blue stays exactly the same when stretched, so the pixels below can be compared
    // without a tolerance.
    RenderWorld::AddCamera(scene, {0, 0, 0}, {0, 0, 1}, {0, 0, 1, 1});
  });
  ASSERT_TRUE(w.Ok());
  EXPECT_EQ(w.GetRuntime().Settings().screenWidth, 64);
  struct Case {
    glm::ivec2 size;
    bool fullScreen;
  };
  // The second size has another shape than the 64 by 48 surface. Keeping its proportions would
  // leave bars at the top and bottom, which the corner pixels would show.
  for (const Case& c : {Case{{32, 24}, true}, Case{{96, 40}, false}}) {
    SCOPED_TRACE(c.size.x);
    w.GetRuntime().Settings().SetResolution(c.size.x, c.size.y, c.fullScreen);  // as the quality tiers do
    w.RenderFrame();
    // The frame just drawn has applied the request and cleared its flag.
    EXPECT_FALSE(w.GetRuntime().Settings().resolutionChanged);
    EXPECT_EQ(w.Host().IsFullscreen(), c.fullScreen);
    EXPECT_EQ(w.GetRenderer().PixelSize(), c.size);
    EXPECT_EQ(w.GetRuntime().Settings().screenWidth, c.size.x);
    EXPECT_EQ(w.GetRuntime().Settings().screenHeight, c.size.y);
    const Image frame = w.RenderFrame();
    ASSERT_EQ(frame.width, 64) << "the picture fills the surface";
    for (const glm::ivec2 p : {glm::ivec2(0, 0), glm::ivec2(63, 47), glm::ivec2(31, 20)}) {
      EXPECT_EQ(frame.At(p.x, p.y), glm::u8vec4(0, 0, 255, 255)) << p.x << "," << p.y;
    }
    // Starts a new input frame so that the count below covers this one press.
    w.Input().BeginFrame();
    w.Host().HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 32, 24));  // the window's middle
    ASSERT_EQ(w.Input().PointerEvents().size(), 1u);
    // Pointers scale by drawn size over surface size: x = 32 becomes 16 at a width of 32, and 48
    // at a width of 96.
    EXPECT_NEAR(w.Input().PointerEvents()[0].position.x, c.size.x / 2.0f, 0.5f);
    EXPECT_NEAR(w.Input().PointerEvents()[0].position.y, c.size.y / 2.0f, 0.5f);
  }
  w.GetRuntime().Settings().SetResolution(64, 48, false);
  w.RenderFrame();
  EXPECT_FALSE(w.GetRenderer().RenderSize()) << "back at the surface's own size";
}

TEST(WindowHost, ScheduledScreenshotIsTakenOnceItsTimeComes) {
  const auto file = std::filesystem::temp_directory_path() / "skyfarer-scheduled.png";
  // A picture left by an earlier run would fail the check that nothing is written too soon.
  std::filesystem::remove(file);
  RenderWorld w({32, 24});
  ASSERT_TRUE(w.Ok());
  w.Host().ScheduleScreenshot(0.1, file);
  w.RenderFrame();
  EXPECT_FALSE(std::filesystem::exists(file)) << "not before its time";
  // The first frame must last under 0.1 s and all seven together at least that long; steps of 1/60
  // s, for example, would add up to 0.117 s.
  for (int i = 0; i < 6; ++i) w.RenderFrame();
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(w.Host().PendingScreenshots(), 0u);
  std::filesystem::remove(file);
}

// The pacer does not sleep: it returns the seconds to wait, and the test adds them to its own
// clock.
TEST(FramePacer, HoldsTheCapWithoutRushingAfterAStall) {
  FramePacer pacer;
  EXPECT_EQ(pacer.WaitBeforeNextFrame(0.0, -1), 0.0) << "uncapped";
  const double period = 1.0 / 50.0;
  double now = 10.0;
  double wait = pacer.WaitBeforeNextFrame(now, 50);
  EXPECT_EQ(wait, 0.0) << "the first frame has nothing to be paced against";
  // Frames of 5 ms work: every wait tops the frame up to the period.
  for (int i = 0; i < 5; ++i) {
    now += 0.005;
    wait = pacer.WaitBeforeNextFrame(now, 50);
    EXPECT_NEAR(wait, period - 0.005, 1e-9);
    now += wait;
  }
  // A frame 5 ms over is made up by the next wait, keeping the average rate.
  now += period + 0.005;
  EXPECT_NEAR(pacer.WaitBeforeNextFrame(now, 50), 0.0, 1e-9);
  now += 0.005;
  // Due times stay 20 ms apart: the frame due at 10.12 came at 10.125, the next is due at 10.14,
  // and at 10.13 that leaves 10 ms. Counting from the late frame would give 15 ms.
  EXPECT_NEAR(pacer.WaitBeforeNextFrame(now, 50), period - 0.010, 1e-9);
  // A stall of many frames restarts the schedule: no burst of unpaced frames follows.
  now += period - 0.010;
  now += 1.0;
  // The clock is now 11.14 and the frame was due at 10.16, about 49 periods ago. The schedule
  // restarts here, so the next frame is due at 11.16 and waits 15 ms after its 5 ms of work.
  EXPECT_EQ(pacer.WaitBeforeNextFrame(now, 50), 0.0);
  now += 0.005;
  EXPECT_NEAR(pacer.WaitBeforeNextFrame(now, 50), period - 0.005, 1e-9);
}

}  // namespace
}  // namespace sky
