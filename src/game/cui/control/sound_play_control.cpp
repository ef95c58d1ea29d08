/*
 * Maps a group name to one of four channel slots and runs each play as a stop of the old channel
 * followed by a start of the new one. The slots, the two stored levels, the music flag and the
 * voice callback live in one State, which the static methods fetch through GameData and so share.
 * A voice that ends by itself comes back through onVoiceEnd, which empties its slot and passes the
 * callback to the runtime.
 */
#include "game/cui/control/sound_play_control.h"

#include <array>
#include <optional>

#include "game/vo/game_data.h"
#include "runtime/core/error.h"
#include "runtime/core/runtime.h"
#include "runtime/sound/sounds.h"

namespace game {

namespace {

// The order must match kGroupNames: the value indexes both the names and the channels.
enum class Group { bg, games, warn, man };
constexpr std::array<const char*, 4> kGroupNames = {"bg", "games", "warn", "man"};
constexpr int kMusicLoops = 1000;
constexpr double kVoiceFactor = 1.5;

std::optional<Group> groupNamed(const std::string& name) {
  for (std::size_t i = 0; i < kGroupNames.size(); ++i)
    if (name == kGroupNames[i]) return static_cast<Group>(i);
  return std::nullopt;
}

}  // namespace

struct SoundPlayControl::State {
  explicit State(rt::Runtime& r) : runtime(r), sounds(r.get<rt::Sounds>()) {}
  ~State() {
    // The listener holds a bare pointer to this State, so it must come off the channel before the
    // State goes.
    if (auto& v = channel(Group::man)) v->removeEventListener(rt::ev::kSoundComplete, voiceKey());
  }
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  rt::SoundChannelPtr& channel(Group g) { return channels[static_cast<std::size_t>(g)]; }
  rt::ListenerKey voiceKey() const { return rt::ListenerKey::of(this, &State::onVoiceEnd); }

  void stop(Group g) {
    auto& c = channel(g);
    if (!c) return;
    // Taken off before the stop, so that a completion event sent by the stop could not reach
    // onVoiceEnd.
    if (g == Group::man) c->removeEventListener(rt::ev::kSoundComplete, voiceKey());
    c->stop();
    c.reset();
  }

  void start(Group g, const std::string& id, int loops, int startMs, double volume) {
    auto& c = channel(g);
    c = sounds.play(id, rt::PlayOptions{kGroupNames[static_cast<std::size_t>(g)], startMs, loops, volume});
    if (g == Group::man)
      c->addEventListener(rt::ev::kSoundComplete, voiceKey(), [this](rt::Event& e) { onVoiceEnd(e); });
  }

  void onVoiceEnd(rt::Event& e) {
    auto& c = channel(Group::man);
    // A completion from a channel that is no longer the current voice must not empty the slot or
    // use up the newer voice's callback.
    if (!c || e.target != c.get()) return;
    c->removeEventListener(rt::ev::kSoundComplete, voiceKey());
    c.reset();
    // Taken before the call: the callback may start the next voice with its own.
    Callback done = std::move(comFunc);
    comFunc = nullptr;
    if (done) runtime.call(done, "voice completion");
  }

  rt::Runtime& runtime;
  rt::Sounds& sounds;
  std::array<rt::SoundChannelPtr, 4> channels;
  double bgvol = 1;
  double gamevol = 1;
  bool bgS = true;
  Callback comFunc;
};

SoundPlayControl::State& SoundPlayControl::state() { return GameData::instance<State>(); }

void SoundPlayControl::playSoundMethod(const std::string& group, const std::string& id, int loops, int startMs,
                                       Callback callback, int volumeFactor) {
  State& s = state();
  // Checked before the group name, so an unknown id throws even with a group that would otherwise
  // only be logged.
  if (!s.runtime.library().sound(id)) throw rt::Error("sound group " + group + ": unknown sound " + id);
  const auto g = groupNamed(group);
  if (!g) {
    s.runtime.log("sound group " + group + " does not exist; " + id + " not played");
    return;
  }
  // A value the group ignores is not checked: "bg" accepts -1 loops, and "warn" and "man" accept a
  // negative start.
  const bool usesLoops = *g != Group::bg;
  const bool usesStart = *g == Group::bg || *g == Group::games;
  if (usesLoops && loops < 0) throw rt::Error("sound " + id + ": negative loop count " + std::to_string(loops));
  if (usesStart && startMs < 0) throw rt::Error("sound " + id + ": negative start " + std::to_string(startMs));

  s.stop(*g);
  switch (*g) {
    case Group::bg:
      s.bgS = true;
      s.start(*g, id, kMusicLoops, startMs, s.bgvol);
      break;
    case Group::games:
      s.start(*g, id, loops, startMs, s.gamevol);
      break;
    case Group::warn:
      s.start(*g, id, loops, 0, s.gamevol * volumeFactor);
      break;
    case Group::man:
      // Replaces the callback of the voice just stopped, which is then never called. It is in
      // place before the new voice starts.
      s.comFunc = std::move(callback);
      // The voice starts half as loud again as the stored level: a gamevol of 0.4 gives 0.6.
      s.start(*g, id, loops, 0, s.gamevol * kVoiceFactor);
      break;
  }
}

void SoundPlayControl::stopSoundMethod(const std::string& group) {
  State& s = state();
  const Group g = groupNamed(group).value_or(Group::man);
  if (g == Group::bg) s.bgS = false;
  // A stopped voice never completes, so its callback is dropped with it.
  if (g == Group::man) s.comFunc = nullptr;
  s.stop(g);
}

void SoundPlayControl::vol_bg(double level) {
  State& s = state();
  s.bgvol = level;
  if (auto& c = s.channel(Group::bg)) c->setVolume(level);
}

void SoundPlayControl::vol_game(double level) {
  State& s = state();
  s.gamevol = level;
  for (Group g : {Group::games, Group::warn})
    if (auto& c = s.channel(g)) c->setVolume(level);
}

void SoundPlayControl::mute(double level) {
  // Touches the current channel only, so music started later plays at bgvol again.
  if (auto& c = state().channel(Group::bg)) c->setVolume(level);
}

double SoundPlayControl::bgvol() { return state().bgvol; }
double SoundPlayControl::gamevol() { return state().gamevol; }
bool SoundPlayControl::bgS() { return state().bgS; }
const SoundPlayControl::Callback& SoundPlayControl::comFunc() { return state().comFunc; }

}  // namespace game
