#pragma once
// A reward bundle: the gold, diamonds, XP and wheel spins one prize pays, with the aircraft cards
// listed beside them. Every prize of the game is one of these, carried by a scene object (a daily
// tile, a wheel segment, a rank tile, the level-end prizes, the daily mission's reward); whoever
// pays it holds a Ref and never a copy.

#include <vector>

#include "platform/scene/component.h"

namespace sky {

class SpinnerRewards : public Component {
public:
  enum class AirplaneCard {
    None = 0,
    Beechcraft = 1,
    Boing = 2,
    C130 = 3,
    C295 = 4,
    Cessna = 5,
    DC8 = 6,
    Extra330 = 7,
    F86f = 8,
    F15 = 9,
    F16 = 10,
    G6 = 11,
    Nemesis = 12,
  };

  int Gold = 0;  // overwritten by the daily-mission multiplier when paid during a daily mission
  int Diamonds = 0;
  int Xp = 0;
  int Spinner = 0;                          // fortune-wheel spins
  std::vector<AirplaneCard> AirplaneCards;  // listed only: the game keeps no card count

  // Credits the amounts to the store ("Gold", "Diamond", "XP", "Spinner", in that order), then
  // opens the chest reveal in whichever overlay owner the loaded scenes hold (main menu, game
  // manager). During a daily mission the gold is first multiplied by one plus "DailyMissionCount"
  // and kept so, so the reveal shows what was paid and a second grant multiplies again.
  void GiveReward();
};

}  // namespace sky
