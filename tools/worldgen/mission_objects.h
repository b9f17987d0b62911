#pragma once
#include "json_out.h"

namespace worldgen {
// mission_objects.json.
json MissionObjectsJson();
}  // namespace worldgen
