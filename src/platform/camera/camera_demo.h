#pragma once
// A demo of the camera rig (`skyfarer --scene demo/camera`): a box flies a looped dolly track
// over a field while the brain blends every four seconds between a chase camera, a free-look
// orbit around the tower and a fixed camera watching the track.

namespace sky {

class Scene;

void BuildCameraDemo(Scene& scene);

}  // namespace sky
