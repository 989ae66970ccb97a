// A small game scene of the test fixture, written as every job's folder is:
// its controller on the scene's UI root and a button handler bound by name.
#pragma once
#include "core/game_container.h"

namespace bs {

class ProbeScene final : public UIContainer {
  BS_COMPONENT(ProbeScene)
 public:
  /// Bound to the scene's button in its template.
  void ProbeBtnClick();
  int clicks = 0;
  bool started = false;

 protected:
  void Start() override { started = true; }
};

void RegisterProbeComponents();

}  // namespace bs
