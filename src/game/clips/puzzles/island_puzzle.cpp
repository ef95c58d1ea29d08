/*
 * Builds the paired variant on IslandPuzzle, then stores the reaction pose in the options.
 */
#include "game/clips/puzzles/island_puzzle.h"

namespace game {

IslandPairedPuzzle::IslandPairedPuzzle(std::string analyticsName, RabbitPose reaction, DoneMovAtStart atStart)
    : IslandPuzzle(std::move(analyticsName), atStart) {
  options().reaction = std::move(reaction);
}

}  // namespace game
