// The tip page shown once, before the game first asks for the storage
// permission: why the game wants the pictures folder, links to the service
// terms and the privacy policy, and a button to go on.
// In the children's edition the links go through the parental gate, as every
// other grown-up link does.
// Template contract: buttons bound to the handlers below; labels name their keys.
#pragma once
#include <functional>
#include <string>

#include "engine/core/events.h"
#include "engine/core/object.h"

namespace bs {

class ParentalGate;

class UI_TipPage final : public Component {
  BS_COMPONENT(UI_TipPage)
 public:
  /// Set by the permission request; called when the player goes on.
  std::function<void()> onAskPermission;

  /// Rewrites the page's labels in the current language.
  void RefreshText();
  void ServiceBtnClick();
  void PrivacyBtnClick();
  /// Button sound; asks for the permission and the page goes.
  void NextBtnClick();

 protected:
  void Start() override { RefreshText(); }
  void OnDestroy() override;

 private:
  void OpenLink(const std::string& url);
  void ReleaseGate();
  Ref<ParentalGate> gate_;
  Event<>::Id agreeId_ = 0, notAgreeId_ = 0;
};

/// Opens the tip page for the storage permission (installed into PluginManager).
void InstallTipPage();

}  // namespace bs
