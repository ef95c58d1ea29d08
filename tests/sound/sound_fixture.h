// A runtime with a trace recorder and a few sounds, for the sound tests.
#pragma once

#include "support/temp_dir.h"


#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/core/runtime.h"
#include "runtime/sound/sounds.h"

namespace soundtest {

class SoundTest : public ::testing::Test {
 protected:
  SoundTest() {
    rt.setTraceSink([this](const std::string& line) { lines.push_back(line); });
    rt.library().addSound({"voice", 500, ""});
    rt.library().addSound({"click", 100, ""});
  }

  // Trace lines of the kinds that the sound service writes, without the log.
  std::vector<std::string> soundLines() const {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.find(" sound ") != std::string::npos || l.find(" volume ") != std::string::npos) out.push_back(l);
    return out;
  }
  bool logged(const std::string& part) const {
    for (const auto& l : lines)
      if (l.find(" log ") != std::string::npos && l.find(part) != std::string::npos) return true;
    return false;
  }

  rt::Runtime rt;
  rt::Sounds& sounds = rt.get<rt::Sounds>();
  std::vector<std::string> lines;
};

// A 16-bit PCM WAV file.
inline void writeWav(const std::filesystem::path& path, int rate, int channels,
                     const std::vector<std::int16_t>& samples) {
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  f.write("RIFF", 4);
  u32(36 + dataBytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(static_cast<std::uint16_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate * channels * 2));
  u16(static_cast<std::uint16_t>(channels * 2));
  u16(16);
  f.write("data", 4);
  u32(dataBytes);
  f.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(dataBytes));
}

// A fresh folder under the build tree, removed afterwards.
using TempDir = testsupport::TempDir;

}  // namespace soundtest
