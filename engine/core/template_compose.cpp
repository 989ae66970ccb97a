/*
 * Turns a template's JSON with instances and presets into a plain tree by copying nodes and
 * filling them in. ComposeTemplate hands the root to a Composer, whose Expand walks the tree and
 * sends instance nodes to ExpandInstance; that gets the named template from Composed and lays the
 * node's own fields, overrides, components and children over a copy. Composed calls Expand again
 * for the named template, so they recurse through each other, and a shared stack of template names
 * stops cycles. Problems go to one list and the walk carries on. The functions at the end check
 * names and read templates and presets from a folder.
 */
#include "engine/core/template_compose.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/log.h"

namespace bs {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Nested instances deeper than this are a mistake, not a design.
constexpr std::size_t kMaxDepth = 16;

bool IsObjectField(const std::string& k) {
  return k == "name" || k == "active" || k == "layer" || k == "position" || k == "rotation" || k == "scale";
}

// An unnamed node answers to "GameObject", both in the paths of problems and in override lookups.
std::string NodeName(const json& node) {
  if (node.is_object())
    if (auto it = node.find("name"); it != node.end() && it->is_string()) return it->get<std::string>();
  return "GameObject";
}

std::string Join(const std::string& a, const std::string& b) { return a.empty() ? b : a + "/" + b; }

// The node at `path` (names joined by '/') under `root`, or null.
json* FindChild(json& root, const std::string& path) {
  json* at = &root;
  std::size_t start = 0;
  // Takes one name per turn: for "top/top1" the first turn has part "top" and moves start to 4,
  // the second has "top1" and moves it to 8, which ends the loop. An empty path skips the loop and
  // gives the root itself.
  while (start < path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    start = slash == std::string::npos ? path.size() : slash + 1;
    auto ch = at->find("children");
    if (ch == at->end() || !ch->is_array()) return nullptr;
    json* next = nullptr;
    for (json& c : *ch)
      if (NodeName(c) == part) {
        // Among siblings of the same name the first one wins.
        next = &c;
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return at;
}

// One run of composing. It keeps references to the source and the problem list, so both must
// outlive it.
class Composer {
 public:
  Composer(const ComposeSource& source, std::vector<ComposeProblem>& problems)
      : source_(source), problems_(problems) {}

  // `file` is the template the node was written in: short names are resolved against it and
  // problems are filed under it. `parentPath` is empty at that template's root. A node that is not
  // an object comes back as it is.
  json Expand(const std::string& file, const json& node, const std::string& parentPath,
              std::vector<std::string>& stack) {
    if (!node.is_object()) return node;
    const std::string path = Join(parentPath, NodeName(node));
    if (node.contains("instance")) return ExpandInstance(file, node, path, stack);
    json out = node;
    if (auto comps = out.find("components"); comps != out.end() && comps->is_array())
      for (json& c : *comps) c = WithPreset(file, path, c);
    if (auto ch = out.find("children"); ch != out.end() && ch->is_array())
      for (json& c : *ch) c = Expand(file, c, path, stack);
    return out;
  }

 private:
  void Report(const std::string& file, const std::string& path, const std::string& key, const std::string& what) {
    problems_.push_back({file, path, key, what});
  }

  // The fully composed tree of template `full`, composed once per run.
  const json* Composed(const std::string& full, const std::string& file, const std::string& path,
                       std::vector<std::string>& stack) {
    // A finished template is reused, so problems inside it are reported once however many nodes
    // name it. The failures below are not stored, so each node naming a missing template gets its
    // own report.
    if (auto it = done_.find(full); it != done_.end()) return &it->second;
    // If "common/ui" holds "common/boy" and that names "common/ui" again, the stack is {common/ui,
    // common/boy} and the report reads "common/ui -> common/boy -> common/ui".
    if (std::find(stack.begin(), stack.end(), full) != stack.end()) {
      std::string chain;
      for (const auto& s : stack) chain += s + " -> ";
      Report(file, path, "instance", "instance cycle: " + chain + full);
      return nullptr;
    }
    if (stack.size() >= kMaxDepth) {
      Report(file, path, "instance", "instances nested more than " + std::to_string(kMaxDepth) + " deep");
      return nullptr;
    }
    std::optional<json> raw = source_.load ? source_.load(full) : std::nullopt;
    if (!raw) {
      Report(file, path, "instance", "no template named \"" + full + "\"");
      return nullptr;
    }
    stack.push_back(full);
    // Starts with an empty path and `full` as the file, so a problem inside is filed under the
    // template that holds it, not the one that asked for it.
    json composed = Expand(full, *raw, "", stack);
    stack.pop_back();
    // std::map keeps its elements in place on insertion, so the pointer stays good while further
    // templates are added.
    return &done_.emplace(full, std::move(composed)).first->second;
  }

  json ExpandInstance(const std::string& file, const json& node, const std::string& path,
                      std::vector<std::string>& stack) {
    // Whatever fails, the node keeps its place and name so paths stay put.
    json plain = json::object();
    plain["name"] = NodeName(node);
    const json& ref = node["instance"];
    if (!ref.is_string()) {
      Report(file, path, "instance", "must be a template name, got " + ref.dump());
      return plain;
    }
    const std::string full = ResolveTemplateName(file, ref.get<std::string>());
    // Checked before anything is loaded; "../x" fails here because '.' is not a name character.
    if (!IsTemplateName(full)) {
      Report(file, path, "instance", "\"" + ref.get<std::string>() + "\" is not a template name");
      return plain;
    }
    const json* base = Composed(full, file, path, stack);
    if (!base) return plain;
    // A copy, because the stored tree serves other instances too and must not pick up this node's
    // changes.
    json out = *base;
    if (!out.is_object()) {
      Report(file, path, "instance", "template \"" + full + "\" is not an object");
      return plain;
    }
    for (auto it = node.begin(); it != node.end(); ++it) {
      const std::string& k = it.key();
      if (k == "instance" || k == "override" || k == "components" || k == "children") continue;
      if (IsObjectField(k))
        out[k] = it.value();
      else
        Report(file, path, k, "unknown key on an instance of \"" + full + "\"");
    }
    // Runs after the node's own fields and before its added parts: a "position" under "" beats the
    // one beside "instance", and the components and children appended below are out of reach of
    // override paths.
    if (auto ov = node.find("override"); ov != node.end()) ApplyOverrides(file, path, full, *ov, out);
    if (auto comps = node.find("components"); comps != node.end() && comps->is_array())
      for (const json& c : *comps) out["components"].push_back(WithPreset(file, path, c));
    if (auto ch = node.find("children"); ch != node.end() && ch->is_array())
      for (const json& c : *ch) out["children"].push_back(Expand(file, c, path, stack));
    return out;
  }

  // Changes `out` in place. A bad entry is reported and skipped while the others still apply.
  void ApplyOverrides(const std::string& file, const std::string& path, const std::string& full, const json& ov,
                      json& out) {
    if (!ov.is_object()) {
      Report(file, path, "override", "must map child paths to changes");
      return;
    }
    for (auto pit = ov.begin(); pit != ov.end(); ++pit) {
      const std::string& childPath = pit.key();
      const std::string where = Join(path, childPath);
      json* target = FindChild(out, childPath);
      if (!target) {
        Report(file, path, "override/" + childPath, "\"" + full + "\" has no object at \"" + childPath + "\"");
        continue;
      }
      if (!pit->is_object()) {
        Report(file, where, "override/" + childPath, "must map component types and fields to values");
        continue;
      }
      for (auto it = pit->begin(); it != pit->end(); ++it) {
        const std::string& k = it.key();
        const std::string key = "override/" + Join(childPath, k);
        if (IsObjectField(k)) {
          (*target)[k] = it.value();
          continue;
        }
        json* comp = nullptr;
        if (auto comps = target->find("components"); comps != target->end() && comps->is_array())
          for (json& c : *comps)
            if (c.is_object() && c.value("type", "") == k) {
              comp = &c;
              break;
            }
        if (!comp) {
          Report(file, where, key, "no " + k + " component there to override");
          continue;
        }
        if (!it->is_object()) {
          Report(file, where, key, "must map keys to values");
          continue;
        }
        // The override's preset is merged first, with k as the type, so a preset made for another
        // type is refused. Whole values are replaced: an "anchoredPosition" of [-200, 165] takes
        // the place of the old array.
        json changes = WithPreset(file, where, *it, k);
        for (auto f = changes.begin(); f != changes.end(); ++f) (*comp)[f.key()] = f.value();
      }
    }
  }

  // `comp` with its preset's keys under its own; `type` names the component
  // type when `comp` is an override (which carries none).
  json WithPreset(const std::string& file, const std::string& path, const json& comp, std::string type = {}) {
    if (!comp.is_object() || !comp.contains("preset")) return comp;
    if (type.empty()) type = comp.value("type", "");
    json merged = json::object();
    std::set<std::string> seen;
    json name = comp["preset"];
    // Collect the chain outermost first, then lay it down innermost first.
    std::vector<const json*> chain;
    // Follows "preset" from one preset to the next until one has none. A fault ends the walk, but
    // the presets gathered before it are still merged.
    while (!name.is_null()) {
      if (!name.is_string()) {
        Report(file, path, "preset", "must be a preset name, got " + name.dump());
        break;
      }
      const std::string n = name.get<std::string>();
      if (!seen.insert(n).second) {
        Report(file, path, "preset", "preset cycle through \"" + n + "\"");
        break;
      }
      const json* p = FindPreset(n);
      if (!p) {
        Report(file, path, "preset", "no preset named \"" + n + "\"");
        break;
      }
      // Tested at each link, so a base preset must fit the component's type as well.
      if (auto t = p->find("type"); t != p->end() && t->is_string() && !type.empty() && *t != type) {
        Report(file, path, "preset", "preset \"" + n + "\" is for " + t->get<std::string>() + ", not " + type);
        break;
      }
      chain.push_back(p);
      name = p->contains("preset") ? (*p)["preset"] : json();
    }
    // If "title" builds on "label", the chain is {title, label} and label is written first. A
    // fontSize of 20 in label, 24 in title and 28 in the component ends as 28, or as 24 if the
    // component sets none. A preset's type is only compared, never copied.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
      for (auto f = (*it)->begin(); f != (*it)->end(); ++f)
        if (f.key() != "preset" && f.key() != "type") merged[f.key()] = f.value();
    for (auto f = comp.begin(); f != comp.end(); ++f)
      if (f.key() != "preset") merged[f.key()] = f.value();
    return merged;
  }

  const json* FindPreset(const std::string& n) const {
    const json& all = source_.presets;
    if (!all.is_object()) return nullptr;
    auto p = all.find("presets");
    if (p == all.end() || !p->is_object()) return nullptr;
    auto it = p->find(n);
    return it != p->end() && it->is_object() ? &*it : nullptr;
  }

  const ComposeSource& source_;
  std::vector<ComposeProblem>& problems_;
  std::map<std::string, json> done_;
};

bool NameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

std::string ComposeProblem::ToString() const {
  return file + ": " + (path.empty() ? std::string("(root)") : path) + ": " + key + ": " + what;
}

// Looks for the bare keys at any depth, component values included, so it may say true for a tree
// that Expand would leave as it is.
bool NeedsComposing(const json& node) {
  if (node.is_array()) return std::any_of(node.begin(), node.end(), [](const json& c) { return NeedsComposing(c); });
  if (!node.is_object()) return false;
  if (node.contains("instance") || node.contains("preset")) return true;
  return std::any_of(node.begin(), node.end(), [](const json& c) { return NeedsComposing(c); });
}

json ComposeTemplate(const std::string& name, const json& root, const ComposeSource& source,
                     std::vector<ComposeProblem>& problems) {
  Composer c(source, problems);
  // The stack begins with the template itself, so an instance of `name` inside its own tree is
  // caught as a cycle, and the root counts toward kMaxDepth.
  std::vector<std::string> stack{name};
  return c.Expand(name, root, "", stack);
}

// "shared/toggle" passes with one slash and "a/b/c" fails with two. A slash at either end fails
// because the folder or file part would be empty.
bool IsTemplateName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  int slashes = 0;
  for (char c : name) {
    if (c == '/')
      ++slashes;
    else if (!NameChar(c))
      return false;
  }
  return slashes <= 1;
}

// For "common/ui" rfind gives 6, so substr(0, 7) keeps "common/" with its slash. A `from` without
// a folder leaves `ref` unchanged.
std::string ResolveTemplateName(const std::string& from, const std::string& ref) {
  if (ref.find('/') != std::string::npos) return ref;
  const auto slash = from.rfind('/');
  return slash == std::string::npos ? ref : from.substr(0, slash + 1) + ref;
}

namespace {
std::optional<json> ReadJsonFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  // The last argument turns exceptions off, so malformed text yields a discarded value. That case
  // is logged, while a file that cannot be opened gives nullopt silently.
  json j = json::parse(ss.str(), nullptr, false);
  if (j.is_discarded()) {
    LogError("malformed template JSON in " + p.string());
    return std::nullopt;
  }
  return j;
}
}  // namespace

ComposeSource FolderSource(const std::string& folder) {
  ComposeSource s;
  // The folder is captured by value because the function outlives this call. Templates are read
  // from disk at each call, the presets once below.
  s.load = [folder](const std::string& name) -> std::optional<json> {
    if (!IsTemplateName(name)) return std::nullopt;
    return ReadJsonFile(fs::path(folder) / (name + ".json"));
  };
  std::error_code ec;
  const fs::path presets = fs::path(folder) / "presets.json";
  if (fs::is_regular_file(presets, ec)) {
    if (auto j = ReadJsonFile(presets)) s.presets = std::move(*j);
  }
  return s;
}

std::string LibraryFolderOf(const std::string& templateFile) {
  fs::path dir = fs::path(templateFile).parent_path();
  std::error_code ec;
  fs::path at = dir;
  // For "lib/common/boy.json" this tries "lib/common" and then "lib", which is enough because a
  // template name has at most one folder.
  for (int up = 0; up < 2 && !at.empty(); ++up, at = at.parent_path())
    if (fs::is_regular_file(at / "presets.json", ec)) return at.string();
  return dir.string();
}

}  // namespace bs
