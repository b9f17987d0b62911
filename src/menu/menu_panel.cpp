/*
 * Shows, covers and tests menu panels by switching their drawing layer and pointer receiver,
 * leaving the object active when it is covered.
 */
#include "menu/menu_panel.h"

#include "platform/ui/ui_layer.h"

namespace sky {

void SetPanelDrawn(Entity& panel, bool drawn) {
  if (auto* layer = panel.GetComponent<UiLayer>()) layer->SetEnabled(drawn);
  if (auto* receiver = panel.GetComponent<PointerReceiver>()) receiver->SetEnabled(drawn);
}

void ShowPanel(Entity& panel) {
  panel.SetActive(true);
  SetPanelDrawn(panel, true);
}

void CoverPanel(Entity& panel) { SetPanelDrawn(panel, false); }

bool IsPanelShown(const Entity& panel) {
  if (!panel.ActiveInTree()) return false;
  const auto* layer = panel.GetComponent<UiLayer>();
  const auto* receiver = panel.GetComponent<PointerReceiver>();
  // A panel without a layer never counts as shown, while a missing receiver is accepted.
  return layer && layer->Enabled() && (!receiver || receiver->Enabled());
}

}  // namespace sky
