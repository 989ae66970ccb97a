// The desktop's stand-in for the native plug-in: the two plug-in singletons
// answering with desktop values.
//   "com.common.android.ext.InternalInterfaceManager"
//       Get...Id methods  the advert identifiers from the settings
//       refreshDCIM       copies a picture the game saved into the desktop
//                         album ($XDG_PICTURES_DIR/Band Stars, else
//                         ~/Pictures/Band Stars)
//       getSdCardPath     the desktop album folder
//   "com.common.android.permission.PermissionHelper"
//       setVorbelName     names the scene object that takes the answers
//       requestRuntimePermissionsForKestrel(int code, long flags)
//                         answers "onPermissionGranted"/"onPermissionDenied"
//                         with the code as text, on a later frame, as a
//                         message to the named object (a setting denies)
// Needs: the game's world (core/game_world.h) for answers; engine paths.
#pragma once
#include <optional>
#include <string>

namespace bs {

class NativeBridge;

inline constexpr const char* kInternalInterfaceClass = "com.common.android.ext.InternalInterfaceManager";
inline constexpr const char* kPermissionHelperClass = "com.common.android.permission.PermissionHelper";

/// Registers the desktop classes with the bridge (the bridge does it itself).
void InstallDesktopPlugin(NativeBridge& bridge);

/// The desktop album folder: the pictures folder + the album folder setting.
std::string DesktopAlbumDir();
/// Copies a picture into the desktop album. Only a PNG file under the game's
/// persistent data folder is taken (symbolic links resolved first); its name
/// is cleaned for the album. Returns the album copy's path, or nothing (with
/// a log line) when the source is refused or the copy fails.
std::optional<std::string> CopyIntoDesktopAlbum(const std::string& sourcePath);

}  // namespace bs
