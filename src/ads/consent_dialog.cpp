/*
 * Keeps the dialog in step with the consent service by polling it every late frame, and sends the
 * buttons' answers back to it. The buttons never close the dialog themselves; it disappears once
 * the service stops reporting a form.
 */
#include "ads/consent_dialog.h"

#include "platform/scene/runtime.h"
#include "platform/services/consent_service.h"

namespace sky {

void ConsentDialog::AcceptPersonalised() {
  if (auto* consent = GetRuntime().Service<ConsentService>()) consent->Answer(true);
}

void ConsentDialog::NonPersonalisedOnly() {
  if (auto* consent = GetRuntime().Service<ConsentService>()) consent->Answer(false);
}

void ConsentDialog::OnLateFrame() {
  const auto* consent = GetRuntime().Service<ConsentService>();
  const bool showing = consent && consent->FormShowing();
  // SetActive is called only on a change, not every frame.
  if (Entity* e = dialog.Get(); e && e->ActiveSelf() != showing) e->SetActive(showing);
}

}  // namespace sky
