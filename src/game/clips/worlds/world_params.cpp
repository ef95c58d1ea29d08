/*
 * Supplies the settings that make one engine behave as different worlds. Each world's function
 * starts from the defaults of WorldParams and returns its own copy, so a field it doesn't name
 * keeps the default. Piece positions come from the asset library instead, through pieceTableOf().
 */
#include "game/clips/worlds/world_params.h"

#include <utility>

#include "runtime/core/library.h"

namespace game {

WorldParams oceanParams() {
  WorldParams p;
  p.arrivalTolerance = 0;
  p.zoomSteps = 60;
  p.verticalCenter = 3.5;
  p.sceneBottom = SceneBottom::RabbitAboveBottom;
  return p;
}

WorldParams parkParams() {
  WorldParams p;
  p.arrivalTolerance = 3;
  // At 20 ms a tick, 120 steps make a zoom last 2.4 s, against 1.2 s for the ocean's 60.
  p.zoomSteps = 120;
  p.verticalCenter = 6;
  p.moveByMcHoldsZoom = true;
  p.adjustPan = AdjustPan::RightAndDown;
  p.hasDirectToNextPot = true;
  p.stopWorkStopsClips = true;
  p.exitStopsClips = true;
  p.framesEventRect = true;
  p.framesRabbitRectMc = true;
  p.listensRabbitIn = true;
  return p;
}

WorldParams islandParams() {
  WorldParams p;
  p.arrivalTolerance = 3;
  p.snapOntoPoint = true;
  p.zoomSteps = 120;
  p.verticalCenter = 5;
  p.keptBelowFraction = 0.4;
  p.adjustPan = AdjustPan::RightDownUp;
  p.hasDirectToNextPot = true;
  p.stopWorkStopsClips = true;
  p.leaveStopsEffects = true;
  p.facing = false;
  p.framesEventRect = true;
  p.initsBackLayer = true;
  p.sceneBottom = SceneBottom::BackgroundAtBottom;
  p.addsPiecesOnce = true;
  return p;
}

PieceTable pieceTableOf(const rt::Library& library, const std::string& worldSymbol, std::string prefix) {
  PieceTable table{std::move(prefix), {}};
  // Rows are appended in table order, which the numbering relies on: piece 3 takes the third row,
  // at index 2.
  for (const std::vector<double>& row : library.table(worldSymbol, "pieces", 2))
    table.positions.push_back({row[0], row[1]});
  return table;
}

}  // namespace game
