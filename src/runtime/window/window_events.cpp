// Input and window events: one pointer at a time, activation changes once
// each.
#include "runtime/window/window_impl.h"

namespace rt {

// Closing only sets a flag, which turn() reads to stop the loop. Mouse events that SDL made from a
// touch are skipped, because the finger events already carry that touch and it would count twice.
void Window::Impl::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      closed = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.windowID == SDL_GetWindowID(window.get())) handleWindowEvent(e.window);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        pressMouse(windowToStage(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        releaseMouse(windowToStage(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      // Moves pass with no button down too, so that hovering works, but not while a finger holds
      // the pointer.
      if (e.motion.which != SDL_TOUCH_MOUSEID && pointer != Pointer::Finger)
        runtime.move(windowToStage(e.motion.x, e.motion.y));
      break;
    case SDL_FINGERDOWN:
      pressFinger(e.tfinger);
      break;
    case SDL_FINGERMOTION:
      moveFinger(e.tfinger);
      break;
    case SDL_FINGERUP:
      releaseFinger(e.tfinger);
      break;
    default:
      break;
  }
}

void Window::Impl::handleWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
      closed = true;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // The stage takes its new size first, so that drawNow fills the whole window without waiting
      // for the next frame.
      syncStageSize();
      drawNow();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      // The surface still holds the picture, so it is sent again without drawing.
      present();
      break;
    // During a press nothing is sent, as a jump to (-1, -1) would disturb a drag that goes on
    // outside the window.
    case SDL_WINDOWEVENT_LEAVE:
      // A mouse that left the window is over nothing any more: roll-outs.
      if (pointer == Pointer::None) runtime.move({-1, -1});
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused = true;
      updateActivation();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused = false;
      updateActivation();
      break;
    // Not hidden and shown: X sends both while a window is being mapped.
    case SDL_WINDOWEVENT_MINIMIZED:
      minimized = true;
      updateActivation();
      break;
    case SDL_WINDOWEVENT_RESTORED:
    // A minimised window can come back straight to maximised, so both events clear the flag.
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimized = false;
      updateActivation();
      break;
    default:
      break;
  }
}

void Window::Impl::pressMouse(Point p) {
  // A press while a finger is down is dropped, and releaseMouse then ignores its release as well.
  if (pointer != Pointer::None) return;
  pointer = Pointer::Mouse;
  // The release then reaches us even outside the window.
  SDL_CaptureMouse(SDL_TRUE);
  runtime.press(p);
}

void Window::Impl::releaseMouse(Point p) {
  if (pointer != Pointer::Mouse) return;
  // Cleared before the runtime is told, so anything that runs from the release finds the pointer
  // free.
  pointer = Pointer::None;
  SDL_CaptureMouse(SDL_FALSE);
  runtime.release(p);
}

void Window::Impl::pressFinger(const SDL_TouchFingerEvent& f) {
  if (pointer != Pointer::None) return;
  pointer = Pointer::Finger;
  // Both ids are needed to know the finger again. A second finger's press is dropped, and its
  // moves and release fail the comparison.
  touchId = f.touchId;
  fingerId = f.fingerId;
  runtime.press(fingerToStage(f.x, f.y));
}

void Window::Impl::moveFinger(const SDL_TouchFingerEvent& f) {
  if (pointer == Pointer::Finger && f.touchId == touchId && f.fingerId == fingerId)
    runtime.move(fingerToStage(f.x, f.y));
}

void Window::Impl::releaseFinger(const SDL_TouchFingerEvent& f) {
  if (pointer != Pointer::Finger || f.touchId != touchId || f.fingerId != fingerId) return;
  pointer = Pointer::None;
  runtime.release(fingerToStage(f.x, f.y));
}

void Window::Impl::cancelPress() {
  if (pointer == Pointer::None) return;
  if (pointer == Pointer::Mouse) SDL_CaptureMouse(SDL_FALSE);
  // The button or finger may still be down; its later release finds no pointer and does nothing.
  pointer = Pointer::None;
  runtime.cancelTouch();
}

void Window::Impl::updateActivation() {
  const bool nowActive = focused && !minimized;
  // Minimising can bring both a focus loss and a minimise event: the first makes the window
  // inactive, the second changes nothing and stops here.
  if (nowActive == active) return;
  active = nowActive;
  if (active) {
    runtime.activate();
    return;
  }
  // A press cannot end while the window is away.
  cancelPress();
  // Comes after cancelPress, so the runtime has no press open when it is deactivated.
  runtime.deactivate();
}

}  // namespace rt
