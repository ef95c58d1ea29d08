// A container with a timeline: frames from 1, labels, a playhead and frame
// scripts. The rules that the game relies on:
// - A jump (goto) or a step (nextFrame, prevFrame) runs the target frame's
//   script before it returns; the children that frame places exist by then,
//   and the first-frame scripts of children it builds run first.
// - A jump to the frame already shown runs nothing and keeps the children.
// - Frames that are skipped run nothing; every entry into a frame runs its
//   script again.
// - Playing past the last frame continues at frame 1 (a one-frame clip does
//   not wrap onto itself); nextFrame on the last frame does nothing.
// - Children placed over a span of frames keep their identity through it and
//   are built anew when the span is entered again. A child that code removed
//   or moved elsewhere is never rebuilt within its span nor touched again by
//   the timeline.
// - A clip made by the library runs its frame-1 script once, after the call
//   that made it has finished (children before parents), even if it was
//   stopped in between; a jump away from frame 1 before then replaces it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/container.h"
#include "runtime/core/symbol.h"

namespace rt {

class Library;

class MovieClip : public DisplayObjectContainer {
 public:
  MovieClip() = default;

  int currentFrame() const { return current_; }
  int totalFrames() const;
  // Label of the nearest labelled frame at or before the current one, or "".
  std::string currentLabel() const;
  // Throws rt::Error naming the clip for an unknown label.
  int frameOf(const std::string& label) const;
  bool hasLabel(const std::string& label) const;
  bool isPlaying() const { return playing_; }

  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  void gotoAndStop(int frame);
  void gotoAndStop(const std::string& label) { gotoAndStop(frameOf(label)); }
  void gotoAndPlay(int frame);
  void gotoAndPlay(const std::string& label) { gotoAndPlay(frameOf(label)); }
  void nextFrame();
  void prevFrame();

  // One script per frame; a later one for the same frame replaces it.
  void addFrameScript(int frame, std::function<void()> script);

  const ClipSymbol* symbol() const { return symbol_.get(); }
  std::string className() const override;

  // Called by the library once: takes the timeline and builds frame 1.
  void bindSymbol(std::shared_ptr<const ClipSymbol> symbol);
  // Called after the library has built the frame-1 children and before any
  // script runs; clip classes set themselves up here.
  virtual void constructed() {}

  // Frame loop: the playing step. Returns false when the clip did not move.
  bool advance();
  // The frame count of the runtime when the library made the clip; a clip
  // made during a frame shows its frame 1 before it moves.
  std::int64_t bornInFrame() const { return bornInFrame_; }
  // Runs the queued script of an entry if the clip is still in that entry.
  void runQueuedScript(int frame, unsigned entry);
  unsigned entry() const { return entry_; }

  // Where timeline children come from when not the runtime's library.
  void setSourceLibrary(std::shared_ptr<Library> library) { library_ = std::move(library); }

 private:
  struct PlacedChild {
    std::weak_ptr<DisplayObject> object;
    bool inSpan = false;
    TransformSpec applied;  // what the timeline last set
  };

  int clampFrame(int frame) const;
  // Enter a frame: children first, then the script (now, or queued).
  void enter(int frame, bool runScriptNow);
  void updateChildren(int frame);
  DisplayObjectPtr build(const Placement& p);
  void insertAtDepth(std::size_t placementIndex, DisplayObjectPtr child);
  void runScript(int frame);

  std::shared_ptr<const ClipSymbol> symbol_;
  std::shared_ptr<Library> library_;
  std::vector<PlacedChild> placed_;
  std::map<int, std::function<void()>> scripts_;
  int current_ = 1;
  unsigned entry_ = 0;
  std::int64_t bornInFrame_ = -1;
  bool playing_ = true;
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

}  // namespace rt
