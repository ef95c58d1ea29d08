// A run of the game with a small sound library and a recorder of the sound
// trace. Callbacks of the tests write into the same record, so their order
// against the sound lines shows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/sound/sounds.h"
#include "shell/shell_fixture.h"

class ShellSoundTest : public ::testing::Test {
 protected:
  ShellSoundTest() {
    run.rt.setTraceSink([this](const std::string& line) {
      // "TIME KIND TEXT": keep the sound lines as "TEXT @TIME" and the log as is.
      const auto kindAt = line.find(' ');
      const auto textAt = line.find(' ', kindAt + 1);
      const std::string kind = line.substr(kindAt + 1, textAt - kindAt - 1);
      if (kind == "sound") record.push_back(line.substr(textAt + 1) + " @" + line.substr(0, kindAt));
      if (kind == "log") logLines.push_back(line.substr(textAt + 1));
    });
    for (const auto& [id, ms] : std::vector<std::pair<std::string, int>>{{"bgm1", 10000},
                                                                         {"bgm2", 8000},
                                                                         {"click", 100},
                                                                         {"done1", 200},
                                                                         {"qm9", 300},
                                                                         {"red", 400},
                                                                         {"circle", 600},
                                                                         {"A", 500},
                                                                         {"B", 300},
                                                                         {"G", 2000},
                                                                         {"SD_TINDLEBAY_EN", 1000}})
      run.rt.library().addSound(rt::SoundInfo{id, ms, ""});
  }

  void note(const std::string& what) { record.push_back(what + " @" + std::to_string(run.rt.now())); }
  std::function<void()> noting(const std::string& what) {
    return [this, what] { note(what); };
  }

  // "TAG ID" of every playing channel, oldest first.
  std::vector<std::string> playing() {
    std::vector<std::string> out;
    for (const auto& c : run.rt.get<rt::Sounds>().channels()) out.push_back(c->tag() + " " + c->soundId());
    return out;
  }
  std::optional<double> volumeOf(const std::string& tag, const std::string& id) {
    for (const auto& c : run.rt.get<rt::Sounds>().channels())
      if (c->tag() == tag && c->soundId() == id) return c->volume();
    return std::nullopt;
  }
  bool recorded(const std::string& entry) const {
    return std::find(record.begin(), record.end(), entry) != record.end();
  }
  long countOf(const std::string& prefix) const {
    return std::count_if(record.begin(), record.end(), [&](const std::string& l) { return l.starts_with(prefix); });
  }
  std::vector<std::string> recordSince(std::size_t mark) const {
    return {record.begin() + static_cast<std::ptrdiff_t>(mark), record.end()};
  }

  // Declared before the run, which still traces while it shuts down.
  std::vector<std::string> record;
  std::vector<std::string> logLines;
  ShellRun run;
};
