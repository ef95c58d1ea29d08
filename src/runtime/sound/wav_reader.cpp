/*
 * Loads a whole WAV file through SDL and converts it in one go to 16-bit samples in native byte
 * order at the requested rate and channel count. SDL_LoadWAV yields the raw bytes, an audio stream
 * converts them, and the result is copied into the returned Pcm. Both SDL resources sit in owning
 * pointers, so a throw at a later step frees them.
 */
#include "runtime/sound/wav_reader.h"

#include <SDL.h>

#include <memory>

#include "runtime/core/error.h"

namespace rt {

namespace {

struct WavDeleter {
  void operator()(Uint8* buf) const { SDL_FreeWAV(buf); }
};
struct StreamDeleter {
  void operator()(SDL_AudioStream* s) const { SDL_FreeAudioStream(s); }
};

}  // namespace

Pcm readWav(const std::filesystem::path& file, PcmFormat format) {
  const auto fail = [&](const std::string& why) {
    return Error("cannot read sound file " + file.string() + ": " + why);
  };
  if (format.rate <= 0 || format.channels <= 0 || format.channels > 8) throw fail("bad target format");

  SDL_AudioSpec spec{};
  Uint8* raw = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.c_str(), &spec, &raw, &length)) throw fail(SDL_GetError());
  const std::unique_ptr<Uint8, WavDeleter> data(raw);

  const std::unique_ptr<SDL_AudioStream, StreamDeleter> stream(SDL_NewAudioStream(
      spec.format, spec.channels, spec.freq, AUDIO_S16SYS, static_cast<Uint8>(format.channels), format.rate));
  if (!stream) throw fail(SDL_GetError());
  // The flush makes the stream hand out the samples it holds back for resampling; without it the
  // end of the sound could be missing.
  if (SDL_AudioStreamPut(stream.get(), data.get(), static_cast<int>(length)) != 0 ||
      SDL_AudioStreamFlush(stream.get()) != 0)
    throw fail(SDL_GetError());

  Pcm pcm;
  pcm.channels = format.channels;
  const int available = SDL_AudioStreamAvailable(stream.get());
  const int frameBytes = format.channels * static_cast<int>(sizeof(std::int16_t));
  // The division drops a partial frame: with 2 channels a frame is 4 bytes, so 4098 bytes give
  // 1024 frames, or 2048 samples.
  pcm.samples.resize(static_cast<std::size_t>(available / frameBytes) * static_cast<std::size_t>(format.channels));
  const int bytes = static_cast<int>(pcm.samples.size() * sizeof(std::int16_t));
  const int got = SDL_AudioStreamGet(stream.get(), pcm.samples.data(), bytes);
  if (got < 0) throw fail(SDL_GetError());
  // The stream may deliver less than was asked for, so the tail that was not filled is cut off.
  pcm.samples.resize(static_cast<std::size_t>(got / frameBytes) * static_cast<std::size_t>(format.channels));
  return pcm;
}

}  // namespace rt
