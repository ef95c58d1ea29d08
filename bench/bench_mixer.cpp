// One audio buffer (1024 stereo frames) mixed from many looping voices.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "runtime/sound/mixer.h"

namespace {

void BM_MixBuffer(benchmark::State& state) {
  const auto voices = static_cast<int>(state.range(0));
  auto pcm = std::make_shared<rt::Pcm>();
  pcm->channels = 2;
  pcm->samples.resize(44100 * 2);
  // The ramp stays within 0 to 19999, so the cast to 16 bits loses nothing.
  for (std::size_t i = 0; i < pcm->samples.size(); ++i) pcm->samples[i] = static_cast<std::int16_t>((i * 37) % 20000);
  rt::MixState mix;
  // The voices share one PCM buffer and differ in serial and in their last two values, which grow
  // with v.
  for (int v = 0; v < voices; ++v)
    mix.voices.push_back({static_cast<rt::ChannelSerial>(v + 1), pcm, 100, 1000, v * 500, 0.1 + 0.1 * v});
  rt::Mixer mixer(2);
  std::vector<std::int16_t> out(1024 * 2);
  for (auto _ : state) {
    mixer.mix(mix, out);
    benchmark::DoNotOptimize(out.data());
  }
  // Counts stereo frames, not single samples: 1024 for each buffer of 2048 values.
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixBuffer)->Arg(1)->Arg(8)->Arg(32);

}  // namespace
