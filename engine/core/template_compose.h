// Template composition: a pure JSON step that turns a template written with
// instances and presets into the plain object tree the loader builds.
//
// An instance node puts another template in place and changes its parts:
//   { "instance": "shared/toggle", "name": "toggle_music",
//     "position": [...], "active": false,          (replace the instance root's)
//     "override": { "":   { "RectTransform": { "anchoredPosition": [-200, 165] } },
//                   "on": { "Image": { "sprite": "btn_music_on" }, "active": true } },
//     "components": [ ... ],                       (added to the instance root)
//     "children": [ ... ] }                        (added after its children)
// Override keys are child paths of the instanced tree ("" is its root); under
// a path, a component type names the first component of that type and sets
// its keys, any other key is an object field (name, active, layer, position,
// rotation, scale).
//
// A component may name a preset; the preset's keys come first and the
// component's own keys win:
//   { "type": "Text", "preset": "label", "fontSize": 28 }
// Presets live in one document { "presets": { "label": { "type": "Text", ... } } }
// and may build on another preset with their own "preset" key. A preset with
// a "type" may only be used on that component type.
//
// Template names are the file's path under the library folder without ".json"
// ("common/boy", "shared/keypad_button"); a name without a folder is looked up
// beside the template that names it. Names are letters, digits, '_' and '-'
// with at most one '/': nothing leaves the library folder.
//
// Missing templates and presets, cycles and bad overrides are reported with
// the template, the object path and the key; the node in question is left out
// or kept plain, never expanded without end.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bs {

/// One problem found while composing.
struct ComposeProblem {
  std::string file;  ///< template name the node was written in
  std::string path;  ///< object path from that template's root ("boy/top/top1")
  std::string key;   ///< the key at fault ("instance", "preset", an override key)
  std::string what;
  /// "file: path: key: what", the form every log line and check report uses.
  std::string ToString() const;
};

/// Where instance names and presets come from.
struct ComposeSource {
  /// The raw document of a template by its full name, or nullopt when absent.
  std::function<std::optional<nlohmann::json>(const std::string& name)> load;
  /// The presets document ({"presets": {...}}), or null when there are none.
  nlohmann::json presets;
};

/// Whether `node` (or anything under it) uses an instance or a preset.
bool NeedsComposing(const nlohmann::json& node);

/// Expands every instance and preset of `root`, written as template `name`.
/// Problems are appended to `problems`; the result is always a usable tree.
nlohmann::json ComposeTemplate(const std::string& name, const nlohmann::json& root, const ComposeSource& source,
                               std::vector<ComposeProblem>& problems);

/// Whether `name` is a valid template name (see above).
bool IsTemplateName(const std::string& name);
/// The full name of `ref` as named from template `from` ("boy" from
/// "common/ui" is "common/boy").
std::string ResolveTemplateName(const std::string& from, const std::string& ref);

/// A template library on disk: `<folder>/<name>.json` and `<folder>/presets.json`.
ComposeSource FolderSource(const std::string& folder);
/// The library folder of a template file: the nearest folder at or above the
/// file's own (two levels at most) that holds presets.json, else the file's
/// own folder.
std::string LibraryFolderOf(const std::string& templateFile);

}  // namespace bs
