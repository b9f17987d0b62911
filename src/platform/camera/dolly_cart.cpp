/*
 * Moves a cart by speed times dt and puts its entity on the track. The three update hooks share
 * Advance, and updateMethod lets just one of them through.
 */
#include "platform/camera/dolly_cart.h"

#include "platform/camera/dolly_track.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace sky {

bool DollyCart::AtEnd() const { return track && !track->looped && position >= track->PathLength(); }

void DollyCart::Place() {
  if (!track) return;
  // Storing the normalized distance keeps position from running past an open track's end, which is
  // what lets AtEnd compare it with the path length.
  position = track->NormalizeDistance(position);
  Transform& t = GetTransform();
  t.SetPosition(track->EvaluatePosition(position));
  t.SetRotation(track->EvaluateOrientation(position));
}

void DollyCart::Advance(float dt) {
  if (!track) return;
  position += speed * dt;
  Place();
}

void DollyCart::OnPhysicsStep() {
  if (updateMethod == UpdateMethod::PhysicsStep) Advance(GetTime().DeltaTime());
}

void DollyCart::OnFrame() {
  if (updateMethod == UpdateMethod::Frame) Advance(GetTime().DeltaTime());
}

void DollyCart::OnLateFrame() {
  if (updateMethod == UpdateMethod::AfterFrame) Advance(GetTime().DeltaTime());
}

}  // namespace sky
