#pragma once
// Holds the frame budget on a slow machine by drawing the 3D view at a fraction of the frame's
// resolution (the interface stays at full resolution). Fed each frame's work time, it lowers the
// scale when frames run over budget and raises it again once they have room to spare.

namespace sky {

struct DynamicResolutionDesc {
  double budgetSeconds = 1.0 / 60.0;  // the frame time to hold
  float minScale = 0.5;               // of the frame's width and height
  float maxScale = 1.0f;
  float headroom = 0.8f;  // climbs back while frames take less than this share of the budget
  int settleFrames = 8;   // frames to wait after a change before judging the new scale
};

class DynamicResolution {
public:
  explicit DynamicResolution(DynamicResolutionDesc desc = {});
  // Takes the last frame's work time (seconds, waits for the frame cap excluded) and returns the
  // scale for the next frame.
  float Update(double workSeconds);
  float Scale() const { return scale_; }
  // The smoothed work time the scale is judged by.
  double SmoothedSeconds() const { return smoothed_; }
  // Back to full scale, forgetting the history (a new scene, a resized window).
  void Reset();

private:
  DynamicResolutionDesc desc_;
  float scale_ = 1.0f;
  double smoothed_ = 0.0;
  int sinceChange_ = 0;
};

}  // namespace sky
