#include "game/clips/worlds/cue_members.h"

#include "game/clips/worlds/cue_events.h"

namespace game {

namespace {

using namespace cue;
using namespace cue_event;
using K = CueKind;

std::vector<CueMember> makeMembers() {
  const std::string warn = sound_group::kWarn;
  const std::string games = sound_group::kGames;
  const std::string bg = sound_group::kMusic;
  return {
      // Stage show of the ocean's closing picture; waits until it is played.
      {"PerformanceAnim", {K::oneShot}, {{1, {stop()}}, {167, {sound("magic1")}}, {265, {report(kOver)}}, {275, {stop()}}}},
      // The three voices of the time ship's hole.
      {"TimeShipLaugh15Anim", {K::laugh}, {{15, {laugh()}}}},
      {"ShipwreckShipAnim", {K::oneShot}, {{1, {stop()}}, {75, {stop(), report(kOver)}}}},
      {"TimeShipLaugh18Anim", {K::laugh}, {{18, {laugh()}}}},
      // Ends on its last frame without a stop: it wraps to frame 1 and rests there.
      {"BearHappyAnim", {K::oneShot}, {{1, {stop()}}, {77, {report(kOver)}}}, 77},
      {"MuralDoneAnim", {K::oneShot}, {{50, {stop(), report(kOver)}}}},
      {"BearReactionAnim", {K::replay}, {{1, {stop()}}, {4, {sound("qm2")}}}},
      // The land rabbit's bow on the stage.
      {"ReplaySm4Anim", {K::replay}, {{1, {stop()}}, {5, {sound("sm4")}}}},
      {"StageDoorAnim", {K::segmented}, {{20, {stop(), report(kOver)}}, {55, {stop(), report(kOver)}}}},
      // The island rabbit's landing.
      {"OneShotLuoxia12Anim", {K::oneShot}, {{12, {sound("luoxia")}}, {288, {stop(), report(kOver)}}}},
      // The land rabbit's happy jump after its first event.
      {"OneShotOver41Anim", {K::oneShot}, {{41, {report(kOver)}}, {93, {stop()}}}},
      {"StatueStarAnim", {K::selfHiding}, {{1, {stop(), hide()}}}},
      {"PositionMarker", {K::marker}, {{1, {reportBubbling(kPosition)}}}},
      {"SubmarineAnim",
       {K::oneShot},
       {{90, {sound("sm2")}}, {150, {silence(warn)}}, {164, {stop(), report(kOver)}}}},
      {"TrainLoopAnim", {K::looping}, {{3, {sound("train2")}}}},
      {"OctopusAnim",
       {K::segmented},
       {{74, {soundIn(games, "sm1")}}, {165, {stop(), report(kOver)}}, {207, {stop(), report(kOver)}}}},
      // Its holder steps it one frame on from 806, so it needs a frame after that.
      {"CarouselRideAnim",
       {K::segmented, K::rabbitDouble},
       {{32, {stop(), report(kMama)}},
        {67, {stop(), report(kMama)}},
        {135, {stop(), report(kMama)}},
        {216, {report(kStart)}},
        {749, {report(kOver2)}},
        {806, {report(kOver), stop()}}},
       0,
       807},
      {"DinoThrowAnim",
       {K::rabbitDouble},
       {{101, {sound("chiye")}},
        {230, {report(kMove), sound("rengzou")}},
        {285, {soundIn(games, "luodi")}},
        {399, {report(kOver)}},
        {400, {stop()}}}},
      // Its "start" comes on the first showing, before anyone listens.
      {"StatueDoneAnim", {K::rabbitDouble}, {{1, {report(kStart)}}, {341, {report(kOver)}}, {342, {stop()}}}},
      {"EggADoneAnim",
       {K::rabbitDouble},
       {{21, {report(kStart)}}, {82, {sound("penhuo")}}, {221, {report(kOver)}}, {222, {stop()}}}},
      {"LuoEventAnim", {K::segmented}, {{201, {report(kOver)}}, {202, {stop()}}, {327, {stop(), report(kOver)}}}},
      {"CircusTentDoneAnim", {K::rabbitDouble}, {{41, {report(kStart)}}, {95, {stop(), report(kOver)}}}},
      // The amusement park's finale.
      {"OneShotQm15Anim", {K::oneShot}, {{39, {sound("qm15")}}, {87, {stop(), report(kOver)}}}},
      // No stop on frame 1: its holder stops it there.
      {"ConchRewardAnim",
       {K::segmented},
       {{2, {sound("sm8")}},
        {180, {stop(), report(kOver)}},
        {245, {sound("sm9")}},
        {350, {stop(), report(kOver)}},
        {373, {sound("sm10", 3)}},
        {450, {stop(), report(kOver)}}}},
      // The land rabbit's drive, played from frame 61.
      {"OneShotQm6Anim", {K::oneShot}, {{1, {stop()}}, {106, {sound("qm6")}}, {139, {stop(), report(kOver)}}}},
      {"ShipwreckClosingAnim", {K::selfHiding}, {{142, {stop(), hide()}}}},
      {"Uphill1Anim", {K::oneShot}, {{6, {sound("qm4")}}, {42, {stop(), report(kOver)}}}},
      {"Uphill2Anim", {K::oneShot}, {{11, {sound("qm4")}}, {32, {stop(), report(kOver)}}}},
      {"Uphill3Anim", {K::oneShot}, {{6, {sound("qm4")}}, {30, {stop(), report(kOver)}}}},
      {"AnemoneDoneAnim", {K::oneShot}, {{272, {stop(), report(kOver)}}}},
      {"LuoIntroAnim", {K::selfHiding}, {{36, {report(kOver)}}, {60, {stop(), hide()}}}},
      {"IslandBDoneAnim", {K::oneShot}, {{146, {sound("qidong")}}, {360, {stop(), report(kOver)}}}},
      {"IceCreamADoneAnim", {K::rabbitDouble}, {{31, {report(kStart)}}, {136, {report(kOver)}}, {137, {stop()}}}},
      // Ends on its last frame without a stop, like BearHappyAnim.
      {"ShellDanceAnim",
       {K::oneShot},
       {{1, {stop()}}, {4, {sound("dance"), silence(bg)}}, {355, {report(kOver), music("bgm1")}}},
       355},
      // The first segment ends unreported at 114; the holder jumps to 119 for the second.
      {"FountainAnim",
       {K::segmented, K::rabbitDouble},
       {{114, {stop()}}, {121, {report(kMove), sound("penquan")}}, {257, {report(kOver)}}, {258, {stop()}}}},
      {"GiftAnim",
       {K::segmented, K::rabbitDouble},
       {{75, {stop(), report(kOver)}},
        {132, {stop(), report(kOver)}},
        {133, {report(kStart)}},
        {142, {sound("gift")}},
        {244, {report(kOver)}},
        {245, {stop()}}}},
      {"DinoEggAnim",
       {K::segmented, K::rabbitDouble},
       {{146, {report(kOver1), stop()}}, {245, {report(kStart)}}, {386, {report(kOver2)}}, {387, {stop()}}}},
      // The third "jump" does not stop the climb.
      {"StepJumpAnim",
       {K::segmented},
       {{19, {sound("tiaogao")}},
        {51, {sound("tiaogao")}},
        {74, {stop(), report(kJump)}},
        {92, {sound("tiaogao")}},
        {142, {sound("tiaogao")}},
        {174, {stop(), report(kJump)}},
        {192, {sound("tiaogao")}},
        {242, {report(kJump), sound("tiaogao")}},
        {334, {stop(), report(kOver)}}}},
      // The island rabbit's arrival.
      {"OneShotLuoxia15Anim", {K::oneShot}, {{15, {sound("luoxia")}}, {43, {stop(), report(kOver)}}}},
      {"ParkOpeningAnim",
       {K::marker},
       {{15, {sound("huaxia")}}, {116, {reportBubbling(kRabbitIn)}}, {117, {stop()}}}},
      {"IslandADoneAnim", {K::oneShot}, {{22, {sound("huoshan")}}, {199, {stop(), report(kOver)}}}},
      {"CastleDoneAnim", {K::oneShot}, {{8, {sound("rose")}}, {106, {stop(), report(kOver)}}}},
      {"ParkBalloonDoneAnim", {K::oneShot}, {{51, {stop(), report(kOver)}}}},
      // The dinosaur island's finale.
      {"OneShotSm3Anim", {K::oneShot}, {{154, {sound("sm3")}}, {291, {stop(), report(kOver)}}}},
      // The park rabbit's train ride.
      {"OneShotOver61Anim", {K::oneShot}, {{61, {stop(), report(kOver)}}}},
      // The land rabbit's balloon.
      {"OneShotRengAnim",
       {K::oneShot},
       {{4, {sound("reng")}}, {86, {sound("qm8")}}, {123, {report(kOver), stop()}}}},
      {"FishTailAnim",
       {K::oneShot},
       {{1, {stop()}}, {106, {report(kJump), sound("sm5")}}, {139, {stop(), report(kOver)}}}},
      {"HoneyLoopAnim", {K::looping}, {{39, {sound("qm3")}}, {129, {loopTo(40)}}}},
      // Reports on every pass.
      {"ThinkAhaAnim", {K::looping}, {{47, {sound("qm8")}}, {72, {report(kOver)}}}},
      // Its holder waits for this report unless the wheel already rests on its last frame.
      {"WheelTurnAnim", {K::oneShot}, {{670, {report(kOver), stop()}}}, 670},
      {"FerrisWheelAnim",
       {K::rabbitDouble},
       {{1, {stop()}}, {2, {report(kStart)}}, {479, {report(kOver)}}, {480, {stop()}}}},
      {"CottonCandyAnim",
       {K::rabbitDouble},
       {{31, {report(kStart)}}, {44, {sound("tang")}}, {159, {report(kOver)}}, {160, {stop()}}}},
      // Ends its own looping effect.
      {"SeaweedAnim", {K::oneShot}, {{5, {sound("sm7", 100)}}, {230, {stop(), report(kOver), silence(warn)}}}},
      {"PhotoAnim",
       {K::rabbitDouble},
       {{66, {report(kStart)}}, {147, {sound("camera")}}, {325, {stop(), report(kOver)}}}},
      {"LandMagicAnim",
       {K::oneShot},
       {{106, {sound("qm13")}},
        {152, {sound("qm13")}},
        {225, {sound("qm12")}},
        {268, {sound("qm11")}},
        {363, {stop(), report(kOver)}}}},
      // The park's closing show, played once its scene is gone.
      {"ParkFinaleAnim", {K::oneShot}, {{100, {stop(), report(kOver)}}}},
      // The park end picture's cheer: waits on its first frame until the
      // picture has dropped in, then plays once and settles back there.
      {"ParkEndCheer", {K::replay}, {{1, {stop()}}}},
      // The land rabbit's hat trick: one segment per board, played from 60, 129 and 199.
      {"RabbitHatAnim", {K::segmented}, {{1, {stop()}}, {128, {stop()}}, {198, {stop()}}, {268, {stop()}}}, 0, 270},
  };
}

}  // namespace

const std::vector<CueMember>& cueMembers() {
  static const std::vector<CueMember> members = makeMembers();
  return members;
}

}  // namespace game
