/*
 * Keeps a table of named objects whose methods are looked up by name and run with variant
 * arguments. A caller gets an object from the bridge, then uses Call, which compares the argument
 * kinds with those given to Define before running the body. Failed lookups are logged and give an
 * empty value or null instead of throwing.
 */
#include "platform/native_bridge.h"

#include "engine/core/log.h"
#include "platform/desktop_plugin.h"

namespace bs {
namespace {

const char* KindName(NativeKind k) {
  switch (k) {
    case NativeKind::None: return "nothing";
    case NativeKind::Text: return "text";
    case NativeKind::Int: return "int";
    case NativeKind::Long: return "long";
    case NativeKind::Bool: return "bool";
  }
  return "?";
}

}  // namespace

NativeKind KindOf(const NativeValue& v) {
  // The indices follow the order of types in NativeValue, so both must change together.
  switch (v.index()) {
    case 1: return NativeKind::Text;
    case 2: return NativeKind::Int;
    case 3: return NativeKind::Long;
    case 4: return NativeKind::Bool;
    default: return NativeKind::None;
  }
}

void NativeObject::Define(std::string name, std::vector<NativeKind> params, Method body) {
  methods_[std::move(name)] = Entry{std::move(params), std::move(body)};
}

NativeValue NativeObject::Call(std::string_view method, const std::vector<NativeValue>& args) {
  auto it = methods_.find(method);
  if (it == methods_.end()) {
    LogError("native: " + className_ + " has no method " + std::string(method));
    return {};
  }
  const auto& want = it->second.params;
  bool fits = want.size() == args.size();
  // The size test comes first, so want[i] exists for every args[i]. An int32 5 passed where Long
  // is wanted stops the loop, since nothing is converted.
  for (std::size_t i = 0; fits && i < args.size(); ++i) fits = KindOf(args[i]) == want[i];
  if (!fits) {
    std::string got;
    for (const auto& a : args) got += std::string(got.empty() ? "" : ", ") + KindName(KindOf(a));
    LogError("native: " + className_ + "." + std::string(method) + " does not take (" + got + ")");
    return {};
  }
  // Copy the body: a method may redefine methods of its own object.
  Method body = it->second.body;
  return body(args);
}

std::string NativeObject::CallText(std::string_view method, const std::vector<NativeValue>& args) {
  NativeValue v = Call(method, args);
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  return {};
}

// The plug-in gets this object by reference because Get() must not be called again while its
// static is still being constructed.
NativeBridge::NativeBridge() { InstallDesktopPlugin(*this); }

NativeBridge& NativeBridge::Get() {
  static NativeBridge bridge;
  return bridge;
}

void NativeBridge::RegisterClass(const std::string& className, NativeObjectRef instance) {
  classes_[className] = std::move(instance);
}

NativeObjectRef NativeBridge::GetStaticObject(std::string_view className, std::string_view field) const {
  auto it = classes_.find(className);
  if (it == classes_.end()) {
    LogError("native: no class " + std::string(className));
    return nullptr;
  }
  if (field != "instance") {
    LogError("native: " + std::string(className) + " has no static field " + std::string(field));
    return nullptr;
  }
  return it->second;
}

// Objects still held by callers live on through their shared pointers, but the bridge no longer
// hands them out.
void NativeBridge::ResetForTests() {
  classes_.clear();
  InstallDesktopPlugin(*this);
}

}  // namespace bs
