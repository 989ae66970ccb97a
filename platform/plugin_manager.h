// PluginManager: the scene object "[PluginManager]" that takes the native
// plug-in's answers (named messages) and runs the storage-permission flow of
// photo saving.
//
// The first request of an installation first shows a tip page explaining why
// the game wants the pictures folder; game time stands still while it shows,
// and the system is asked only once the player goes on. Every later request
// asks at once. The tip page lives with the pop-up pages (menus), which
// install how it is opened (SetTipPageOpener).
// Needs: the game's world, the preferences store, the native bridge.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "platform/android_helper.h"

namespace bs {

class PluginManager final : public Component {
  BS_COMPONENT(PluginManager)
 public:
  static constexpr const char* kObjectName = "[PluginManager]";
  static constexpr const char* kStorageTipKey = "StorageTip";
  /// Request code and the plug-in's flag for storage access.
  static constexpr std::int32_t kStorageRequestCode = 100;
  static constexpr std::int64_t kStoragePermission = 8388608;

  /// The instance; made on first read (object "[PluginManager]", kept across
  /// scenes). Null only without a game world.
  static PluginManager* Instance();

  /// Opens the tip page under `canvas`; `onAsk` is called when the player
  /// goes on. Returns false when no page could be opened.
  using TipPageOpener = std::function<bool(Transform* canvas, std::function<void()> onAsk)>;
  static void SetTipPageOpener(TipPageOpener opener);

  /// The continuation of the last request: granted or not. Callers replace it.
  std::function<void(bool)> OnPermissionAction;

  /// The permission script, made on first use and told this object's name.
  RuntimePermissionScript& permissiom();

  /// Asks for the storage permission (see above); the answer comes later.
  void RequestPermission();

  /// Answers of the plug-in (the request code comes as text and is not used).
  void onPermissionGranted(const std::string& requestCode);
  void onPermissionDenied(const std::string& requestCode);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void AskSystem();
  void Answer(bool granted);
  std::unique_ptr<RuntimePermissionScript> m_permissiom;
};

/// Registers PluginManager and its message handlers. Safe to call again.
void RegisterPluginManagerComponents();

}  // namespace bs
