// Notifications and handlers bound by name.
//
// Event<A...> is a multicast callback list. Listeners add themselves and
// remove themselves with the returned id (or pass an owner token so that a
// destroyed listener is skipped and dropped).
//
// Handlers by name: a component type registers its public handler methods
// (`BS_HANDLER(UI_Start, PlayBtnClick)` inside a registration function), so
// that templates can bind an event to "method M of component C at path P",
// and SendMessage can call "M" on every component of an object. BS_HANDLER
// also records the argument kinds, so a binding whose arguments cannot reach
// the method is found when the template loads rather than when it fires.
#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace bs {

class Component;
class GameObject;

/// Open while an event, a handler call or a runner command runs on this
/// thread. Work that would free what such a call may still touch (a scene
/// change, destruction) is queued with AfterDispatch and runs when the
/// outermost scope closes.
class DispatchScope {
 public:
  DispatchScope();
  ~DispatchScope();
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;
  /// True while any scope is open on this thread.
  static bool Active();
  /// Runs `fn` once the outermost scope has closed (at once when none is
  /// open). It runs inside a scope of its own, so what it queues waits for it.
  static void AfterDispatch(std::function<void()> fn);

 private:
  int uncaught_;
};

template <class... A>
class Event {
 public:
  using Id = std::uint64_t;
  using Fn = std::function<void(A...)>;

  /// Adds a listener; returns an id for Remove.
  Id Add(Fn fn) { return AddImpl(std::move(fn), {}, false); }
  /// Adds a listener that is skipped and dropped once `owner` is gone.
  Id Add(Fn fn, std::weak_ptr<bool> owner) { return AddImpl(std::move(fn), std::move(owner), true); }
  void Remove(Id id) {
    for (auto& l : listeners_)
      if (l.id == id) l.removed = true;
  }
  void Clear() { for (auto& l : listeners_) l.removed = true; }
  bool Empty() const {
    for (auto& l : listeners_)
      if (!l.removed) return false;
    return true;
  }
  std::size_t Count() const {
    std::size_t n = 0;
    for (auto& l : listeners_) n += l.removed ? 0 : 1;
    return n;
  }
  /// Calls every listener present when the call starts, in order of adding.
  void operator()(A... args) {
    DispatchScope scope;
    ++depth_;
    const std::size_t n = listeners_.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (listeners_[i].removed) continue;
      if (listeners_[i].owned) {
        auto t = listeners_[i].owner.lock();
        if (!t || !*t) { listeners_[i].removed = true; continue; }
      }
      auto fn = listeners_[i].fn;  // a listener may add others (vector grows)
      fn(args...);
    }
    if (--depth_ == 0) Compact();
  }

 private:
  struct L {
    Id id;
    Fn fn;
    std::weak_ptr<bool> owner;
    bool owned;
    bool removed = false;
  };
  Id AddImpl(Fn fn, std::weak_ptr<bool> owner, bool owned) {
    listeners_.push_back({++next_, std::move(fn), std::move(owner), owned});
    return next_;
  }
  void Compact() {
    std::erase_if(listeners_, [](const L& l) { return l.removed; });
  }
  std::vector<L> listeners_;
  Id next_ = 0;
  int depth_ = 0;
};

/// The kind of one argument of a handler or an event, with a readable name
/// ("int", "float", "text", "SpriteTouch*").
struct ArgKind {
  const std::type_info* type = &typeid(void);
  std::string name;
};

namespace detail {
template <class A>
std::string ArgName() {
  using P = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<P, bool>) return "bool";
  else if constexpr (std::is_integral_v<P>) return "int";
  else if constexpr (std::is_floating_point_v<P>) return "float";
  else if constexpr (std::is_same_v<P, std::string> || std::is_same_v<P, const char*>) return "text";
  else if constexpr (std::is_pointer_v<P> && requires { std::remove_pointer_t<P>::kTypeName; })
    return std::string(std::remove_pointer_t<P>::kTypeName) + "*";
  else if constexpr (std::is_pointer_v<P>) return "object";
  else return "value";
}
}  // namespace detail

template <class A>
ArgKind ArgKindOf() {
  return {&typeid(std::decay_t<A>), detail::ArgName<A>()};
}

/// Whether a value of kind `have` reaches a parameter of kind `want` (the same
/// type, or numbers of any kind, or a C string for a text).
bool ArgFits(const std::type_info& have, const std::type_info& want);
/// "(int, float)".
std::string DescribeArgs(const std::vector<ArgKind>& kinds);

/// Arguments of a call by name.
using AnyArgs = std::span<const std::any>;
/// Calls a handler method on a component with arguments packed as std::any.
using HandlerInvoker = std::function<void(Component&, AnyArgs)>;

namespace detail {
template <class T, class R, class... P, std::size_t... I>
void InvokeUnpacked(T& self, R (T::*m)(P...), [[maybe_unused]] AnyArgs args, std::index_sequence<I...>) {
  (self.*m)(std::any_cast<std::decay_t<P>>(args[I])...);
}
// Converts arguments to what the handler wants where a plain cast would fail
// (int <-> float, component pointers to their base classes).
bool CoerceArg(const std::any& in, const std::type_info& want, std::any& out);
}  // namespace detail

/// Handler tables of every component type, by type name then method name.
class HandlerRegistry {
 public:
  static HandlerRegistry& Get();

  /// Registers a handler whose parameters are unknown (it takes what it is
  /// given); bindings to it are not checked.
  void Register(std::string_view typeName, std::string_view method, HandlerInvoker inv);
  /// Registers a handler with its parameter kinds.
  void Register(std::string_view typeName, std::string_view method, HandlerInvoker inv,
                std::vector<ArgKind> params);
  /// The handler, or null.
  const HandlerInvoker* Find(std::string_view typeName, std::string_view method) const;
  /// Also walks the declared base types (see SetBase).
  const HandlerInvoker* FindWithBases(std::string_view typeName, std::string_view method) const;
  /// The parameter kinds of a handler (walking base types), or null when the
  /// handler is missing or was registered without them.
  const std::vector<ArgKind>* ParamsWithBases(std::string_view typeName, std::string_view method) const;
  /// Declares that handlers of `base` are also handlers of `derived`.
  void SetBase(std::string_view derived, std::string_view base);

  /// Parameter kinds of a member function.
  template <class T, class R, class... P>
  static std::vector<ArgKind> ParamsOf(R (T::*)(P...)) {
    return {ArgKindOf<P>()...};
  }

  /// Builds an invoker from a member function. Missing arguments are an error
  /// (logged); extra arguments are ignored.
  template <class T, class R, class... P>
  static HandlerInvoker Make(R (T::*m)(P...), std::string name) {
    return [m, name](Component& c, AnyArgs args) {
      auto* self = dynamic_cast<T*>(&c);
      if (!self) return;
      if (args.size() < sizeof...(P)) {
        ReportArity(name, sizeof...(P), args.size());
        return;
      }
      std::any converted[sizeof...(P) + 1];
      const std::type_info* wants[] = {&typeid(std::decay_t<P>)..., &typeid(void)};
      for (std::size_t i = 0; i < sizeof...(P); ++i) {
        if (args[i].type() == *wants[i]) { converted[i] = args[i]; continue; }
        if (!detail::CoerceArg(args[i], *wants[i], converted[i])) {
          ReportType(name, i);
          return;
        }
      }
      detail::InvokeUnpacked(*self, m, AnyArgs(converted, sizeof...(P)),
                             std::index_sequence_for<P...>{});
    };
  }

 private:
  static void ReportArity(const std::string& name, std::size_t want, std::size_t got);
  static void ReportType(const std::string& name, std::size_t index);
  struct Entry {
    HandlerInvoker invoke;
    std::optional<std::vector<ArgKind>> params;
  };
  const Entry* FindEntryWithBases(std::string_view typeName, std::string_view method) const;
  std::map<std::string, std::map<std::string, Entry, std::less<>>, std::less<>> table_;
  std::map<std::string, std::string, std::less<>> bases_;
};

/// Registers a public method of a component class as a handler by its name.
#define BS_HANDLER(Type, Method) \
  ::bs::HandlerRegistry::Get().Register(Type::kTypeName, #Method, \
      ::bs::HandlerRegistry::Make(&Type::Method, std::string(Type::kTypeName) + "." #Method), \
      ::bs::HandlerRegistry::ParamsOf(&Type::Method))

/// Calls handler `method` on every live component of `go` that has it.
/// Returns whether any component took it. Components with no such handler
/// are skipped silently, as messages may go unanswered.
bool SendMessage(GameObject& go, std::string_view method, std::vector<std::any> args = {});

/// A binding of an event to a handler, resolved from a template.
struct BoundHandler {
  std::weak_ptr<bool> targetAlive;
  Component* target = nullptr;
  const HandlerInvoker* invoker = nullptr;
  std::vector<std::any> fixedArgs;  ///< arguments given in the template, passed first
  void Call(std::vector<std::any> eventArgs) const;
};

/// Turns an Event listener into a call of a bound handler.
template <class... A>
std::function<void(A...)> MakeBoundListener(BoundHandler h) {
  return [h = std::move(h)](A... a) { h.Call(std::vector<std::any>{std::any(a)...}); };
}

}  // namespace bs
