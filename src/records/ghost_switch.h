#pragma once
// Whether the ghost of the best run flies beside the player: on unless the player's settings
// turn it off. Read every frame, so a change applies at once, also to a ghost already flying.

namespace sky::ghosts {

bool Shown();
void SetShown(bool shown);

}  // namespace sky::ghosts
