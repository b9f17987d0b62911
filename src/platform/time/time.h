#pragma once
// The frame's clocks. Game time is scaled by timeScale and stops at 0; real time always runs.

namespace sky {

class Time {
public:
  static constexpr double kPhysicsStep = 0.02;            // seconds of game time per physics step
  static constexpr double kMaximumFrameTime = 1.0 / 3.0;  // a longer frame is cut to this

  // Scaled seconds of this frame (the physics step length inside a physics step).
  float DeltaTime() const { return static_cast<float>(inPhysicsStep_ ? kPhysicsStep : deltaTime_); }
  // Unscaled seconds of this frame, as measured by the clock.
  float UnscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
  // Game seconds since start (the physics clock inside a physics step).
  double GameTime() const { return inPhysicsStep_ ? physicsTime_ : gameTime_; }
  // Real seconds since start, unaffected by the time scale.
  double RealTime() const { return realTime_; }
  float PhysicsStep() const { return static_cast<float>(kPhysicsStep); }
  float TimeScale() const { return timeScale_; }
  // Negative values are taken as 0.
  void SetTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }
  long long FrameCount() const { return frameCount_; }
  long long PhysicsStepCount() const { return physicsStepCount_; }
  bool InPhysicsStep() const { return inPhysicsStep_; }

  // Frame loop only: the clock reading at which time starts.
  void Start(double now) { lastClock_ = now; }
  // Frame loop only: starts a frame at clock reading `now`.
  void BeginFrame(double now) {
    unscaledDeltaTime_ = now - lastClock_;
    lastClock_ = now;
    realTime_ += unscaledDeltaTime_;
    const double clamped = unscaledDeltaTime_ < kMaximumFrameTime ? unscaledDeltaTime_ : kMaximumFrameTime;
    deltaTime_ = clamped * timeScale_;
    gameTime_ += deltaTime_;
  }
  // Frame loop only: true while another physics step fits before the frame's game time.
  bool BeginPhysicsStep() {
    if (physicsTime_ + kPhysicsStep > gameTime_ + 1e-9) return false;
    physicsTime_ += kPhysicsStep;
    ++physicsStepCount_;
    inPhysicsStep_ = true;
    return true;
  }
  void EndPhysicsStep() { inPhysicsStep_ = false; }
  void EndFrame() { ++frameCount_; }

private:
  double lastClock_ = 0.0;
  double deltaTime_ = 0.0;
  double unscaledDeltaTime_ = 0.0;
  double gameTime_ = 0.0;
  double physicsTime_ = 0.0;
  double realTime_ = 0.0;
  float timeScale_ = 1.0f;
  long long frameCount_ = 0;
  long long physicsStepCount_ = 0;
  bool inPhysicsStep_ = false;
};

}  // namespace sky
