#pragma once
// A demo of the animation package (`skyfarer --scene demo/anim`): a banner that slides in and
// out with tweens, a badge pulsing on a looping tween, a gauge driven by a keyframe curve, and a
// box flying a looped waypoint spline under a fixed camera.

namespace sky {

class Scene;

void BuildAnimDemo(Scene& scene);

}  // namespace sky
