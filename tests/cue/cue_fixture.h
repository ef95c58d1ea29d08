// A run of the game with the real asset library, the cue classes bound, and
// the sound trace and the development log recorded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game_classes.h"
#include "runtime/assets/library_loader.h"
#include "runtime/core/movie_clip.h"
#include "shell/shell_fixture.h"

class CueTest : public ::testing::Test {
 protected:
  CueTest() {
    run.rt.setTraceSink([this](const std::string& line) {
      // "TIME KIND TEXT"; plays (up to their loop count) and stops are the
      // cues' doing, a sound's end is not.
      const auto kindAt = line.find(' ');
      const auto textAt = line.find(' ', kindAt + 1);
      const std::string kind = line.substr(kindAt + 1, textAt - kindAt - 1);
      std::string text = line.substr(textAt + 1);
      if (kind == "sound" && !text.starts_with("end ")) sounds.push_back(text.substr(0, text.find(" start=")));
      if (kind == "log") logLines.push_back(text);
    });
    game::bindGameClasses(run.rt.library());
    rt::loadLibraryFolder(run.rt.library(), SHAPEWALK_SOURCE_DIR "/assets/library");
  }

  // Made by the library and put on the stage, its first-frame script run.
  template <class T = rt::MovieClip>
  std::shared_ptr<T> show(const std::string& name) {
    auto c = run.rt.library().createAs<T>(name);
    run.rt.stage().addChild(c);
    run.rt.flushScripts();
    return c;
  }

  // Notes "TYPE@FRAME" in `heard` each time the clip reports the event.
  void hear(rt::MovieClip& c, const std::string& type) {
    c.addEventListener(type, rt::ListenerKey::of(this, 0), [this, &c, type](rt::Event&) {
      heard.push_back(type + "@" + std::to_string(c.currentFrame()));
    });
  }

  // Plays frames until the clip shows `frame`; fails after `limit` frames.
  void playUntil(const rt::MovieClip& c, int frame, int limit = 2000) {
    for (int i = 0; i < limit && c.currentFrame() != frame; ++i) run.rt.runFrames(1);
    ASSERT_EQ(c.currentFrame(), frame) << c.className();
  }

  // Declared before the run, which still traces while it shuts down.
  std::vector<std::string> sounds;
  std::vector<std::string> logLines;
  std::vector<std::string> heard;
  ShellRun run;
};
