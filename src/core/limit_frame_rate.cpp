/*
 * Copies the component's frame-rate field into the runtime's settings on enabling.
 */
#include "core/limit_frame_rate.h"

#include "platform/scene/runtime.h"

namespace sky {

void LimitFrameRate::OnEnable() { GetRuntime().Settings().targetFrameRate = limitFrameRate; }

}  // namespace sky
