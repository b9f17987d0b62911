#pragma once
// Work whose only product is the picture (blended puffs sorted for the view, cloth bent by its
// wave) is done just before a frame is drawn, so runs that draw nothing (headless games, bots,
// the demo) never pay for it. Nothing but drawing may read what this work makes.

#include "platform/scene/component.h"

namespace sky {

class Camera;

// A component with such work derives from this instead of Component.
class PreparedForDrawing : public Component {
public:
  // Brings what this component draws up to date for a frame drawn from `camera` (null: the frame
  // shows no 3D view). Called after all of the frame's updates and the camera rig, while the
  // component is enabled and its entity active; may be called more than once for one frame.
  virtual void PrepareForDrawing(const Camera* camera) = 0;
};

// Calls PrepareForDrawing on every enabled PreparedForDrawing active in the tree, with the main
// camera. The renderer calls it once before drawing each frame.
void PrepareForDrawing(Runtime& runtime);

}  // namespace sky
