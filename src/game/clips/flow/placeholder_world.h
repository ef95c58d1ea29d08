// Stands in for a world clip until the real worlds exist: shows the world's
// picture and name, starts the world's music, shows the back button, and
// answers the world calls with a development log line.
#pragma once

#include <string>

#include "game/clips/worlds/world_clip.h"

namespace rt {
class Library;
}

namespace game {

class PlaceholderWorld : public WorldClip {
 public:
  explicit PlaceholderWorld(std::string music);

  const std::string& music() const { return music_; }

  void stopWork() override;
  void pauseGame() override;
  void continueGame() override;

 private:
  void note(const char* call);

  std::string music_;
};

// Binds the stand-in under a world's symbol name, with the world's music.
void bindPlaceholderWorld(rt::Library& library, const std::string& name, const std::string& music);

}  // namespace game
