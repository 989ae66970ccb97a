/*
 * Builds tweens that read and write a transform through small lambdas and hands them to the
 * world's tween manager. Value tweens go through one shared helper, while the path tween picks its
 * accessors first and calls the manager's Path itself. Both pass the owning GameObject as target,
 * which the manager checks before each move, because the lambdas hold a bare Transform pointer.
 * Nothing moves in these calls; the manager's tick does that later.
 */
#include "engine/tween/transform_tweens.h"

namespace bs {

TweenManager& TweensOf(const GameObject& go) { return go.world().Service<TweenManager>(); }

namespace {
// Transform tweens belong to the object: destroying it ends them.
template <class T>
TweenHandle OnTransform(Transform& t, std::function<T()> get, std::function<void(T)> set, T to,
                        float duration, bool angles = false) {
  // The target is the GameObject, not the Transform, so KillTweensOf with that object finds these
  // tweens.
  GameObject* go = t.gameObject();
  return TweensOf(*go).To<T>(go, std::move(get), std::move(set), to, duration, angles);
}
}  // namespace

TweenHandle TweenPosition(Transform& t, Vec3 to, float duration) {
  Transform* p = &t;
  return OnTransform<Vec3>(t, [p] { return p->position(); }, [p](Vec3 v) { p->setPosition(v); }, to,
                           duration);
}

TweenHandle TweenLocalPosition(Transform& t, Vec3 to, float duration) {
  Transform* p = &t;
  return OnTransform<Vec3>(
      t, [p] { return p->localPosition(); }, [p](Vec3 v) { p->setLocalPosition(v); }, to, duration);
}

TweenHandle TweenLocalPositionX(Transform& t, float to, float duration) {
  Transform* p = &t;
  return OnTransform<float>(
      t, [p] { return p->localPosition().x; },
      [p](float x) {
        // The vector is read afresh on every write, so y and z changed meanwhile by another tween
        // or by game code survive.
        Vec3 v = p->localPosition();
        v.x = x;
        p->setLocalPosition(v);
      },
      to, duration);
}

TweenHandle TweenLocalPositionY(Transform& t, float to, float duration) {
  Transform* p = &t;
  return OnTransform<float>(
      t, [p] { return p->localPosition().y; },
      [p](float y) {
        Vec3 v = p->localPosition();
        v.y = y;
        p->setLocalPosition(v);
      },
      to, duration);
}

TweenHandle TweenScale(Transform& t, Vec3 to, float duration) {
  Transform* p = &t;
  return OnTransform<Vec3>(
      t, [p] { return p->localScale(); }, [p](Vec3 v) { p->setLocalScale(v); }, to, duration);
}

TweenHandle TweenRotationZ(Transform& t, float toDegrees, float duration) {
  // The final true asks for the short way round: from 170 to -170 the value runs up to 190, then
  // the last write lands on -170.
  Transform* p = &t;
  return OnTransform<float>(
      t, [p] { return p->rotationZ(); }, [p](float z) { p->setRotationZ(z); }, toDegrees, duration,
      true);
}

TweenHandle TweenLocalEuler(Transform& t, Vec3 toDegrees, float duration) {
  Transform* p = &t;
  return OnTransform<Vec3>(
      t, [p] { return p->localEulerAngles(); }, [p](Vec3 e) { p->setLocalEulerAngles(e); },
      toDegrees, duration, true);
}

TweenHandle TweenPath(Transform& t, std::vector<Vec3> waypoints, float duration,
                      PathOptions options, bool local) {
  Transform* p = &t;
  GameObject* go = t.gameObject();
  std::function<Vec3()> get;
  std::function<void(Vec3)> set;
  std::function<void(float)> orient;
  // All three functions are chosen together, so position and heading are written in the same
  // space.
  if (local) {
    get = [p] { return p->localPosition(); };
    set = [p](Vec3 v) { p->setLocalPosition(v); };
    orient = [p](float z) {
      // Only z is replaced; the local x and y angles keep their current values.
      Vec3 e = p->localEulerAngles();
      e.z = z;
      p->setLocalEulerAngles(e);
    };
  } else {
    get = [p] { return p->position(); };
    set = [p](Vec3 v) { p->setPosition(v); };
    orient = [p](float z) { p->setRotationZ(z); };
  }
  return TweensOf(*go).Path(go, std::move(get), std::move(set), std::move(waypoints), duration,
                            options, std::move(orient));
}

}  // namespace bs
