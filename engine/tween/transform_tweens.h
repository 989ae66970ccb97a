// Ready-made tweens of transforms and plain values, and the short façade game
// code uses (bs::tween::MoveTo(...).SetEase(Ease::OutBack).OnComplete(fn)).
//
// Every tween here is bound to the object that owns the transform (or to the
// given owner) and dies with it. Rotation tweens go the shortest way round
// (350° to 10° turns +20°) unless made relative.
//
// Needs: tween.h (the manager is the world's TweenManager service).
// Limits: Vec3 rotations tween each Euler angle on its own.
#pragma once
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace bs {

/// The tween manager of the world `go` lives in.
TweenManager& TweensOf(const GameObject& go);

/// World position of `t` to `to`.
TweenHandle TweenPosition(Transform& t, Vec3 to, float duration);
/// Local position of `t` to `to`.
TweenHandle TweenLocalPosition(Transform& t, Vec3 to, float duration);
/// Local x only (y and z stay free for other tweens).
TweenHandle TweenLocalPositionX(Transform& t, float to, float duration);
/// Local y only.
TweenHandle TweenLocalPositionY(Transform& t, float to, float duration);
/// Local scale of `t` to `to`.
TweenHandle TweenScale(Transform& t, Vec3 to, float duration);
/// World z rotation (degrees), the shortest way.
TweenHandle TweenRotationZ(Transform& t, float toDegrees, float duration);
/// Local Euler angles (degrees), each the shortest way.
TweenHandle TweenLocalEuler(Transform& t, Vec3 toDegrees, float duration);
/// World (or local) position through `waypoints`, starting where it is.
TweenHandle TweenPath(Transform& t, std::vector<Vec3> waypoints, float duration,
                      PathOptions options = {}, bool local = false);

/// A value from `from` to `to`, written by `setter`, bound to `owner` (a
/// GameObject or Component).
template <class O, class T>
TweenHandle TweenValue(O& owner, T from, T to, float duration,
                       std::type_identity_t<std::function<void(T)>> setter) {
  return owner.world().template Service<TweenManager>().FromTo(&owner, from, to, duration,
                                                               std::move(setter));
}

/// A value read by `getter` and written by `setter`, to `to`, bound to
/// `owner`: the base of other modules' one-line tweens (fill, alpha...).
template <class O, class T>
TweenHandle TweenProperty(O& owner, std::type_identity_t<std::function<T()>> getter,
                          std::type_identity_t<std::function<void(T)>> setter, T to,
                          float duration) {
  return owner.world().template Service<TweenManager>().To(&owner, std::move(getter),
                                                           std::move(setter), to, duration);
}

/// Alpha channel of a colour property, the other channels left alone.
template <class O>
TweenHandle TweenAlpha(O& owner, std::function<Color()> getter, std::function<void(Color)> setter,
                       float to, float duration) {
  return TweenProperty<O, float>(
      owner, [getter] { return getter().a; },
      [getter, setter](float a) {
        Color c = getter();
        c.a = a;
        setter(c);
      },
      to, duration);
}

/// Short verbs for game code.
namespace tween {

/// Moves to a world position.
inline TweenHandle MoveTo(Transform& t, Vec3 to, float duration) { return TweenPosition(t, to, duration); }
/// Moves to a local position.
inline TweenHandle MoveLocalTo(Transform& t, Vec3 to, float duration) {
  return TweenLocalPosition(t, to, duration);
}
/// Scales to `to`.
inline TweenHandle ScaleTo(Transform& t, Vec3 to, float duration) { return TweenScale(t, to, duration); }
/// Scales evenly to `to` on every axis.
inline TweenHandle ScaleTo(Transform& t, float to, float duration) {
  return TweenScale(t, {to, to, to}, duration);
}
/// Turns to a world z angle, the shortest way.
inline TweenHandle RotateTo(Transform& t, float degrees, float duration) {
  return TweenRotationZ(t, degrees, duration);
}
/// Follows waypoints in world space.
inline TweenHandle FollowPath(Transform& t, std::vector<Vec3> waypoints, float duration,
                              PathOptions options = {}) {
  return TweenPath(t, std::move(waypoints), duration, options);
}
/// A new sequence in `world`, bound to `owner` when given.
inline SequenceHandle NewSequence(World& world, const Object* owner = nullptr) {
  return world.Service<TweenManager>().Sequence(owner);
}
/// Kills the tweens of an object (with complete=true they jump to their ends).
inline int Kill(GameObject& go, bool complete = false) {
  return TweensOf(go).KillTweensOf(&go, complete);
}

}  // namespace tween

}  // namespace bs
