// Pointer, touch, key and text input of one frame. The desktop backend feeds it
// from window events; tests and the play-script runner inject the same calls.
// Screen coordinates are pixels with the origin at the top-left, y down.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace bs {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // ---- reading (game code) ----
  /// The primary pointer went down during this frame.
  bool PointerDown() const { return downThisFrame_; }
  /// The primary pointer is held (also true on the frame it went down).
  bool PointerHeld() const { return held_; }
  /// The primary pointer was released during this frame.
  bool PointerUp() const { return upThisFrame_; }
  Vec2 PointerPosition() const { return position_; }
  /// Fingers touching the screen (0 for a mouse).
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const std::vector<Touch>& Touches() const { return touches_; }
  bool KeyDown(const std::string& key) const { return keysDown_.count(key) > 0; }
  bool KeyHeld(const std::string& key) const { return keysHeld_.count(key) > 0; }
  bool KeyUp(const std::string& key) const { return keysUp_.count(key) > 0; }
  /// Text typed during this frame (UTF-8).
  const std::string& TextTyped() const { return text_; }
  /// Set when the edit of a text field was ended by the typist (Return).
  bool TextSubmitted() const { return submitted_; }

  // ---- feeding (backend, tests, scripts) ----
  void InjectPointerDown(Vec2 pos);
  void InjectPointerMove(Vec2 pos);
  void InjectPointerUp(Vec2 pos);
  /// Touch fingers (beyond the primary pointer): a count of 2+ blocks drags.
  void InjectTouch(int fingerId, Vec2 pos, TouchPhase phase);
  /// Key names as the desktop reports them ("Escape", "Return", "A").
  void InjectKey(const std::string& key, bool down);
  void InjectText(const std::string& utf8);
  void InjectSubmit() { submitted_ = true; }

  /// Clears the per-frame flags; the World calls it at the end of a frame.
  void EndFrame();

 private:
  bool downThisFrame_ = false, upThisFrame_ = false, held_ = false;
  bool releasePending_ = false;  // released in the same frame it went down
  Vec2 position_;
  std::vector<Touch> touches_;
  std::set<std::string> keysDown_, keysHeld_, keysUp_;
  std::string text_;
  bool submitted_ = false;
};

}  // namespace bs
