/*
 * Forwards the game's permission requests to a native object fetched through the bridge. A call on
 * RuntimePermissionScript goes to the shared PermissionAdapter, which asks the shared
 * AndroidHelper for the object and invokes a method on it by name. When the bridge yields no
 * object, the call quietly does nothing.
 */
#include "platform/android_helper.h"

#include "core/singleton.h"
#include "engine/core/log.h"

namespace bs {

AndroidHelper& AndroidHelper::getInstance() { return Singleton<AndroidHelper>::Instance(); }

NativeObjectRef AndroidHelper::getInternalAndroidObject() {
  // Only a found object is kept: after a null result the next call asks the bridge again.
  if (!internalJavaObj) internalJavaObj = NativeBridge::Get().GetStaticObject(internalPkgName);
  return internalJavaObj;
}

NativeObjectRef AndroidHelper::getPermissionManagerAndroidObject() {
  if (!permissonManagerJavaObj) permissonManagerJavaObj = NativeBridge::Get().GetStaticObject(permissionMangerPkgName);
  return permissonManagerJavaObj;
}

void AndroidHelper::ResetForTests() {
  internalJavaObj.reset();
  permissonManagerJavaObj.reset();
}

PermissionAdapter& PermissionAdapter::getInstance() { return Singleton<PermissionAdapter>::Instance(); }

void PermissionAdapter::setVorbelName(const std::string& name) {
  if (NativeObjectRef obj = AndroidHelper::getInstance().getPermissionManagerAndroidObject())
    obj->Call(methodSetVorbelName, {name});
}

void PermissionAdapter::requestRuntimePermissions(std::int32_t requestCode, std::int64_t permission) {
  if (NativeObjectRef obj = AndroidHelper::getInstance().getPermissionManagerAndroidObject())
    obj->Call(methodRequestRuntimePermission, {requestCode, permission});
}

void RuntimePermissionScript::setVorbelName(const std::string& name) {
  receiver_ = name;
  PermissionAdapter::getInstance().setVorbelName(name);
}

void RuntimePermissionScript::requestRuntimePermissions(std::int32_t requestCode, std::int64_t permission) {
  // The warning does not stop the request, which is passed on either way.
  if (receiver_.empty()) LogWarning("permission: asked before naming the object that takes the answer");
  PermissionAdapter::getInstance().requestRuntimePermissions(requestCode, permission);
}

}  // namespace bs
