/*
 * Checks template JSON against the field tables of component types and turns checked values into
 * engine vectors, colours and enum indices. ValidateTemplate walks a template as plain JSON: every
 * node goes through its key checks, then its components, then its children, and problems pile up
 * in one list instead of ending the walk. For a component with a field table, CheckField tests a
 * value's shape first; only a value that passes goes on to the tests that need the tree, which
 * look up reference paths and handler targets. The JsonVec and JsonColor readers expect the same
 * order: check, then read.
 */
#include "engine/core/fields.h"

#include <cstdio>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace bs {

using nlohmann::json;

std::string TemplateProblem::Line() const { return file + ": " + path + ": " + key + ": " + message; }

// Linear search; the first entry with the key wins. The pointer points into the vector, so it must
// not be kept across a change to the list.
const FieldSpec* FieldList::Find(std::string_view key) const {
  for (const FieldSpec& f : fields)
    if (f.key == key) return &f;
  return nullptr;
}

// ---- value forms ----

namespace {
// Formats limits and values for messages: 500 gives "500", 2.5 gives "2.5". Whole numbers from
// 1e15 up, infinities and NaN take the %.9g branch, which keeps the default float limit short
// instead of printing 39 digits.
std::string Number(double v) {
  char buf[40];
  if (std::isfinite(v) && std::floor(v) == v && std::fabs(v) < 1e15)
    std::snprintf(buf, sizeof buf, "%.0f", v);
  else
    std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

// Accepts both vector forms. The size limits apply to arrays alone; in an object, maxSize decides
// whether "z" is a legal key.
bool IsVector(const json& j, std::size_t minSize, std::size_t maxSize) {
  if (j.is_array()) {
    if (j.size() < minSize || j.size() > maxSize) return false;
    for (const json& v : j)
      if (!v.is_number() || !std::isfinite(v.get<double>())) return false;
    return true;
  }
  // An object may name just some of its axes, or none: JsonVec2 and JsonVec3 fill the rest from
  // their fallback, so {"y": 5} changes y alone.
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      const bool axis = it.key() == "x" || it.key() == "y" || (maxSize == 3 && it.key() == "z");
      if (!axis || !it->is_number() || !std::isfinite(it->get<double>())) return false;
    }
    return true;
  }
  return false;
}

// Parses six or eight hex digits, with or without the leading '#'. "#ff8000" becomes 255, 128, 0
// with alpha 255, and "ff800080" has alpha 128.
std::optional<Color> ParseHex(std::string s) {
  if (!s.empty() && s[0] == '#') s = s.substr(1);
  if (s.size() != 6 && s.size() != 8) return std::nullopt;
  // Must come before the stoi calls below, which throw on text without digits and would also
  // accept a sign or leading space. The cast is needed because isxdigit is undefined for negative
  // char values.
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
  auto hex = [&](std::size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16); };
  return Color::Bytes(hex(0), hex(2), hex(4), s.size() == 8 ? hex(6) : 255);
}

std::string NameList(const std::vector<std::string>& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + names[i];
  return out;
}

const char* NameKindWord(NameKind k) {
  switch (k) {
    case NameKind::Sprite: return "sprite";
    case NameKind::Template: return "template";
    case NameKind::Sound: return "sound";
    case NameKind::TextKey: break;
  }
  return "text key";
}

// Returns a reference into `names`, so that object must outlive the result. The function may be
// empty and has to be tested before it is called.
const std::function<bool(std::string_view)>& LookupFor(const NameLookups& names, NameKind k) {
  switch (k) {
    case NameKind::Sprite: return names.sprite;
    case NameKind::Template: return names.templateName;
    case NameKind::Sound: return names.sound;
    case NameKind::TextKey: break;
  }
  return names.textKey;
}

// Checks one binding object by itself; whether its target exists is left to
// Validator::CheckBinding. "path", "component" and "args" are optional, "method" is not.
std::string CheckBindingShape(const json& b) {
  if (!b.is_object()) return "a handler binding must be an object";
  for (auto it = b.begin(); it != b.end(); ++it) {
    const std::string& k = it.key();
    if (k == "path" || k == "component" || k == "method") {
      if (!it->is_string()) return "\"" + k + "\" of a handler binding must be a text";
    } else if (k == "args") {
      if (!it->is_array()) return "\"args\" of a handler binding must be a list";
    } else {
      // Unknown keys are refused, so a misspelt optional key such as "arg" is reported rather than
      // silently ignored.
      return "unknown key \"" + k + "\" in a handler binding";
    }
  }
  // Relies on the loop above having refused a "method" that is not a string, since value() throws
  // on a type mismatch. A missing and an empty method are treated alike.
  if (b.value("method", "").empty()) return "a handler binding needs a \"method\"";
  return "";
}
}  // namespace

Vec2 JsonVec2(const json& j, Vec2 fallback) {
  // Elements after the second are ignored here; it is CheckField that holds a 2D field to exactly
  // two.
  if (j.is_array() && j.size() >= 2) return {j[0].get<float>(), j[1].get<float>()};
  if (j.is_object()) return {j.value("x", fallback.x), j.value("y", fallback.y)};
  if (j.is_null()) return fallback;
  throw std::invalid_argument("expected [x, y], got " + j.dump());
}

// A two-element array is valid and keeps the fallback's z: [4, 5] with a fallback z of 2 gives (4,
// 5, 2).
Vec3 JsonVec3(const json& j, Vec3 fallback) {
  if (j.is_array() && j.size() >= 2)
    return {j[0].get<float>(), j[1].get<float>(), j.size() >= 3 ? j[2].get<float>() : fallback.z};
  if (j.is_object()) return {j.value("x", fallback.x), j.value("y", fallback.y), j.value("z", fallback.z)};
  if (j.is_null()) return fallback;
  throw std::invalid_argument("expected [x, y, z], got " + j.dump());
}

// Unlike the vector readers, a value of the wrong overall shape gives the fallback instead of
// throwing. Alpha defaults to 1 when the array has three parts.
Color JsonColor(const json& j, Color fallback) {
  if (j.is_array() && j.size() >= 3)
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() >= 4 ? j[3].get<float>() : 1.f};
  if (j.is_string()) return ParseHex(j.get<std::string>()).value_or(fallback);
  return fallback;
}

// Checks the count of the parts and that they are finite, not that they lie in 0..1, so [2, 1, 1]
// passes.
std::string CheckColour(const json& j) {
  if (j.is_array() && j.size() >= 3 && j.size() <= 4) {
    for (const json& v : j)
      if (!v.is_number() || !std::isfinite(v.get<double>())) return "a colour's parts must be numbers";
    return "";
  }
  if (j.is_string() && ParseHex(j.get<std::string>())) return "";
  return "expected a colour ([r, g, b, a] or \"#rrggbb\"), got " + j.dump();
}

// Takes an index or an exact, case-sensitive name. With three names, 2 is valid while 3 and -1
// give -1; a float such as 2.0 is refused even though it is whole.
int EnumIndex(const json& value, const std::vector<std::string>& names) {
  if (value.is_number_integer()) {
    const auto v = value.get<long long>();
    return v >= 0 && v < static_cast<long long>(names.size()) ? static_cast<int>(v) : -1;
  }
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == s) return static_cast<int>(i);
  }
  return -1;
}

// Returns the first problem found. Each case tests the JSON type before calling get, so a wrong
// type becomes a message and not an exception.
std::string CheckField(const FieldSpec& f, const json& v, const NameLookups& names) {
  std::string why;
  switch (f.kind) {
    case FieldKind::Number: {
      if (!v.is_number()) return "expected a number, got " + v.dump();
      const double d = v.get<double>();
      // NaN fails both comparisons, so it is out of every range.
      if (!(d >= f.range.min && d <= f.range.max))
        return Number(d) + " is out of range (" + Number(f.range.min) + " to " + Number(f.range.max) + ")";
      // The range test alone would let 2.5 through for an integer member, and the reader's cast
      // would then cut it to 2. A value written as 3.0 passes.
      if (f.whole && d != std::floor(d)) return "expected a whole number, got " + Number(d);
      break;
    }
    case FieldKind::Bool:
      if (!v.is_boolean()) return "expected true or false, got " + v.dump();
      break;
    case FieldKind::Text:
      if (!v.is_string()) return "expected a text, got " + v.dump();
      break;
    case FieldKind::Colour:
      why = CheckColour(v);
      if (!why.empty()) return why;
      break;
    case FieldKind::Vec2:
      if (!IsVector(v, 2, 2)) return "expected [x, y], got " + v.dump();
      break;
    case FieldKind::Vec3:
      if (!IsVector(v, 2, 3)) return "expected [x, y, z], got " + v.dump();
      break;
    case FieldKind::Enum:
      if (EnumIndex(v, f.names) < 0) return "unknown value " + v.dump() + " (one of " + NameList(f.names) + ")";
      break;
    case FieldKind::Name: {
      if (!v.is_string()) return std::string("expected a ") + NameKindWord(f.nameKind) + " name, got " + v.dump();
      const std::string& n = v.get_ref<const std::string&>();
      // An empty name counts as "none" and passes, as does any name when no lookup was supplied
      // for its kind.
      if (const auto& exists = LookupFor(names, f.nameKind); exists && !n.empty() && !exists(n))
        return std::string("no ") + NameKindWord(f.nameKind) + " \"" + n + "\"";
      break;
    }
    case FieldKind::Reference:
      if (!v.is_string()) return "expected a path, got " + v.dump();
      break;
    case FieldKind::Handler:
      // A list is checked entry by entry and stops at the first bad binding; an empty list is
      // valid and binds nothing.
      if (v.is_array()) {
        for (const json& b : v)
          if (why = CheckBindingShape(b); !why.empty()) return why;
      } else if (why = CheckBindingShape(v); !why.empty()) {
        return why;
      }
      break;
    case FieldKind::Custom:
      break;
  }
  // Reached only when the kind's own test has passed, so an extra check can rely on the value's
  // shape. Custom fields have no such test, and their check must handle any JSON type.
  return f.check ? f.check(v, names) : std::string();
}

// Fields without a dump function, such as those from MakeHandlerSpec, are left out. If two fields
// share a key, the later one's value stays.
json DumpFields(const FieldList& fields, const Component& c) {
  json out = json::object();
  for (const FieldSpec& f : fields.fields)
    if (f.dump) out[f.key] = f.dump(c);
  return out;
}

// Compares position by position over the wanted parameters only, so surplus arguments are allowed.
// With a binding's [5] and an event passing a float, a one-parameter method is tested against the
// int alone and the event's value is not considered.
std::string CheckHandlerArgs(const std::vector<ArgKind>& have, const std::vector<ArgKind>& want) {
  if (have.size() < want.size())
    return "wants " + DescribeArgs(want) + ", the binding gives " + DescribeArgs(have);
  for (std::size_t i = 0; i < want.size(); ++i)
    if (!ArgFits(*have[i].type, *want[i].type))
      return "wants " + DescribeArgs(want) + ", the binding gives " + DescribeArgs(have) + " (argument " +
             std::to_string(i) + " does not fit)";
  return "";
}

// ---- field kinds that need the tree ----

namespace detail {

std::string PathOf(const GameObject* go) { return go ? go->transform().Path() : std::string(); }

// The empty key files the problem under the field being read, so callers need not know its name.
void WarnNoComponent(LoadContext& ctx, std::string_view type, const std::string& path) {
  ctx.Problem("", "no " + std::string(type) + " at \"" + path + "\"");
}

// Builds a field whose reader only queues the lookup, because the target object may not have been
// created yet when the path is read.
FieldSpec MakeReferenceSpec(std::string key, std::function<void(Component&, GameObject*, LoadContext&)> resolved,
                            FieldDump dump, std::string_view wanted) {
  FieldSpec f;
  f.key = std::move(key);
  f.kind = FieldKind::Reference;
  // `wanted` is copied into a string because the view may not outlive this call, while the reader
  // lives as long as the field table. `resolved` is copied again into the queued call for the same
  // reason.
  f.read = [resolved, wanted = std::string(wanted)](Component& c, const json& v, LoadContext& ctx) {
    Component* self = &c;  // the component outlives the load context's deferred calls
    LoadContext* cx = &ctx;
    ctx.ResolveLater(v.get<std::string>(), [self, cx, resolved](GameObject* go) { resolved(*self, go, *cx); },
                     wanted);
  };
  f.dump = std::move(dump);
  return f;
}

// Keeps the event's argument kinds as data, which lets the Validator test a handler's parameters
// without a component or an event. No dump is set.
FieldSpec MakeHandlerSpec(std::string key, std::vector<ArgKind> eventArgs,
                          std::function<void(Component&, const json&, LoadContext&)> bind) {
  FieldSpec f;
  f.key = std::move(key);
  f.kind = FieldKind::Handler;
  f.eventArgs = std::move(eventArgs);
  f.read = std::move(bind);
  return f;
}

}  // namespace detail

// ---- checking without a World ----

namespace {

// Holds one validation run. `root` and `names` are references, so both must outlive it; all
// methods report through Add.
struct Validator {
  const json& root;
  std::string file;
  const NameLookups& names;
  std::vector<TemplateProblem> out;

  void Add(const std::string& path, std::string key, std::string message) {
    out.push_back({file, path, std::move(key), std::move(message)});
  }

  // The node at `path` from the root, like Transform::Find.
  const json* Resolve(const std::string& path) const {
    // The root's own name is not part of a path: "" gives the root itself, and "UI/PlayBtn" starts
    // among its children. Empty parts are skipped, so "UI//PlayBtn" finds the same node.
    const json* cur = &root;
    std::string_view rest = path;
    while (!rest.empty()) {
      const auto slash = rest.find('/');
      const std::string_view part = rest.substr(0, slash);
      rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
      if (part.empty()) continue;
      const json* next = nullptr;
      // The first child with a matching name is taken, with no return to a later sibling of the
      // same name if the rest of the path fails. Unnamed children match "GameObject".
      if (auto ch = cur->find("children"); ch != cur->end() && ch->is_array())
        for (const json& c : *ch)
          if (c.is_object() && c.value("name", std::string("GameObject")) == part) { next = &c; break; }
      if (!next) return nullptr;
      cur = next;
    }
    return cur;
  }

  static std::vector<ArgKind> FixedArgs(const json& binding) {
    std::vector<ArgKind> kinds;
    if (auto a = binding.find("args"); a != binding.end() && a->is_array())
      for (const json& v : *a) {
        // The integer test must come before is_number, which is true for integers too. [1, 2.5,
        // "a"] gives int, float, string.
        if (v.is_boolean()) kinds.push_back(ArgKindOf<bool>());
        else if (v.is_number_integer()) kinds.push_back(ArgKindOf<int>());
        else if (v.is_number()) kinds.push_back(ArgKindOf<float>());
        else if (v.is_string()) kinds.push_back(ArgKindOf<std::string>());
        else kinds.push_back({&typeid(void), "nothing"});
      }
    return kinds;
  }

  // Expects a binding that has passed CheckBindingShape, so the value() calls meet only strings.
  // `where` is the object that owns the field, not the handler's target.
  void CheckBinding(const std::string& where, const std::string& key, const FieldSpec& f, const json& b) {
    const std::string path = b.value("path", "");
    const std::string type = b.value("component", "");
    const std::string method = b.value("method", "");
    // Such a path names an object outside this template, which cannot be looked up here.
    if (!path.empty() && path[0] == '/') return;
    const json* target = Resolve(path);
    if (!target) {
      Add(where, key, "handler " + method + ": no object at path \"" + path + "\"");
      return;
    }
    auto& handlers = HandlerRegistry::Get();
    if (auto comps = target->find("components"); comps != target->end() && comps->is_array())
      for (const json& c : *comps) {
        const std::string t = c.is_object() ? c.value("type", "") : "";
        // Without a "component" in the binding, every component on the target is a candidate.
        if (t.empty() || (!type.empty() && t != type)) continue;
        // Candidates lacking the method are passed over; the first one that has it settles the
        // check, and later components are not looked at.
        if (!handlers.FindWithBases(t, method)) continue;
        // A handler registered without parameter information counts as found, but its arguments
        // are not compared.
        if (const auto* params = handlers.ParamsWithBases(t, method)) {
          std::vector<ArgKind> have = FixedArgs(b);
          // The binding's own arguments come first and the event's follow; CheckHandlerArgs
          // compares by position, so this order matters.
          have.insert(have.end(), f.eventArgs.begin(), f.eventArgs.end());
          if (std::string why = CheckHandlerArgs(have, *params); !why.empty())
            Add(where, key, "handler " + t + "." + method + " " + why);
        }
        return;
      }
    Add(where, key,
        "no handler " + (type.empty() ? std::string("?") : type) + "." + method + " on " + PathFromRoot(path));
  }

  // Adds the root's name, which binding paths leave out, so that messages match the object paths
  // used elsewhere: "UI/PlayBtn" under "Canvas" reads "Canvas/UI/PlayBtn".
  std::string PathFromRoot(const std::string& path) const {
    const std::string rootName = root.value("name", std::string("GameObject"));
    return path.empty() ? rootName : rootName + "/" + path;
  }

  // Without a usable, registered type there is no table to check against, so each of the early
  // returns reports one problem and leaves the component's other keys alone.
  void Component(const std::string& where, const json& cj) {
    if (!cj.is_object()) {
      Add(where, "components", "a component must be an object");
      return;
    }
    const auto t = cj.find("type");
    if (t == cj.end() || !t->is_string() || t->get<std::string>().empty()) {
      Add(where, "components", "component without a type");
      return;
    }
    const std::string type = t->get<std::string>();
    auto& reg = ComponentRegistry::Get();
    if (!reg.Has(type)) {
      Add(where, "components", "unknown component type " + type);
      return;
    }
    const FieldList* fields = reg.Fields(type);
    if (!fields) return;  // reads its own keys
    for (auto it = cj.begin(); it != cj.end(); ++it) {
      const std::string& k = it.key();
      // A null value is treated as if the key were absent, before the table is consulted.
      if (k == "type" || k == "enabled" || it->is_null()) continue;
      const std::string key = type + "." + k;
      const FieldSpec* f = fields->Find(k);
      if (!f) {
        Add(where, key, "unknown key");
        continue;
      }
      // Skipping on failure protects the code below, which reads the value as a string or as
      // binding objects without testing it again.
      if (std::string why = CheckField(*f, *it, names); !why.empty()) {
        Add(where, key, why);
        continue;
      }
      if (f->kind == FieldKind::Reference) {
        const std::string path = it->get<std::string>();
        // An empty path resolves to the root and so passes. Only the object's existence is tested,
        // not whether it carries the component the reference needs.
        if ((path.empty() || path[0] != '/') && !Resolve(path)) Add(where, key, "no object at path \"" + path + "\"");
      } else if (f->kind == FieldKind::Handler) {
        if (it->is_array())
          for (const json& b : *it) CheckBinding(where, key, *f, b);
        else
          CheckBinding(where, key, *f, *it);
      }
    }
  }

  // Visits a node before its children, so problems come out in tree order. An empty parentPath
  // marks the root.
  void Node(const json& node, const std::string& parentPath) {
    if (!node.is_object()) {
      Add(parentPath.empty() ? "?" : parentPath, "children", "a template node must be an object");
      return;
    }
    std::string name = "GameObject";
    // Falls back to the same default name that Resolve uses, so an unnamed node is reported under
    // the name a path would use for it.
    if (auto it = node.find("name"); it != node.end() && it->is_string()) name = it->get<std::string>();
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    for (auto it = node.begin(); it != node.end(); ++it)
      if (std::string why = CheckNodeValue(it.key(), *it); !why.empty()) Add(path, it.key(), why);
    if (auto comps = node.find("components"); comps != node.end() && comps->is_array())
      for (const json& cj : *comps) Component(path, cj);
    if (auto ch = node.find("children"); ch != node.end() && ch->is_array())
      for (const json& c : *ch) Node(c, path);
  }
};

}  // namespace

std::vector<TemplateProblem> ValidateTemplate(const json& root, const std::string& file, const NameLookups& names) {
  Validator v{root, file, names, {}};
  // The empty parent path makes the root's own name the first part of every reported path.
  v.Node(root, "");
  // The move is needed because a member of a local is not moved from automatically on return;
  // without it the whole list would be copied.
  return std::move(v.out);
}

}  // namespace bs
