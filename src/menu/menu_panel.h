#pragma once
// A menu panel is a full-screen object with its own drawing layer and pointer receiver. It is
// shown when the object is active and both are enabled, covered when both are disabled while the
// object stays active, so a panel keeps its state once it has been shown.

#include "platform/scene/entity.h"

namespace sky {

// Activates the panel and enables its drawing layer and pointer receiver.
void ShowPanel(Entity& panel);
// Disables the drawing layer and pointer receiver; the object stays active.
void CoverPanel(Entity& panel);
// Enables (true) or disables the drawing layer and pointer receiver only.
void SetPanelDrawn(Entity& panel, bool drawn);
// Active, drawn and receiving.
bool IsPanelShown(const Entity& panel);

}  // namespace sky
