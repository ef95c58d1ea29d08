/*
 * Drives a timeline from a table of cues. The constructor registers one frame script per cue; when
 * the playhead reaches that frame, the script passes the cue's actions in order through one
 * switch, which stops or moves the clip, dispatches an event or starts or stops a sound. The
 * factories in namespace cue build those actions and fill just the fields that the switch reads
 * for their operation. Sounds go through playCueSound, so a failing one leaves the actions behind
 * it in the same cue to run.
 */
#include "game/clips/worlds/cue_anim.h"

#include <cmath>
#include <exception>

#include "game/clips/worlds/cue_events.h"
#include "game/cui/control/sound_play_control.h"
#include "runtime/core/runtime.h"
#include "runtime/platform/random.h"

namespace game {

std::string_view kindName(CueKind kind) {
  switch (kind) {
    case CueKind::oneShot: return "OneShotAnim";
    case CueKind::segmented: return "SegmentedAnim";
    case CueKind::rabbitDouble: return "RabbitDoubleAnim";
    case CueKind::selfHiding: return "SelfHidingAnim";
    case CueKind::looping: return "LoopingAnim";
    case CueKind::replay: return "ReplayAnim";
    case CueKind::laugh: return "LaughAnim";
    case CueKind::marker: return "marker clip";
  }
  return "CueAnim";
}

namespace cue {
CueAction stop() { return {CueOp::stop, {}, {}, 0, 0}; }
CueAction report(std::string event) { return {CueOp::report, std::move(event), {}, 0, 0}; }
CueAction reportBubbling(std::string event) { return {CueOp::reportBubbling, std::move(event), {}, 0, 0}; }
CueAction sound(std::string id, int loops) { return soundIn(sound_group::kWarn, std::move(id), loops); }
CueAction soundIn(std::string group, std::string id, int loops) {
  return {CueOp::sound, std::move(id), std::move(group), loops, 0};
}
CueAction silence(std::string group) { return {CueOp::silence, std::move(group), {}, 0, 0}; }
CueAction music(std::string id) { return {CueOp::music, std::move(id), sound_group::kMusic, 0, 0}; }
CueAction hide() { return {CueOp::hide, {}, {}, 0, 0}; }
CueAction loopTo(int frame) { return {CueOp::loopTo, {}, {}, 0, frame}; }
CueAction laugh() { return {CueOp::laugh, {}, sound_group::kWarn, 0, 0}; }
}  // namespace cue

std::string laughSound(double random) {
  // Adding 0.5 before floor rounds halves upward: 0.2 gives floor(1.9) = 1, 0.25 gives floor(2.0)
  // = 2 and 0.75 gives floor(3.0) = 3.
  const int n = static_cast<int>(std::floor(1 + 2 * random + 0.5));
  return "xiao" + std::to_string(n);
}

// Each script refers to a Cue inside the member's vector, so that vector must not grow or be
// reassigned while the clip lives.
CueAnim::CueAnim(const CueMember& member) : member_(member) {
  // The scripts belong to this clip, so they may hold it plainly.
  for (const Cue& c : member_.cues) addFrameScript(c.frame, [this, &c] { run(c); });
}

// A cue on the last frame is still reachable: with 77 frames, 77 passes and 78 is logged. The
// check only logs; the script stays registered.
void CueAnim::constructed() {
  if (!runtime()) return;
  const int frames = totalFrames();
  for (const Cue& c : member_.cues)
    if (c.frame > frames)
      runtime()->log(member_.className + ": cue on frame " + std::to_string(c.frame) + " lies beyond its " +
                     std::to_string(frames) + " frames");
}

void CueAnim::run(const Cue& cue) {
  for (const CueAction& a : cue.actions) run(a);
}

void CueAnim::run(const CueAction& a) {
  switch (a.op) {
    case CueOp::stop:
      stop();
      break;
    case CueOp::report: {
      rt::Event e(a.name);
      dispatchEvent(e);
      break;
    }
    case CueOp::reportBubbling: {
      rt::Event e(a.name, true);
      dispatchEvent(e);
      break;
    }
    // Both operations share this path because music() has already put its group into the action.
    case CueOp::sound:
    case CueOp::music:
      playCueSound(*this, a.group, a.name, a.loops);
      break;
    case CueOp::silence:
      SoundPlayControl::stopSoundMethod(a.name);
      break;
    case CueOp::hide:
      setVisible(false);
      break;
    case CueOp::loopTo:
      gotoAndPlay(a.frame);
      break;
    // The number is drawn when the cue runs, so a timeline that passes this frame again may laugh
    // differently.
    case CueOp::laugh:
      if (runtime()) playCueSound(*this, a.group, laughSound(runtime()->get<rt::Random>().next()), 0);
      break;
  }
}

// Only exceptions derived from std::exception are caught here; anything else still leaves the
// frame script.
void playCueSound(const rt::DisplayObject& clip, const std::string& group, const std::string& id, int loops) {
  try {
    SoundPlayControl::playSoundMethod(group, id, loops);
  } catch (const std::exception& e) {
    if (clip.runtime()) clip.runtime()->log(clip.className() + ": " + e.what());
  }
}

}  // namespace game
