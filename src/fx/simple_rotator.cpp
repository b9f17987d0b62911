/*
 * Scales the turn by the frame time, so its rate does not depend on the frame rate.
 */
#include "fx/simple_rotator.h"

#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace sky {

void SimpleRotator::OnFrame() { GetTransform().Rotate(direction * rotationSpeed * GetTime().DeltaTime()); }

}  // namespace sky
