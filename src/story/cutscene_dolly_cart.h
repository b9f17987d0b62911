#pragma once
// Marks the model a completion cinematic flies (its dolly cart moves it); it has no behaviour.

#include "platform/scene/component.h"

namespace sky {

class CutsceneDollyCart : public Component {};

}  // namespace sky
