// Component types by name, and templates: JSON documents of object trees.
//
// A template node:
//   { "name": "PlayBtn", "active": true, "layer": 5,
//     "position": [x, y, z], "rotation": [x, y, z] (or a number: z), "scale": [x, y, z],
//     "components": [ { "type": "Button", "interactable": true,
//                       "onClick": [ { "path": "", "component": "UI_Start",
//                                      "method": "PlayBtnClick", "args": [ ... ] } ] } ],
//     "children": [ ...nodes... ] }
//
// Each component type registers a factory and a property reader. A reader
// reads its own properties and hands event bindings to the load context; they
// are resolved once the whole tree exists, by path from the template's root
// ("" is the root itself). Unknown component types, unknown handlers and bad
// paths are logged with the object path and skipped; the rest still loads.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/events.h"
#include "engine/core/object.h"

namespace bs {

class World;

/// A parsed template.
class Template {
 public:
  Template(std::string name, nlohmann::json root) : name_(std::move(name)), root_(std::move(root)) {}
  const std::string& name() const { return name_; }
  const nlohmann::json& root() const { return root_; }
  /// Parses a JSON text; on malformed JSON logs a line naming `sourceName`
  /// and returns null.
  static std::shared_ptr<Template> Parse(const std::string& sourceName, std::string_view text);
  /// Reads and parses a file (missing or malformed: logged, null). Instances
  /// and presets are composed from the file's library folder (see
  /// template_compose.h); their problems are logged and the rest still loads.
  static std::shared_ptr<Template> Load(const std::string& path);

 private:
  std::string name_;
  nlohmann::json root_;
};
using TemplateRef = std::shared_ptr<const Template>;

/// What a property reader may ask for while a template is being built.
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
  /// whole tree exists.
  template <class... A>
  void BindLater(Event<A...>& event, const nlohmann::json& bindings) {
    ForEachBinding(bindings, [&event](BoundHandler h) { event.Add(MakeBoundListener<A...>(std::move(h))); });
  }
  /// Resolves a reference to another object of the tree ("path" from the
  /// root) once the tree exists.
  void ResolveLater(const std::string& path, std::function<void(GameObject*)> done);
  /// Logs a problem with the object path and the template name.
  void Warn(const std::string& what) const;

  // used by the loader
  void setCurrent(GameObject* go) { current_ = go; }
  void setRoot(GameObject* go) { root_ = go; }
  void Finish();

 private:
  void ForEachBinding(const nlohmann::json& bindings, std::function<void(BoundHandler)> add);
  World& world_;
  GameObject* root_;
  GameObject* current_ = nullptr;
  std::string source_;
  std::vector<std::function<void()>> deferred_;
};

/// Reads a component's properties from its JSON node.
using PropertyReader = std::function<void(Component&, const nlohmann::json&, LoadContext&)>;

class ComponentRegistry {
 public:
  static ComponentRegistry& Get();

  /// Registers T under T::kTypeName with a property reader (may be empty).
  template <class T>
  void Register(PropertyReader reader = {}) {
    RegisterRaw(std::string(T::kTypeName), [] { return std::unique_ptr<Component>(new T()); },
                std::move(reader));
  }
  /// Same, and declares that T's handlers include those of Base.
  template <class T, class Base>
  void RegisterDerived(PropertyReader reader = {}) {
    Register<T>(std::move(reader));
    HandlerRegistry::Get().SetBase(T::kTypeName, Base::kTypeName);
  }
  void RegisterRaw(std::string name, std::function<std::unique_ptr<Component>()> factory,
                   PropertyReader reader);
  bool Has(std::string_view name) const;
  std::unique_ptr<Component> Create(std::string_view name) const;
  const PropertyReader* Reader(std::string_view name) const;

 private:
  struct Entry {
    std::function<std::unique_ptr<Component>()> factory;
    PropertyReader reader;
  };
  std::map<std::string, Entry, std::less<>> types_;
};

/// Deep-copies a template into the world under `parent` (root when null).
/// Creation hooks run once the whole copy and its bindings exist. Returns the
/// new root, or null for a null template.
GameObject* Instantiate(World& world, const Template& tmpl, Transform* parent = nullptr);
GameObject* Instantiate(World& world, const TemplateRef& tmpl, Transform* parent = nullptr);
/// Builds a tree from a JSON node directly (host-scene builders use it).
GameObject* InstantiateJson(World& world, const nlohmann::json& node, Transform* parent,
                            const std::string& sourceName);

// Helpers for property readers (a value of the wrong shape throws; the loader
// logs it with the object path and goes on).
Vec2 JsonVec2(const nlohmann::json& j, Vec2 fallback = {});
Vec3 JsonVec3(const nlohmann::json& j, Vec3 fallback = {});
/// [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
Color JsonColor(const nlohmann::json& j, Color fallback = Color::White());
template <class T>
void ReadIf(const nlohmann::json& j, const char* key, T& into) {
  if (auto it = j.find(key); it != j.end() && !it->is_null()) into = it->get<T>();
}

}  // namespace bs
