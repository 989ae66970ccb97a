// The game's side of the native plug-in's permission and album calls.
//
// AndroidHelper finds the plug-in's two singletons once and keeps them.
// PermissionAdapter calls the permission singleton's methods by name;
// RuntimePermissionScript is the one its owner (PluginManager) talks to: it
// names the scene object that takes the answers and asks for permissions.
// On the desktop the plug-in is our stand-in (desktop_plugin.h), so requests
// are answered there too.
// Needs: the native bridge. Limits: main thread only.
#pragma once
#include <cstdint>
#include <string>

#include "platform/native_bridge.h"

namespace bs {

class AndroidHelper {
 public:
  static constexpr const char* internalPkgName = "com.common.android.ext.InternalInterfaceManager";
  static constexpr const char* permissionMangerPkgName = "com.common.android.permission.PermissionHelper";

  static AndroidHelper& getInstance();
  /// The plug-in's internal singleton (album, identifiers), cached; null when absent.
  NativeObjectRef getInternalAndroidObject();
  /// The plug-in's permission singleton, cached; null when absent.
  NativeObjectRef getPermissionManagerAndroidObject();
  /// Forgets the cached singletons (tests reset the bridge).
  void ResetForTests();

 private:
  NativeObjectRef internalJavaObj;
  NativeObjectRef permissonManagerJavaObj;
};

class PermissionAdapter {
 public:
  static constexpr const char* methodSetVorbelName = "setVorbelName";
  static constexpr const char* methodRequestRuntimePermission = "requestRuntimePermissionsForKestrel";

  static PermissionAdapter& getInstance();
  /// Tells the plug-in which scene object takes its answers.
  void setVorbelName(const std::string& name);
  /// Asks for `permission` (the plug-in's flags) under `requestCode`.
  void requestRuntimePermissions(std::int32_t requestCode, std::int64_t permission);
};

class RuntimePermissionScript {
 public:
  /// The object that takes the answers.
  const std::string& receiverName() const { return receiver_; }
  void setVorbelName(const std::string& name);
  void requestRuntimePermissions(std::int32_t requestCode, std::int64_t permission);

 private:
  std::string receiver_;
};

}  // namespace bs
