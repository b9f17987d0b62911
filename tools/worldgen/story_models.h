#pragma once
#include "json_out.h"

namespace worldgen {
// story_models.json: the dialogue figures (pilot, controller) and the hazards' models.
json StoryModelsJson();
}  // namespace worldgen
