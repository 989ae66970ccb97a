// The bridge to the native plug-in: its singletons are found by class name
// (the object in a class's static field "instance") and their methods are
// called by name with typed arguments. A phone build registers classes that
// forward to the real plug-in; the desktop build registers its own stand-ins
// (desktop_plugin.h) on first use of the bridge.
// Needs: nothing. Limits: main thread only; a method's argument kinds are
// checked exactly (an int is not a long), as a phone's method lookup would.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace bs {

/// One argument or result of a native call.
using NativeValue = std::variant<std::monostate, std::string, std::int32_t, std::int64_t, bool>;
enum class NativeKind { None, Text, Int, Long, Bool };
/// The kind a value holds.
NativeKind KindOf(const NativeValue& v);

/// An object of the plug-in, with methods callable by name.
class NativeObject {
 public:
  using Method = std::function<NativeValue(const std::vector<NativeValue>&)>;

  explicit NativeObject(std::string className) : className_(std::move(className)) {}
  virtual ~NativeObject() = default;
  const std::string& className() const { return className_; }

  /// Calls `method`; an unknown method or arguments of the wrong kinds are
  /// logged and yield an empty value, as a failed lookup on a phone would.
  NativeValue Call(std::string_view method, const std::vector<NativeValue>& args = {});
  /// Call that wants a text back ("" for anything else).
  std::string CallText(std::string_view method, const std::vector<NativeValue>& args = {});
  bool HasMethod(std::string_view method) const { return methods_.count(std::string(method)) > 0; }

  /// Adds or replaces a method taking exactly `params`.
  void Define(std::string name, std::vector<NativeKind> params, Method body);

 private:
  struct Entry {
    std::vector<NativeKind> params;
    Method body;
  };
  std::string className_;
  std::map<std::string, Entry, std::less<>> methods_;
};
using NativeObjectRef = std::shared_ptr<NativeObject>;

class NativeBridge {
 public:
  /// The process's bridge; the desktop stand-ins are registered on first use.
  static NativeBridge& Get();

  /// Registers (or replaces) a class with its static "instance" object.
  void RegisterClass(const std::string& className, NativeObjectRef instance);
  /// The object in a class's static field (only "instance" exists); null and
  /// a log line when the class or field is unknown.
  NativeObjectRef GetStaticObject(std::string_view className, std::string_view field = "instance") const;
  /// Drops every class and registers the desktop stand-ins again (tests).
  void ResetForTests();

 private:
  NativeBridge();
  std::map<std::string, NativeObjectRef, std::less<>> classes_;
};

}  // namespace bs
