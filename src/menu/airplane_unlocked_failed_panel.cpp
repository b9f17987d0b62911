/*
 * Opens the message panel for a refused purchase and fills in price and warning when gold is below
 * the price; equal gold counts as enough.
 */
#include "menu/airplane_unlocked_failed_panel.h"

#include "core/game_constants.h"

namespace sky {

void AirplaneUnlockedFailedPanel::SetPanel(const Airplane& airplaneDetails) {
  if (Panel) Panel->SetActive(true);
  if (GameConstants::GetGold() < airplaneDetails.Price) {
    if (CoinText) CoinText->text = std::to_string(airplaneDetails.Price);
    if (WarningText) WarningText->text = "You dont have enough coins";
    if (CoinSection) CoinSection->SetActive(true);
  }
}

}  // namespace sky
