// Animatable properties: the named channels an animation track can drive on
// a GameObject. A property is either numeric (1..4 floats, sampled linearly,
// or stepped when `stepped` is set) or name-valued (a sprite name, always
// stepped).
//
// Built in (the same clip works on a sprite rig and on its UI twin):
//   "position" (x, y; z left alone), "position.x", "position.y", "position.z"
//               local position; on UI objects x and y are the anchored position
//   "scale" (x, y), "scale.x", "scale.y"
//   "rotation"  (local z, degrees)
//   "color" (r, g, b, a) and "alpha" of the SpriteRenderer, else of the UI graphic
//   "active"    (1 / 0 or true / false, stepped)
//   "sprite"    (by SpriteLibrary name, stepped) of the SpriteRenderer, else
//               of the UI image; "" or null clears it
// Other modules add their own (a UI image's colour, say) with Register before
// any template that uses them is loaded: tracks resolve their property when
// the clip is parsed, and an unknown name is logged and the track dropped.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bs {

class GameObject;

struct AnimatableProperty {
  enum class Kind { Number, Name };

  std::string name;
  Kind kind = Kind::Number;
  /// Floats per value (1..4) for numeric properties.
  int size = 1;
  /// Numeric but switched at keys instead of interpolated (e.g. "active").
  bool stepped = false;
  /// Values used for components a key leaves out (alpha of an RGB colour).
  float defaults[4] = {0, 0, 0, 1};
  /// Reads the current value; false when the object lacks what it drives.
  std::function<bool(GameObject&, float* out)> get;
  /// Writes a value; false when the object lacks what it drives.
  std::function<bool(GameObject&, const float* in)> set;
  /// Writes a name-valued key; false when the object lacks what it drives.
  std::function<bool(GameObject&, const std::string& value)> setName;
};

class AnimatableProperties {
 public:
  /// The process-wide table, with the built-in properties in it.
  static AnimatableProperties& Get();
  /// Adds or replaces a property. Earlier pointers stay valid (a replaced
  /// entry is kept, so clips parsed before keep their old behaviour).
  void Register(AnimatableProperty property);
  /// Registers a numeric channel from float getter and setter.
  void RegisterFloat(std::string name, std::function<bool(GameObject&, float&)> get,
                     std::function<bool(GameObject&, float)> set);
  /// The property, or null.
  const AnimatableProperty* Find(std::string_view name) const;

 private:
  AnimatableProperties();
  std::map<std::string, const AnimatableProperty*, std::less<>> byName_;
  std::vector<std::unique_ptr<AnimatableProperty>> storage_;
};

}  // namespace bs
