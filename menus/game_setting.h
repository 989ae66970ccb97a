// GameSetting: base component of the settings page. Its opener listens to
// onLanguageChanged to refresh its own texts (the start screen's logo and
// rate-us label) while the page is still open.
#pragma once
#include "engine/core/events.h"
#include "engine/core/object.h"

namespace bs {

class GameSetting : public Component {
  BS_COMPONENT(GameSetting)
 public:
  /// Raised after the player picked another language on the page.
  Event<> onLanguageChanged;
};

}  // namespace bs
