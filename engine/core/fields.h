// Template fields of a component, declared once beside its registration.
//
//   reg.Register<Text>(Fields<Text>()
//       .Include(GraphicFields())                      // a shared block of fields
//       .Text("text", &Text::text)
//       .Number("fontSize", &Text::fontSize, {1, 500})
//       .Enum("alignment", &Text::alignment, kAlign9)
//       .Bool("bold", &Text::bold));
//
// Kinds: number (with a range; whole numbers for integer members), bool,
// text, colour ([r, g, b, a] in 0..1 or "#rrggbb(aa)"), 2D and 3D vectors
// ([x, y] or {"x":.., "y":..}), enum (a name from its list, or its index),
// a name of a sprite / template / sound / text key, a reference to another
// object of the tree (a path from the template root), an event bound to
// handlers, and a custom field for anything else. Fields are read in the
// order declared. Plain members are given as member pointers; members behind
// setters as Prop(&T::getter, &T::setter).
//
// From the table the registry makes the component's reader, its state dump
// (DumpFields) and its checks. A problem names the file, the object path and
// the key; the field keeps its default and the rest of the template loads:
//   - a key the table does not declare ("type" and "enabled" are always known);
//   - a value of the wrong shape, an unknown enum name;
//   - a number outside its range (an int member refuses 1e30);
//   - a handler binding whose method is missing on the component at its
//     path, or whose arguments (the binding's own "args" first, then the
//     event's) do not fit the method's parameters — found when the template
//     loads, not when the event fires.
//
// Checking a template without a World or GL (a content checker):
//   RegisterUiComponents(); ...        // the registry must know every type
//   NameLookups names;
//   names.sprite = [&](std::string_view n) { return atlas.count(std::string(n)) > 0; };
//   for (const TemplateProblem& p : ValidateTemplate(json, "menus/UI.json", names))
//     std::cerr << p.Line() << "\n";
// Lookups left empty are not checked; a path starting with "/" names an
// object outside the template and is not checked either.
#pragma once
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/events.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace bs {

class World;
class LoadContext;

/// One problem found in a template.
struct TemplateProblem {
  std::string file;     ///< the template's source name
  std::string path;     ///< object path from the template root ("Canvas/UI/PlayBtn")
  std::string key;      ///< "Type.key" for a component field, the node key otherwise
  std::string message;
  /// "file: path: key: message", the form the log uses.
  std::string Line() const;
  bool operator==(const TemplateProblem&) const = default;
};

/// Checks of names against the content that exists (each may be empty).
struct NameLookups {
  std::function<bool(std::string_view)> sprite;
  std::function<bool(std::string_view)> templateName;
  std::function<bool(std::string_view)> sound;
  std::function<bool(std::string_view)> textKey;
};

enum class FieldKind { Number, Bool, Text, Colour, Vec2, Vec3, Enum, Name, Reference, Handler, Custom };
enum class NameKind { Sprite, Template, Sound, TextKey };

/// The inclusive range of a number field.
struct NumberRange {
  double min = -std::numeric_limits<float>::max();
  double max = std::numeric_limits<float>::max();
  template <class V>
  static NumberRange Of() {
    if constexpr (std::is_integral_v<V>)
      return {static_cast<double>(std::numeric_limits<V>::lowest()),
              static_cast<double>(std::numeric_limits<V>::max())};
    else
      return {};
  }
  static NumberRange AtLeast(double lo) { return {lo, std::numeric_limits<float>::max()}; }
};

/// Reads and writes one value of a component.
template <class V>
struct Access {
  std::function<V(const Component&)> get;  ///< may be empty: not in the state dump
  std::function<void(Component&, V)> set;
};

/// A member behind a getter and a setter.
template <class CG, class G, class CS, class S>
Access<std::remove_cvref_t<S>> Prop(G (CG::*get)() const, void (CS::*set)(S)) {
  using V = std::remove_cvref_t<S>;
  return {[get](const Component& c) { return static_cast<V>((static_cast<const CG&>(c).*get)()); },
          [set](Component& c, V v) { (static_cast<CS&>(c).*set)(std::move(v)); }};
}
/// A member of a member (settings structs).
template <class C, class S, class V>
Access<V> Nested(S C::*outer, V S::*inner) {
  return {[outer, inner](const Component& c) { return (static_cast<const C&>(c).*outer).*inner; },
          [outer, inner](Component& c, V v) { (static_cast<C&>(c).*outer).*inner = std::move(v); }};
}
template <class C, class V>
Access<V> Member(V C::*m) {
  return {[m](const Component& c) { return static_cast<const C&>(c).*m; },
          [m](Component& c, V v) { static_cast<C&>(c).*m = std::move(v); }};
}

/// Checks a field's value without a World; returns the problem, or "" when fine.
using FieldCheck = std::function<std::string(const nlohmann::json&, const NameLookups&)>;
using FieldRead = std::function<void(Component&, const nlohmann::json&, LoadContext&)>;
using FieldDump = std::function<nlohmann::json(const Component&)>;

/// One declared field (built by Fields<T>; modules add their own kinds with Add).
struct FieldSpec {
  std::string key;
  FieldKind kind = FieldKind::Custom;
  NumberRange range;                ///< Number
  bool whole = false;               ///< Number: an integer member
  std::vector<std::string> names;   ///< Enum
  NameKind nameKind = NameKind::Sprite;  ///< Name
  std::vector<ArgKind> eventArgs;   ///< Handler: what the event passes
  FieldCheck check;                 ///< extra checks after the kind's own (may be empty)
  bool keepGoodParts = false;       ///< a list read even when some entries are reported
  FieldRead read;
  FieldDump dump;                   ///< may be empty
};

/// A component type's declared fields.
struct FieldList {
  std::vector<FieldSpec> fields;
  /// Run after the fields are read, whatever keys were present.
  std::vector<std::function<void(Component&, LoadContext&)>> afterRead;
  const FieldSpec* Find(std::string_view key) const;
};

/// The problem with `value` for field `f`, or "" (shape, range, enum name,
/// names through `names`; not handler targets, which need the tree).
std::string CheckField(const FieldSpec& f, const nlohmann::json& value, const NameLookups& names);

/// The declared fields of a component as JSON (key -> value), for state dumps.
nlohmann::json DumpFields(const FieldList& fields, const Component& c);

/// A template value in the form readers expect (throw on a wrong shape; use
/// after CheckField).
Vec2 JsonVec2(const nlohmann::json& j, Vec2 fallback = {});
Vec3 JsonVec3(const nlohmann::json& j, Vec3 fallback = {});
/// [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa"; a text that is no colour gives `fallback`.
Color JsonColor(const nlohmann::json& j, Color fallback = Color::White());
/// The problem with a colour value, or "".
std::string CheckColour(const nlohmann::json& j);
/// The index of `value` (a name from `names` or an index), or -1.
int EnumIndex(const nlohmann::json& value, const std::vector<std::string>& names);

/// What a field reader may ask for while a template is being built.
class LoadContext {
 public:
  LoadContext(World& world, GameObject* root, std::string sourceName)
      : world_(world), root_(root), source_(std::move(sourceName)) {}
  World& world() { return world_; }
  GameObject* root() const { return root_; }
  const std::string& source() const { return source_; }
  /// The object whose components are being read.
  GameObject* current() const { return current_; }

  /// Binds `event` to the handlers listed in `bindings` (an object or array of
  /// objects with "path", "component", "method", optional "args") once the
  /// whole tree exists. A missing method, or one whose parameters the
  /// binding's args and the event's arguments do not fit, is a problem under
  /// `key` and is not bound.
  template <class... A>
  void BindLater(Event<A...>& event, const nlohmann::json& bindings, const std::string& key = "") {
    ForEachBinding(bindings, key, {ArgKindOf<A>()...},
                   [&event](BoundHandler h) { event.Add(MakeBoundListener<A...>(std::move(h))); });
  }
  /// Resolves a reference to another object of the tree ("path" from the
  /// root) once the tree exists; a path that finds nothing is a problem
  /// naming `wanted` (what the object should carry) when given.
  void ResolveLater(const std::string& path, std::function<void(GameObject*)> done, std::string_view wanted = {});
  /// Logs a problem with the object path and the template name.
  void Warn(const std::string& what) const;
  /// Logs and keeps a problem of the current object's `key` ("": the field being read).
  void Problem(const std::string& key, const std::string& message);
  /// The problems found so far.
  const std::vector<TemplateProblem>& problems() const { return problems_; }

  // used by the loader
  void setCurrent(GameObject* go) { current_ = go; }
  void setRoot(GameObject* go) { root_ = go; }
  /// The "Type.key" being read; problems and deferred resolutions name it.
  void setCurrentKey(std::string key) { currentKey_ = std::move(key); }
  void Finish();

 private:
  void ForEachBinding(const nlohmann::json& bindings, const std::string& key, std::vector<ArgKind> eventArgs,
                      std::function<void(BoundHandler)> add);
  void ProblemAt(const std::string& where, const std::string& key, const std::string& message);
  World& world_;
  GameObject* root_;
  GameObject* current_ = nullptr;
  std::string source_;
  std::string currentKey_;
  std::vector<std::function<void()>> deferred_;
  std::vector<TemplateProblem> problems_;
};

/// The problem with handler arguments `have` (the binding's args, then the
/// event's) for parameters `want`, or "".
std::string CheckHandlerArgs(const std::vector<ArgKind>& have, const std::vector<ArgKind>& want);

namespace detail {
FieldSpec MakeReferenceSpec(std::string key, std::function<void(Component&, GameObject*, LoadContext&)> resolved,
                            FieldDump dump, std::string_view wanted = {});
FieldSpec MakeHandlerSpec(std::string key, std::vector<ArgKind> eventArgs,
                          std::function<void(Component&, const nlohmann::json&, LoadContext&)> bind);
void WarnNoComponent(LoadContext& ctx, std::string_view type, const std::string& path);
std::string PathOf(const GameObject* go);
template <class U>
std::string_view TypeNameOf() {
  if constexpr (requires { U::kTypeName; }) return U::kTypeName;
  else return "component";
}
}  // namespace detail

/// Builder of a component type's field table.
template <class T>
class Fields {
 public:
  template <class V, class C>
  Fields& Number(std::string key, V C::*m, std::optional<NumberRange> r = {}) {
    return Number(std::move(key), Member(m), r);
  }
  template <class V>
  Fields& Number(std::string key, Access<V> a, std::optional<NumberRange> r = {}) {
    static_assert(std::is_arithmetic_v<V> && !std::is_same_v<V, bool>, "a number field");
    FieldSpec f = Base(std::move(key), FieldKind::Number);
    f.range = r.value_or(NumberRange::Of<V>());
    f.whole = std::is_integral_v<V>;
    f.read = [set = a.set](Component& c, const nlohmann::json& v, LoadContext&) {
      set(c, static_cast<V>(v.get<double>()));
    };
    if (a.get) f.dump = [get = a.get](const Component& c) { return nlohmann::json(get(c)); };
    return Add(std::move(f));
  }
  template <class C>
  Fields& Bool(std::string key, bool C::*m) { return Bool(std::move(key), Member(m)); }
  Fields& Bool(std::string key, Access<bool> a) { return Simple(std::move(key), FieldKind::Bool, std::move(a)); }
  template <class C>
  Fields& Text(std::string key, std::string C::*m) { return Text(std::move(key), Member(m)); }
  Fields& Text(std::string key, Access<std::string> a) {
    return Simple(std::move(key), FieldKind::Text, std::move(a));
  }
  template <class C>
  Fields& Colour(std::string key, Color C::*m) { return Colour(std::move(key), Member(m)); }
  Fields& Colour(std::string key, Access<Color> a) {
    FieldSpec f = Base(std::move(key), FieldKind::Colour);
    f.read = [a](Component& c, const nlohmann::json& v, LoadContext&) {
      a.set(c, JsonColor(v, a.get ? a.get(c) : Color::White()));
    };
    if (a.get)
      f.dump = [get = a.get](const Component& c) {
        const Color k = get(c);
        return nlohmann::json::array({k.r, k.g, k.b, k.a});
      };
    return Add(std::move(f));
  }
  template <class C>
  Fields& Vector2(std::string key, ::bs::Vec2 C::*m) { return Vector2(std::move(key), Member(m)); }
  Fields& Vector2(std::string key, Access<::bs::Vec2> a) {
    FieldSpec f = Base(std::move(key), FieldKind::Vec2);
    f.read = [a](Component& c, const nlohmann::json& v, LoadContext&) {
      a.set(c, JsonVec2(v, a.get ? a.get(c) : ::bs::Vec2{}));
    };
    if (a.get)
      f.dump = [get = a.get](const Component& c) {
        const ::bs::Vec2 p = get(c);
        return nlohmann::json::array({p.x, p.y});
      };
    return Add(std::move(f));
  }
  template <class C>
  Fields& Vector3(std::string key, ::bs::Vec3 C::*m) { return Vector3(std::move(key), Member(m)); }
  Fields& Vector3(std::string key, Access<::bs::Vec3> a) {
    FieldSpec f = Base(std::move(key), FieldKind::Vec3);
    f.read = [a](Component& c, const nlohmann::json& v, LoadContext&) {
      a.set(c, JsonVec3(v, a.get ? a.get(c) : ::bs::Vec3{}));
    };
    if (a.get)
      f.dump = [get = a.get](const Component& c) {
        const ::bs::Vec3 p = get(c);
        return nlohmann::json::array({p.x, p.y, p.z});
      };
    return Add(std::move(f));
  }
  template <class E, class C, std::size_t N>
  Fields& Enum(std::string key, E C::*m, const char* const (&names)[N]) {
    return Enum(std::move(key), Member(m), std::vector<std::string>(names, names + N));
  }
  template <class E, class C>
  Fields& Enum(std::string key, E C::*m, std::vector<std::string> names) {
    return Enum(std::move(key), Member(m), std::move(names));
  }
  /// An enum whose values are 0..N-1 in the order of `names`.
  template <class E>
  Fields& Enum(std::string key, Access<E> a, std::vector<std::string> names) {
    FieldSpec f = Base(std::move(key), FieldKind::Enum);
    f.names = std::move(names);
    f.read = [set = a.set, names = f.names](Component& c, const nlohmann::json& v, LoadContext&) {
      set(c, static_cast<E>(EnumIndex(v, names)));
    };
    if (a.get)
      f.dump = [get = a.get, names = f.names](const Component& c) {
        const auto i = static_cast<std::size_t>(get(c));
        return i < names.size() ? nlohmann::json(names[i]) : nlohmann::json(static_cast<int>(i));
      };
    return Add(std::move(f));
  }
  /// A name of content kept as text (resolved by the component itself).
  template <class C>
  Fields& Name(std::string key, NameKind kind, std::string C::*m) { return Name(std::move(key), kind, Member(m)); }
  Fields& Name(std::string key, NameKind kind, Access<std::string> a) {
    Simple(std::move(key), FieldKind::Name, std::move(a));
    fields_.fields.back().nameKind = kind;
    return *this;
  }
  /// An object of the tree, by path from the template root.
  template <class C>
  Fields& Reference(std::string key, Ref<GameObject> C::*m) {
    return Add(detail::MakeReferenceSpec(
        std::move(key), [m](Component& c, GameObject* go, LoadContext&) { static_cast<C&>(c).*m = go; },
        [m](const Component& c) { return nlohmann::json(detail::PathOf((static_cast<const C&>(c).*m).get())); }));
  }
  /// A component on an object of the tree; a path with no such component is a problem.
  template <class U, class C>
  Fields& Reference(std::string key, Ref<U> C::*m) {
    return Reference<U>(std::move(key), [m](T& t, U* u) { t.*m = u; },
                        [m](const T& t) -> const Component* { return (t.*m).get(); });
  }
  template <class U>
  Fields& Reference(std::string key, std::function<void(T&, U*)> set,
                    std::function<const Component*(const T&)> get = {}) {
    FieldDump dump;
    if (get)
      dump = [get](const Component& c) {
        const Component* u = get(static_cast<const T&>(c));
        return nlohmann::json(u ? detail::PathOf(&u->gameObject()) : std::string());
      };
    return Add(detail::MakeReferenceSpec(
        std::move(key),
        [set](Component& c, GameObject* go, LoadContext& ctx) {
          U* u = go ? go->GetComponent<U>() : nullptr;
          if (go && !u) detail::WarnNoComponent(ctx, detail::TypeNameOf<U>(), detail::PathOf(go));
          set(static_cast<T&>(c), u);
        },
        std::move(dump), detail::TypeNameOf<U>()));
  }
  /// An event bound to handlers: {"path", "component", "method", "args"} or a list of them.
  template <class C, class... A>
  Fields& Handler(std::string key, Event<A...> C::*m) {
    return Add(detail::MakeHandlerSpec(std::move(key), {ArgKindOf<A>()...},
                                       [m](Component& c, const nlohmann::json& v, LoadContext& ctx) {
                                         ctx.BindLater(static_cast<C&>(c).*m, v);
                                       }));
  }
  /// Anything else: `read` gets the value; `check` (may be empty) checks it without a World.
  Fields& Custom(std::string key, std::function<void(T&, const nlohmann::json&, LoadContext&)> read,
                 FieldCheck check = {}, std::function<nlohmann::json(const T&)> dump = {}) {
    FieldSpec f = Base(std::move(key), FieldKind::Custom);
    f.read = [read](Component& c, const nlohmann::json& v, LoadContext& ctx) { read(static_cast<T&>(c), v, ctx); };
    f.check = std::move(check);
    if (dump) f.dump = [dump](const Component& c) { return dump(static_cast<const T&>(c)); };
    return Add(std::move(f));
  }
  /// Runs after the fields are read, whether or not their keys were present.
  Fields& AfterRead(std::function<void(T&, LoadContext&)> fn) {
    fields_.afterRead.push_back([fn](Component& c, LoadContext& ctx) { fn(static_cast<T&>(c), ctx); });
    return *this;
  }
  /// Adds the fields of a shared block (a base class's fields).
  Fields& Include(const FieldList& other) {
    for (const FieldSpec& f : other.fields) fields_.fields.push_back(f);
    for (const auto& a : other.afterRead) fields_.afterRead.push_back(a);
    return *this;
  }
  Fields& Add(FieldSpec f) {
    fields_.fields.push_back(std::move(f));
    return *this;
  }
  /// The field added last is a list whose good entries load although others
  /// are reported (its reader skips the bad ones).
  Fields& KeepGoodParts() {
    fields_.fields.back().keepGoodParts = true;
    return *this;
  }
  /// Extra checks for the field added last.
  Fields& Check(FieldCheck check) {
    fields_.fields.back().check = std::move(check);
    return *this;
  }
  operator FieldList() const& { return fields_; }
  operator FieldList() && { return std::move(fields_); }

 private:
  static FieldSpec Base(std::string key, FieldKind kind) {
    FieldSpec f;
    f.key = std::move(key);
    f.kind = kind;
    return f;
  }
  template <class V>
  Fields& Simple(std::string key, FieldKind kind, Access<V> a) {
    FieldSpec f = Base(std::move(key), kind);
    f.read = [set = a.set](Component& c, const nlohmann::json& v, LoadContext&) { set(c, v.get<V>()); };
    if (a.get) f.dump = [get = a.get](const Component& c) { return nlohmann::json(get(c)); };
    return Add(std::move(f));
  }
  FieldList fields_;
};

/// Every problem of a template, without building it. The registry must know
/// the component types (their Register...Components functions have run).
std::vector<TemplateProblem> ValidateTemplate(const nlohmann::json& root, const std::string& file,
                                              const NameLookups& names = {});

}  // namespace bs
