#pragma once
// The scene's sound controller with its clips from assets/data/sounds.json (music, interface
// effects by IndividualSoundClip, pilot lines by PilotAffarmativeSound). A bad manifest or a
// missing clip is logged naming the file; the controller then plays what it has.

#include "audio/sound_controller.h"
#include "platform/scene/scene.h"

namespace sky {

// Creates the entity "SoundController" in `scene`. Create it before the components that use it,
// so it is set up when they are created.
SoundController& AddSoundController(Scene& scene);

}  // namespace sky
