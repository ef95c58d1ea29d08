// Editor-made timelines whose only code is a few frame cues: a stop, a
// report to whoever holds the animation, a sound, a hide, a loop. One runner
// plays every member; members differ only by their table of cues
// (cue_members.h). The holder starts the animation, listens for its reports
// on the animation itself and goes on from there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/movie_clip.h"

namespace game {

enum class CueOp {
  stop,            // the timeline stops on this frame
  report,          // plain event on the animation
  reportBubbling,  // event that travels up through the holders
  sound,           // a sound in a group, with a loop count
  silence,         // stops a group
  music,           // the music group plays a track
  hide,            // the animation makes itself invisible
  loopTo,          // jumps to a frame and plays on
  laugh,           // a laugh picked at random
};

struct CueAction {
  CueOp op = CueOp::stop;
  std::string name;   // event type, sound id or the group silenced
  std::string group;  // group of a sound
  int loops = 0;      // of a sound
  int frame = 0;      // target of a loop
};

// The actions run in their order. A report before a stop lets the stop win
// over a restart from the holder's handler; a stop before a report lets the
// restart hold.
struct Cue {
  int frame = 1;
  std::vector<CueAction> actions;
};

enum class CueKind { oneShot, segmented, rabbitDouble, selfHiding, looping, replay, laugh, marker };
// "OneShotAnim", "SegmentedAnim", ... and "marker clip".
std::string_view kindName(CueKind kind);

struct CueMember {
  std::string className;
  std::vector<CueKind> kinds;
  std::vector<Cue> cues;  // one per frame, in frame order
  int lastFrame = 0;      // the timeline must end on this frame; 0 leaves its length free
  int minFrames = 0;      // the timeline needs at least this many frames; 0 leaves it free
};

namespace cue {
CueAction stop();
CueAction report(std::string event);
CueAction reportBubbling(std::string event);
// On the "warn" group.
CueAction sound(std::string id, int loops = 0);
CueAction soundIn(std::string group, std::string id, int loops = 0);
CueAction silence(std::string group);
CueAction music(std::string id);
CueAction hide();
CueAction loopTo(int frame);
CueAction laugh();
}  // namespace cue

class CueAnim : public rt::MovieClip {
 public:
  // The member outlives the clip: members live in the static table.
  explicit CueAnim(const CueMember& member);

  const CueMember& member() const { return member_; }
  // Notes in the development log the cues that this timeline can never reach.
  void constructed() override;

 private:
  void run(const Cue& cue);
  void run(const CueAction& action);

  const CueMember& member_;
};

// Plays a sound for a clip's frame script. A sound that cannot play is noted
// in the development log, so that it does not keep the rest of the script (a
// stop, a report, the holder's own jump) from running.
void playCueSound(const rt::DisplayObject& clip, const std::string& group, const std::string& id, int loops);

// The laugh for a random number in [0, 1): "xiao" + n, where n is 1 + 2r
// rounded to the nearest whole number, halves upward; so 1, 2 and 3 come a
// quarter, a half and a quarter of the time.
std::string laughSound(double random);

}  // namespace game
