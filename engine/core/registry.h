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
// Each component type registers a factory and its declared fields
// (engine/core/fields.h), from which its reader, state dump and checks are
// made. Event bindings and references are resolved once the whole tree
// exists, by path from the template's root ("" is the root itself). Unknown
// component types, unknown keys, bad values, unknown handlers and bad paths
// are logged with the file, the object path and the key and skipped; the rest
// still loads. A node's own keys are those above; any other is reported.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/events.h"
#include "engine/core/fields.h"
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

/// Reads a component's properties from its JSON node.
using PropertyReader = std::function<void(Component&, const nlohmann::json&, LoadContext&)>;

class ComponentRegistry {
 public:
  static ComponentRegistry& Get();

  /// Registers T under T::kTypeName with its declared fields (none: every
  /// key but "type" and "enabled" is reported).
  template <class T>
  void Register(FieldList fields = {}) {
    RegisterFields(std::string(T::kTypeName), Factory<T>(), std::move(fields));
  }
  /// Registers T with a reader of its own that gets the whole node; its keys
  /// are not checked. For tests' small fixtures; game components declare fields.
  template <class T>
  void Register(PropertyReader reader) {
    RegisterRaw(std::string(T::kTypeName), Factory<T>(), std::move(reader));
  }
  /// Same as Register, and declares that T's handlers and template fields
  /// include those of Base (Base registered first).
  template <class T, class Base>
  void RegisterDerived(FieldList own = {}) {
    FieldList all;
    if (const FieldList* base = Fields(Base::kTypeName)) all = *base;
    for (FieldSpec& f : own.fields) all.fields.push_back(std::move(f));
    for (auto& a : own.afterRead) all.afterRead.push_back(std::move(a));
    Register<T>(std::move(all));
    HandlerRegistry::Get().SetBase(T::kTypeName, Base::kTypeName);
  }
  void RegisterFields(std::string name, std::function<std::unique_ptr<Component>()> factory, FieldList fields);
  void RegisterRaw(std::string name, std::function<std::unique_ptr<Component>()> factory,
                   PropertyReader reader);
  bool Has(std::string_view name) const;
  /// Every registered type name, sorted.
  std::vector<std::string> Names() const;
  std::unique_ptr<Component> Create(std::string_view name) const;
  const PropertyReader* Reader(std::string_view name) const;
  /// The declared fields, or null (unknown type, or one with its own reader).
  const FieldList* Fields(std::string_view name) const;
  /// The declared fields of a live component as JSON (empty when it has none).
  nlohmann::json DumpFields(const Component& c) const;

 private:
  template <class T>
  static std::function<std::unique_ptr<Component>()> Factory() {
    return [] { return std::unique_ptr<Component>(new T()); };
  }
  struct Entry {
    std::function<std::unique_ptr<Component>()> factory;
    PropertyReader reader;
    std::shared_ptr<const FieldList> fields;
  };
  std::map<std::string, Entry, std::less<>> types_;
};

/// The keys a template node may have besides its components' fields.
bool IsNodeKey(std::string_view key);
/// The problem with the value of node key `key`, or "" (unknown keys, an
/// uncomposed "instance", a name that is no text, a layer outside 0..31, a
/// position, rotation or scale of the wrong shape).
std::string CheckNodeValue(const std::string& key, const nlohmann::json& value);

/// Deep-copies a template into the world under `parent` (root when null).
/// Creation hooks run once the whole copy and its bindings exist. Returns the
/// new root, or null for a null template.
GameObject* Instantiate(World& world, const Template& tmpl, Transform* parent = nullptr);
GameObject* Instantiate(World& world, const TemplateRef& tmpl, Transform* parent = nullptr);
/// A fresh copy of `source` as its template built it (properties, children,
/// components), under `parent`; the copy's own changes since (active flag,
/// texts, positions) are not carried over. Event bindings resolve inside the
/// copy. Null (logged) for an object not built from a template.
GameObject* CloneObject(const GameObject& source, Transform* parent);
/// Builds a tree from a JSON node directly (host-scene builders use it).
GameObject* InstantiateJson(World& world, const nlohmann::json& node, Transform* parent,
                            const std::string& sourceName);

// Reads `key` into `into` when present (a wrong kind throws). For readers of
// settings files; component templates declare their fields instead.
template <class T>
void ReadIf(const nlohmann::json& j, const char* key, T& into) {
  if (auto it = j.find(key); it != j.end() && !it->is_null()) into = it->get<T>();
}

}  // namespace bs
