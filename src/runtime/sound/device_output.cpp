/*
 * Connects the game's sound calls to an SDL device that pulls samples on a thread of its own.
 * openDeviceOutput() returns either a DeviceOutput, which opens the device at once, or an
 * OpeningOutput, which opens one on another thread and queues calls until it is there. Once open,
 * calls pass through to a MixingOutput, which SDL's callback drains through fill(). If opening
 * fails with an Error, a SilentOutput takes the device's place, so callers need no special case.
 */
#include "runtime/sound/device_output.h"

#include <SDL.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "runtime/core/error.h"
#include "runtime/core/runtime.h"
#include "runtime/sound/mixing_output.h"

namespace rt {

namespace {

// Holds SDL's audio subsystem for the lifetime of the device.
class AudioSubsystem {
 public:
  explicit AudioSubsystem(const std::string& driver) {
    const char* before = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    // Copied before the hint is changed, because the string behind the pointer belongs to SDL and
    // may be freed by the next set.
    const std::optional<std::string> previous = before ? std::optional<std::string>(before) : std::nullopt;
    if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    const int failed = SDL_InitSubSystem(SDL_INIT_AUDIO);
    // The choice was for this device only; put the hint back as it was.
    if (!driver.empty()) {
      if (previous) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, previous->c_str(), SDL_HINT_OVERRIDE);
      else SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    // Thrown only after the hint is restored. The destructor does not run for a constructor that
    // throws, so a failed init is not matched by a quit.
    if (failed) throw Error(std::string("audio init failed: ") + SDL_GetError());
  }
  ~AudioSubsystem() { SDL_QuitSubSystem(SDL_INIT_AUDIO); }
  AudioSubsystem(const AudioSubsystem&) = delete;
  AudioSubsystem& operator=(const AudioSubsystem&) = delete;
};

class DeviceOutput final : public SoundOutput {
 public:
  DeviceOutput(const DeviceOutputOptions& options, MixingOutput::Log log) : audio_(options.driver) {
    SDL_AudioSpec want{};
    want.freq = options.rate;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(options.channels);
    want.samples = static_cast<Uint16>(options.bufferFrames);
    want.callback = &DeviceOutput::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Devices open paused, so the callback waits until mixing_ exists.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    // The destructor is skipped on this throw, but audio_ is already built and still shuts the
    // subsystem down.
    if (device_ == 0) throw Error(std::string("cannot open audio device: ") + SDL_GetError());
    // Built from what the device granted, which may differ from the request in rate and channels.
    // The sample format was not allowed to change, so fill() can rely on 16-bit samples.
    mixing_.emplace(PcmFormat{have.freq, have.channels}, std::move(log));
    driver_ = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?";
    // Comes last: from here on SDL may call fill() on its own thread, which uses mixing_
    // unchecked.
    SDL_PauseAudioDevice(device_, 0);
  }
  ~DeviceOutput() override {
    // Returns once the callback is no longer running.
    SDL_CloseAudioDevice(device_);
  }

  void start(const OutputVoice& voice) override { mixing_->start(voice); }
  void setVolume(ChannelSerial serial, double volume) override { mixing_->setVolume(serial, volume); }
  void stop(ChannelSerial serial) override { mixing_->stop(serial); }
  void setGlobalVolume(double volume) override { mixing_->setGlobalVolume(volume); }
  [[nodiscard]] std::string name() const override { return "audio device (" + driver_ + "), " + mixing_->name(); }

 private:
  // SDL counts bytes and pull() counts samples: a stereo buffer of 1024 frames is 4096 bytes, or
  // 2048 samples.
  static void fill(void* self, Uint8* stream, int bytes) {
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    static_cast<DeviceOutput*>(self)->mixing_->pull({out, static_cast<std::size_t>(bytes) / sizeof(std::int16_t)});
  }

  // Declared first so that it is destroyed last, after the device is closed and the mixer is gone.
  AudioSubsystem audio_;
  std::optional<MixingOutput> mixing_;
  SDL_AudioDeviceID device_ = 0;
  std::string driver_;
};

// Opens the device on a thread of its own. Every call takes the lock, so the
// device's game-side calls never run on two threads at once; log lines are
// kept and written on the game's thread.
class OpeningOutput final : public SoundOutput {
 public:
  using Clock = std::chrono::steady_clock;

  OpeningOutput(Runtime& runtime, const DeviceOutputOptions& options) : runtime_(runtime) {
    // The options are captured by value, as the caller's object may be gone before the thread
    // reads them.
    opener_ = std::thread([this, options] {
      open(options);
      // SDL keeps per-thread data (its error text) that only its own threads
      // free by themselves.
      SDL_TLSCleanup();
    });
  }
  ~OpeningOutput() override {
    // Waits for an opening still under way, so the final flush also writes what that thread
    // logged.
    opener_.join();
    flushLog();
  }

  void start(const OutputVoice& voice) override {
    withDevice([&](SoundOutput& d) { d.start(voice); }, [&] { waiting_.push_back({voice, Clock::now()}); });
  }
  void setVolume(ChannelSerial serial, double volume) override {
    withDevice([&](SoundOutput& d) { d.setVolume(serial, volume); }, [&] {
      // A waiting voice takes the new volume in place and starts with it once the device opens.
      for (auto& w : waiting_)
        if (w.voice.serial == serial) w.voice.volume = volume;
    });
  }
  void stop(ChannelSerial serial) override {
    withDevice([&](SoundOutput& d) { d.stop(serial); },
               [&] { std::erase_if(waiting_, [&](const Waiting& w) { return w.voice.serial == serial; }); });
  }
  void setGlobalVolume(double volume) override {
    withDevice([&](SoundOutput& d) { d.setGlobalVolume(volume); }, [&] { globalVolume_ = volume; });
  }
  [[nodiscard]] std::string name() const override {
    const std::lock_guard lock(mutex_);
    return device_ ? device_->name() : "audio device (opening)";
  }

 private:
  struct Waiting {
    OutputVoice voice;
    Clock::time_point asked;
  };

  // Runs exactly one of the two callables, under the lock: open when there is a device, pending
  // when there is none yet. The log is flushed after the lock is released, because flushLog()
  // takes the same non-recursive mutex.
  template <class Open, class Pending>
  void withDevice(Open&& open, Pending&& pending) {
    {
      const std::lock_guard lock(mutex_);
      if (device_)
        open(*device_);
      else
        pending();
    }
    flushLog();
  }

  void open(const DeviceOutputOptions& options) {
    auto keep = [this](std::string_view line) { log_.emplace_back(line); };  // called under mutex_
    std::unique_ptr<SoundOutput> device;
    std::string failure;
    try {
      // Done without the lock, so the game's calls can queue meanwhile instead of waiting for the
      // device.
      device = std::make_unique<DeviceOutput>(options, keep);
    } catch (const Error& e) {
      // Only remembered here, since log_ may be touched only under mutex_, which is taken below.
      failure = e.what();
    }
    const std::lock_guard lock(mutex_);
    if (!device) {
      log_.push_back("sound: no audio output, playing silent (" + failure + ")");
      device = std::make_unique<SilentOutput>();
    }
    // Set before any voice starts, because the device is already pulling and would otherwise play
    // the first voices at the default level.
    if (globalVolume_) device->setGlobalVolume(*globalVolume_);
    const auto now = Clock::now();
    for (Waiting& w : waiting_) {
      // Moves the voice on by the time it waited: one asked for 120 ms ago with elapsedMs 0 starts
      // 120 ms in, which is frame 5292 at 44100 Hz.
      w.voice.elapsedMs += std::chrono::duration_cast<std::chrono::milliseconds>(now - w.asked).count();
      device->start(w.voice);
    }
    waiting_.clear();
    // Set under the same lock that emptied the queue, so a call lands either in the queue before
    // it is drained or on the device, and none is lost between.
    device_ = std::move(device);
  }

  // Game thread only.
  void flushLog() {
    std::vector<std::string> lines;
    {
      const std::lock_guard lock(mutex_);
      lines.swap(log_);
    }
    // Written from the local copy with the lock free, so logging does not hold up the opening
    // thread.
    for (const auto& line : lines) runtime_.log(line);
  }

  Runtime& runtime_;
  mutable std::mutex mutex_;
  std::unique_ptr<SoundOutput> device_;  // guarded by mutex_, like the rest
  std::vector<Waiting> waiting_;
  std::optional<double> globalVolume_;
  std::vector<std::string> log_;
  std::thread opener_;  // last: it uses the members above
};

}  // namespace

std::unique_ptr<SoundOutput> openDeviceOutput(Runtime& runtime, const DeviceOutputOptions& options) {
  try {
    // These limits also keep the narrowing casts in DeviceOutput lossless: channels fit in a Uint8
    // and bufferFrames in a Uint16.
    if (options.rate <= 0 || options.channels < 1 || options.channels > 8 || options.bufferFrames < 64 ||
        options.bufferFrames > 32768)
      throw Error("bad audio options");
    if (options.inBackground) return std::make_unique<OpeningOutput>(runtime, options);
    // The logger holds a reference to the runtime, so the runtime must outlive the output.
    return std::make_unique<DeviceOutput>(options, [&runtime](std::string_view line) { runtime.log(line); });
  } catch (const Error& e) {
    runtime.log(std::string("sound: no audio output, playing silent (") + e.what() + ")");
    return std::make_unique<SilentOutput>();
  }
}

}  // namespace rt
