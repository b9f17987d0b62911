#pragma once
// Pictures of the free-flight airfields drawn from the world's own data: the ground around each
// runway seen from above (terrain colours with hill shading, the sea by depth, the town's
// buildings and the runways themselves), north up. Each is a texture the menu's tiles show by
// name; it is painted the first time it is drawn, so runs that draw nothing never paint it.

#include <string>

namespace sky {

// The texture name of the picture of runway `runwayName` ("09/27"), its painter registered on the
// first call (it reads the shared world when first painted).
std::string AirfieldMapSprite(const std::string& runwayName);

}  // namespace sky
