/*
 * Supplies the settings that turn the shared slot-fill play into three concrete clips. Each
 * constructor hands one Member table to SlotFillEvent, which keeps it and holds all the behaviour,
 * so nothing is overridden here. In each table piecesToClose is twice targets, one piece for each
 * of a target's two slots.
 */
#include "game/clips/puzzles/slot_members.h"

namespace game {

// Designated initialisers must follow the order in which Member declares its fields, so a new
// field goes in at the same place in both.
CastleSlotEvent::CastleSlotEvent()
    : SlotFillEvent({.analyticsName = kAnalyticsName,
                     .targets = 3,
                     .piecesToClose = 6,
                     .popIn = true,
                     .raiseOnPress = true,
                     .extraLift = 20,
                     .flight = Flight::FromSlotOrigin,
                     .flightSeconds = 1,
                     .hideTargetsAtClosing = false,
                     .closingPose = "happy3",
                     .doneDelayMs = 0}) {}

AnemoneSlotEvent::AnemoneSlotEvent()
    : SlotFillEvent({.analyticsName = kAnalyticsName,
                     .targets = 4,
                     .piecesToClose = 8,
                     .popIn = true,
                     .raiseOnPress = false,
                     .extraLift = 20,
                     .flight = Flight::FromSlotOrigin,
                     .flightSeconds = 1,
                     .hideTargetsAtClosing = true,
                     .closingPose = std::nullopt,
                     .doneDelayMs = 0}) {}

// A non-zero doneDelayMs is what unties "done" from doneMov's "over".
MushroomSlotEvent::MushroomSlotEvent()
    : SlotFillEvent({.analyticsName = kAnalyticsName,
                     .targets = 3,
                     .piecesToClose = 6,
                     .popIn = false,
                     .raiseOnPress = false,
                     .extraLift = 0,
                     .flight = Flight::ToSlotCentre,
                     .flightSeconds = 0.5,
                     .hideTargetsAtClosing = true,
                     .closingPose = "happy_keng",
                     .doneDelayMs = kDoneDelayMs}) {}

}  // namespace game
