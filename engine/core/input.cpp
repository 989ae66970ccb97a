/*
 * Accumulates injected events until EndFrame closes the frame. The pointer and key injectors set
 * one-frame edge flags only when the held state changes, so a repeated down counts once. EndFrame
 * drops those edges and keeps what is still held, so game code has to read input before it runs.
 */
#include "engine/core/input.h"

namespace bs {

void Input::InjectPointerDown(Vec2 pos) {
  position_ = pos;
  if (!held_) downThisFrame_ = true;
  held_ = true;
  // A new press in the same frame cancels the postponed release; otherwise EndFrame would let go
  // of a pointer that is down again.
  releasePending_ = false;
}

void Input::InjectPointerMove(Vec2 pos) { position_ = pos; }

void Input::InjectPointerUp(Vec2 pos) {
  position_ = pos;
  if (!held_) return;
  upThisFrame_ = true;
  // A press and release in one frame still shows as held for that frame so
  // that code reading "held" sees the press at all.
  if (downThisFrame_)
    releasePending_ = true;
  else
    held_ = false;
}

void Input::InjectTouch(int fingerId, Vec2 pos, TouchPhase phase) {
  for (auto& t : touches_) {
    if (t.fingerId == fingerId) {
      t.position = pos;
      t.phase = phase;
      return;
    }
  }
  touches_.push_back({fingerId, pos, phase});
}

void Input::InjectKey(const std::string& key, bool down) {
  if (down) {
    if (!keysHeld_.count(key)) keysDown_.insert(key);
    keysHeld_.insert(key);
  } else {
    if (keysHeld_.erase(key)) keysUp_.insert(key);
  }
}

void Input::InjectText(const std::string& utf8) { text_ += utf8; }

void Input::EndFrame() {
  downThisFrame_ = false;
  upThisFrame_ = false;
  if (releasePending_) {
    held_ = false;
    releasePending_ = false;
  }
  keysDown_.clear();
  keysUp_.clear();
  text_.clear();
  submitted_ = false;
  // Finished touches stay listed until here so that readers can see their final phase.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (auto& t : touches_)
    if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) t.phase = TouchPhase::Stationary;
}

}  // namespace bs
