// Animation clips: keyed tracks on child paths plus named events, and the
// per-world clip library that lets templates share clips by name.
//
// Clip JSON (inline in an Animator state, or one entry of a library file):
//   { "length": 2.0,            // seconds; default: the last key or event time
//     "loop": true,             // default false
//     "tracks": [ { "path": "eye/eye1", "property": "sprite",
//                   "keys": [[0, "eye1"], [1.8, "eye1_close"], [1.9, "eye1"]] },
//                 { "path": "", "property": "scale", "keys": [[0, 1], [0.1, [1.1, 0.9]]] } ],
//     "events": [[0.5, "OnLaugh"], {"time": 1.0, "name": "OnDone"}] }
// "path" is relative to the animator's object ("" is the object itself).
// Numeric keys take a number (copied to every component), an array of up to
// `size` numbers (missing components come from the property's defaults), a
// "#rrggbb[aa]" colour, or true/false. Keys are sorted by time.
//
// Library file: { "clips": { "blink": {clip}, "laugh": {clip} } }; loaded
// under a library name, a clip is found as "<library>/<clip>".
//
// Bad input (wrong types, unknown properties, negative times) is logged with
// the source name and the offending track or key is dropped.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/property.h"
#include "engine/core/world.h"

namespace bs {

struct AnimKey {
  float time = 0;
  float value[4] = {0, 0, 0, 0};
  std::string name;  ///< name-valued properties only
};

struct AnimTrack {
  std::string path;
  const AnimatableProperty* property = nullptr;
  std::vector<AnimKey> keys;  ///< at least one, sorted by time
};

struct AnimEvent {
  float time = 0;
  std::string name;
};

struct AnimClip {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;  ///< sorted by time
};
using AnimClipRef = std::shared_ptr<const AnimClip>;

/// Parses one clip; problems are logged naming `source`. Never null.
AnimClipRef ParseAnimClip(const nlohmann::json& j, const std::string& name,
                          const std::string& source);

/// Index of the last key at or before t (0 before the first key).
std::size_t StepKeyIndex(const AnimTrack& track, float t);
/// Linear sample of a numeric track at t into out[size]; ends hold.
void SampleTrack(const AnimTrack& track, float t, float* out);

/// Clips shared by name within a world.
class AnimClipLibrary final : public Service {
 public:
  explicit AnimClipLibrary(World&) {}
  /// Adds every clip of a library document under "<library>/<clip>";
  /// returns how many were added.
  int AddLibrary(const std::string& library, const nlohmann::json& doc);
  /// Reads a library file; the library name is the file name without folder
  /// and extension. Missing or malformed: logged, 0.
  int LoadFile(const std::string& path);
  /// Adds or replaces one clip under `name`.
  void Add(const std::string& name, AnimClipRef clip);
  /// The clip, or null.
  AnimClipRef Find(std::string_view name) const;

 private:
  std::map<std::string, AnimClipRef, std::less<>> clips_;
};

}  // namespace bs
