/*
 * Turns JSON templates into live object trees and keeps the table of component types they can
 * name. A build walks the document depth first: each node becomes an object, its own keys are
 * checked and applied, and its components are created by name and filled by their registered
 * readers. References and event bindings met on the way are only queued on the LoadContext; Finish
 * resolves them once the tree stands, before creation hooks run. Thread-local pointers tie each
 * object to the node it came from, which is what CloneObject builds from again.
 */
#include "engine/core/registry.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/template_compose.h"
#include "engine/core/world.h"

namespace bs {

using nlohmann::json;

// ---- Template ----

std::shared_ptr<Template> Template::Parse(const std::string& sourceName, std::string_view text) {
  try {
    json j = json::parse(text.begin(), text.end());
    // A root name that is null or not text makes value() throw a type_error, which is a
    // json::exception, so the parse ends in the catch below with null.
    std::string name = j.is_object() ? j.value("name", sourceName) : sourceName;
    return std::make_shared<Template>(std::move(name), std::move(j));
  } catch (const json::exception& e) {
    LogError("malformed template JSON in " + sourceName + ": " + e.what());
    return nullptr;
  }
}

std::shared_ptr<Template> Template::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    LogError("cannot read template " + path);
    return nullptr;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  auto t = Parse(path, ss.str());
  if (!t || !NeedsComposing(t->root())) return t;
  // Loose files name their parts; bundles carry them already composed.
  namespace fs = std::filesystem;
  const std::string library = LibraryFolderOf(path);
  // The name is the path inside the library without its extension: with library data/ui,
  // data/ui/menu/start.json gives menu/start.
  std::string name = fs::path(path).lexically_relative(library).replace_extension().generic_string();
  std::vector<ComposeProblem> problems;
  json root = ComposeTemplate(name, t->root(), FolderSource(library), problems);
  for (const auto& p : problems) LogError("template " + p.ToString());
  return std::make_shared<Template>(t->name(), std::move(root));
}

// ---- registry ----

ComponentRegistry& ComponentRegistry::Get() {
  static ComponentRegistry r;
  return r;
}

// Leaves fields null, which is how Fields() and DumpFields() tell that a type reads its own node.
// Registering a name again replaces its entry.
void ComponentRegistry::RegisterRaw(std::string name, std::function<std::unique_ptr<Component>()> factory,
                                    PropertyReader reader) {
  types_[std::move(name)] = {std::move(factory), std::move(reader), nullptr};
}

namespace {
// The reader every declared type gets: unknown keys first, then the fields in
// the order declared (a later field may rely on an earlier one).
void ReadDeclared(const FieldList& fields, Component& c, const json& node, LoadContext& ctx) {
  const std::string type(c.TypeName());
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string& k = it.key();
    if (k == "type" || k == "enabled" || it->is_null() || fields.Find(k)) continue;
    ctx.Problem(type + "." + k, "unknown key");
  }
  const NameLookups noLookups;  // names are resolved, and reported, by the readers
  for (const FieldSpec& f : fields.fields) {
    auto it = node.find(f.key);
    if (it == node.end() || it->is_null()) continue;
    const std::string key = type + "." + f.key;
    if (std::string why = CheckField(f, *it, noLookups); !why.empty()) {
      // With keepGoodParts the reader still runs on a value that failed the check, so it has to
      // cope with the bad parts itself.
      ctx.Problem(key, why + (f.keepGoodParts ? "; skipped" : "; keeping the default"));
      if (!f.keepGoodParts) continue;
    }
    // ForEachBinding and ResolveLater, when called by the reader, capture this key for problems
    // found later, in Finish. It is cleared after the read so that afterRead hooks don't report
    // under the last field's name.
    ctx.setCurrentKey(key);
    try {
      f.read(c, *it, ctx);
    } catch (const std::exception& e) {
      ctx.Problem(key, e.what());
    }
    ctx.setCurrentKey("");
  }
  for (const auto& after : fields.afterRead) after(c, ctx);
}
}  // namespace

void ComponentRegistry::RegisterFields(std::string name, std::function<std::unique_ptr<Component>()> factory,
                                       FieldList fields) {
  auto shared = std::make_shared<const FieldList>(std::move(fields));
  PropertyReader reader = [shared](Component& c, const json& node, LoadContext& ctx) {
    ReadDeclared(*shared, c, node, ctx);
  };
  types_[std::move(name)] = {std::move(factory), std::move(reader), std::move(shared)};
}

const FieldList* ComponentRegistry::Fields(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.fields.get();
}

json ComponentRegistry::DumpFields(const Component& c) const {
  const FieldList* fields = Fields(c.TypeName());
  // The bs:: is needed: inside the class the bare name finds this member, not the free function.
  return fields ? bs::DumpFields(*fields, c) : json::object();
}

bool IsNodeKey(std::string_view key) {
  for (std::string_view k : {"name", "active", "layer", "position", "rotation", "scale", "components", "children"})
    if (k == key) return true;
  return false;
}

std::string CheckNodeValue(const std::string& key, const json& v) {
  // Tested before IsNodeKey, which doesn't list instance and would give it the plain unknown key
  // message.
  if (key == "instance") return "instance of a template that was never composed; its parts are missing";
  if (!IsNodeKey(key)) return "unknown key";
  if (v.is_null()) return "";
  auto fieldOf = [](FieldKind kind) {
    FieldSpec f;
    f.kind = kind;
    return f;
  };
  const NameLookups none;
  if (key == "name") return CheckField(fieldOf(FieldKind::Text), v, none);
  if (key == "active") return CheckField(fieldOf(FieldKind::Bool), v, none);
  if (key == "layer") {
    FieldSpec f = fieldOf(FieldKind::Number);
    f.range = {0, 31};  // a bit of the layer masks
    f.whole = true;
    return CheckField(f, v, none);
  }
  if (key == "position" || key == "rotation" || key == "scale") {
    // rotation and scale may also be one number (z; all three axes)
    if (key != "position" && v.is_number()) return CheckField(fieldOf(FieldKind::Number), v, none);
    return CheckField(fieldOf(FieldKind::Vec3), v, none);
  }
  if ((key == "components" || key == "children") && !v.is_array()) return "expected a list, got " + v.dump();
  return "";
}

bool ComponentRegistry::Has(std::string_view name) const { return types_.find(name) != types_.end(); }

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> out;
  for (const auto& [name, entry] : types_) out.push_back(name);
  return out;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.factory();
}

// Points into the map entry, which stays put while other types are registered, as std::map nodes
// don't move.
const PropertyReader* ComponentRegistry::Reader(std::string_view name) const {
  auto it = types_.find(name);
  if (it == types_.end() || !it->second.reader) return nullptr;
  return &it->second.reader;
}

// ---- load context ----

namespace {
// The result holds exactly a bool, int, float or std::string, so 1 arrives as int and 1.0 as
// float. Null, lists and objects become an empty any.
std::any JsonToAny(const json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number_integer()) return v.get<int>();
  if (v.is_number_float()) return v.get<float>();
  if (v.is_string()) return v.get<std::string>();
  return {};
}

// An empty path is the root, /A/B is looked up in the world as A/B, and A/B is looked up from the
// root; without a root the last gives null.
GameObject* ResolvePath(World& world, GameObject* root, const std::string& path) {
  if (path.empty()) return root;
  if (path[0] == '/') return world.FindByPath(std::string_view(path).substr(1));
  return root ? root->Find(path) : nullptr;
}
}  // namespace

void LoadContext::Warn(const std::string& what) const {
  std::string where = current_ ? current_->transform().Path() : std::string("?");
  LogWarning(source_ + ": " + where + ": " + what);
}

void LoadContext::Problem(const std::string& key, const std::string& message) {
  ProblemAt(current_ ? current_->transform().Path() : std::string("?"), key.empty() ? currentKey_ : key, message);
}

void LoadContext::ProblemAt(const std::string& where, const std::string& key, const std::string& message) {
  problems_.push_back({source_, where, key, message});
  LogWarning(problems_.back().Line());
}

void LoadContext::ForEachBinding(const json& bindings, const std::string& keyGiven, std::vector<ArgKind> eventArgs,
                                 std::function<void(BoundHandler)> add) {
  if (bindings.is_null()) return;
  std::vector<json> items;
  if (bindings.is_array())
    items.assign(bindings.begin(), bindings.end());
  else
    items.push_back(bindings);
  // Path and key are taken now: by the time the queued lambda runs, current_ and currentKey_ have
  // moved on to other nodes.
  const std::string where = current_ ? current_->transform().Path() : std::string("?");
  // A reader of its own names no field: "handler" stands in.
  const std::string key = !keyGiven.empty() ? keyGiven : !currentKey_.empty() ? currentKey_ : "handler";
  for (const json& b : items) {
    if (!b.is_object()) {
      ProblemAt(where, key, "a handler binding must be an object");
      continue;
    }
    std::string path = b.value("path", "");
    std::string type = b.value("component", "");
    std::string method = b.value("method", "");
    std::vector<std::any> args;
    std::vector<ArgKind> have;
    if (auto a = b.find("args"); a != b.end() && a->is_array())
      for (const json& v : *a) {
        args.push_back(JsonToAny(v));
        // type() refers to a type_info that lives as long as the program, so the pointer survives
        // args growing and being copied. The names follow the cases of JsonToAny.
        have.push_back({&args.back().type(), v.is_string() ? "text" : v.is_boolean() ? "bool"
                                             : v.is_number_integer() ? "int" : v.is_number() ? "float" : "nothing"});
      }
    // Arguments from the template come first, then those of the event: args [5] on an event that
    // passes text is checked as int, text.
    have.insert(have.end(), eventArgs.begin(), eventArgs.end());
    // Captures this and copies of everything else, so Finish has to run while the context is
    // alive; InstantiateJson does so before its ctx goes out of scope.
    deferred_.push_back([this, where, key, path, type, method, args, have, add] {
      GameObject* target = ResolvePath(world_, root_, path);
      if (!target) {
        ProblemAt(where, key, "handler " + method + ": no object at path \"" + path + "\"");
        return;
      }
      auto& reg = HandlerRegistry::Get();
      for (auto& c : target->components()) {
        // The component's type has to match exactly, while the method is also sought in its base
        // types, so a binding that names a base doesn't find a derived component. Without a type,
        // the first component with the method is taken.
        if (!type.empty() && c->TypeName() != type) continue;
        if (const HandlerInvoker* inv = reg.FindWithBases(c->TypeName(), method)) {
          if (const auto* params = reg.ParamsWithBases(c->TypeName(), method))
            if (std::string why = CheckHandlerArgs(have, *params); !why.empty()) {
              ProblemAt(where, key, "handler " + std::string(c->TypeName()) + "." + method + " " + why);
              return;
            }
          add(BoundHandler{c->AliveToken(), c.get(), inv, args});
          return;
        }
      }
      ProblemAt(where, key, "no handler " + (type.empty() ? std::string("?") : type) + "." + method + " on " +
                                target->transform().Path());
    });
  }
}

// done is called in either case, with null when the path leads nowhere, so it has to accept null.
// wanted only adds to the message.
void LoadContext::ResolveLater(const std::string& path, std::function<void(GameObject*)> done,
                               std::string_view wanted) {
  const std::string where = current_ ? current_->transform().Path() : std::string("?");
  GameObject* from = current_;
  const std::string key = currentKey_.empty() ? std::string("path") : currentKey_;
  const std::string want = wanted.empty() ? std::string() : " (wants a " + std::string(wanted) + ")";
  deferred_.push_back([this, where, key, path, done, from, want] {
    GameObject* go = ResolvePath(world_, root_, path);
    if (!go) ProblemAt(where, key, "no object at path \"" + path + "\"" + want);
    // Problems from `done` name the object and key that asked, not the last ones read.
    GameObject* last = current_;
    std::string lastKey = std::move(currentKey_);
    current_ = from;
    currentKey_ = key;
    done(go);
    current_ = last;
    currentKey_ = std::move(lastKey);
  });
}

// Runs the queue in the order it was filled. Waiting for the whole tree lets a path lead to an
// object that comes later in the document.
void LoadContext::Finish() {
  auto items = std::move(deferred_);
  deferred_.clear();
  for (auto& f : items) f();
}

// ---- instantiate ----

namespace {
// Nodes of this document are recorded on the objects built from them; the
// aliasing pointers keep the document alive for as long as any object is.
thread_local const std::shared_ptr<const Template>* tBuilding = nullptr;
thread_local const std::shared_ptr<const json>* tBuildingNode = nullptr;

// The aliasing constructor points at this node but shares ownership of the whole document. Null
// when neither pointer is set, and CloneObject refuses such objects.
std::shared_ptr<const json> SourceOf(const json& node) {
  if (tBuilding && *tBuilding) return std::shared_ptr<const json>(*tBuilding, &node);
  if (tBuildingNode && *tBuildingNode) return std::shared_ptr<const json>(*tBuildingNode, &node);
  return nullptr;
}

// Builds the object, then its components, then its children by recursion. A top node that isn't an
// object makes the whole build return null.
GameObject* BuildNode(World& world, const json& node, Transform* parent, LoadContext& ctx) {
  if (!node.is_object()) {
    ctx.Warn("a template node must be an object");
    return nullptr;
  }
  // A value of the wrong kind is reported and left out: the rest of the
  // template still loads.
  std::vector<std::pair<std::string, std::string>> problems;
  // Gives a value only when its key is present, not null and not among the problems, so the get
  // calls below can rely on its kind.
  auto good = [&](const char* key) -> const json* {
    auto it = node.find(key);
    if (it == node.end() || it->is_null()) return nullptr;
    for (const auto& p : problems)
      if (p.first == key) return nullptr;
    return &*it;
  };
  // Checked before the object exists, since its name may be one of the bad values, but reported
  // only after setCurrent so that the problems carry this object's path.
  for (auto it = node.begin(); it != node.end(); ++it)
    if (std::string why = CheckNodeValue(it.key(), *it); !why.empty()) problems.emplace_back(it.key(), why);
  const json* nameValue = good("name");
  GameObject* go = world.CreateObject(nameValue ? nameValue->get<std::string>() : "GameObject", parent);
  go->setSourceNode(SourceOf(node));
  if (!ctx.root()) ctx.setRoot(go);
  ctx.setCurrent(go);
  for (const auto& [key, why] : problems) ctx.Problem(key, why);
  if (const json* v = good("active")) go->SetActive(v->get<bool>());
  if (const json* v = good("layer")) go->setLayer(v->get<int>());
  if (const json* v = good("position")) go->transform().setLocalPosition(JsonVec3(*v));
  // A single number becomes the z angle, 90 giving (0, 0, 90), whereas a single scale of 2 gives
  // (2, 2, 2).
  if (const json* v = good("rotation"))
    go->transform().setLocalEulerAngles(v->is_number() ? Vec3{0, 0, v->get<float>()} : JsonVec3(*v));
  if (const json* v = good("scale")) {
    const float s = v->is_number() ? v->get<float>() : 1.f;
    go->transform().setLocalScale(v->is_number() ? Vec3{s, s, s} : JsonVec3(*v, {1, 1, 1}));
  }

  auto& reg = ComponentRegistry::Get();
  if (auto comps = node.find("components"); comps != node.end() && comps->is_array()) {
    for (const json& cj : *comps) {
      std::string type;
      if (cj.is_object())
        if (auto t = cj.find("type"); t != cj.end() && t->is_string()) type = t->get<std::string>();
      if (type.empty()) {
        ctx.Warn("component without a type");
        continue;
      }
      auto comp = reg.Create(type);
      if (!comp) {
        ctx.Warn("unknown component type " + type);
        continue;
      }
      Component* c = go->Attach(std::move(comp));
      if (auto en = cj.find("enabled"); en != cj.end() && en->is_boolean() && !en->get<bool>())
        c->setEnabled(false);
      if (const PropertyReader* reader = reg.Reader(type)) {
        try {
          (*reader)(*c, cj, ctx);
        } catch (const json::exception& e) {
          ctx.Warn("bad property of " + type + ": " + e.what());
        } catch (const std::exception& e) {
          ctx.Warn("cannot read " + type + ": " + e.what());
        }
      }
      ctx.setCurrent(go);
    }
  }
  if (auto ch = node.find("children"); ch != node.end() && ch->is_array())
    for (const json& cj : *ch) BuildNode(world, cj, &go->transform(), ctx);
  return go;
}
}  // namespace

GameObject* InstantiateJson(World& world, const json& node, Transform* parent, const std::string& sourceName) {
  world.BeginBuild();
  LoadContext ctx(world, nullptr, sourceName);
  GameObject* root = BuildNode(world, node, parent, ctx);
  // Has to come before RunCreate, so that creation hooks find bindings and references resolved.
  ctx.Finish();
  world.EndBuild();
  if (root) world.RunCreate(root);
  return root;
}

// Sets no tBuilding, since a plain reference gives no ownership to share: built this way outside
// any other build, the objects get no source node and can't be cloned.
GameObject* Instantiate(World& world, const Template& tmpl, Transform* parent) {
  return InstantiateJson(world, tmpl.root(), parent, tmpl.name());
}

GameObject* Instantiate(World& world, const TemplateRef& tmpl, Transform* parent) {
  if (!tmpl) return nullptr;
  // The old value is put back instead of null because creation hooks run inside this call and may
  // instantiate templates of their own.
  const auto* was = tBuilding;
  tBuilding = &tmpl;
  GameObject* root = Instantiate(world, *tmpl, parent);
  tBuilding = was;
  return root;
}

GameObject* CloneObject(const GameObject& source, Transform* parent) {
  std::shared_ptr<const json> node = source.sourceNode();
  if (!node) {
    LogWarning("cannot copy " + source.transform().Path() + ": it was not built from a template");
    return nullptr;
  }
  const auto* wasTmpl = tBuilding;
  const auto* wasNode = tBuildingNode;
  // SourceOf prefers tBuilding, so it has to be cleared, or the copy's nodes would be tied to
  // whatever template is being built around this call.
  tBuilding = nullptr;
  tBuildingNode = &node;
  // The copied node becomes the root of its own build, so an empty path now means the copy, even
  // where the source was a child in its template; paths starting with / still search the world.
  GameObject* copy = InstantiateJson(source.world(), *node, parent, "copy of " + source.transform().Path());
  tBuilding = wasTmpl;
  tBuildingNode = wasNode;
  return copy;
}

}  // namespace bs
