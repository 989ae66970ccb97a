#include "wardrobe/avatar/avatar_components.h"

#include <nlohmann/json.hpp>

#include "engine/anim/anim_components.h"
#include "engine/anim/property.h"
#include "engine/core/registry.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui.h"

namespace bs {

namespace {
using nlohmann::json;

struct HolderField {
  const char* key;
  Ref<GameObject>* field;
};

void ResolveHolders(const json& j, LoadContext& ctx, std::initializer_list<HolderField> fields) {
  for (const HolderField& f : fields) {
    auto it = j.find(f.key);
    if (it == j.end()) continue;
    if (!it->is_string()) {
      ctx.Warn(std::string("avatar holder '") + f.key + "' is not a path");
      continue;
    }
    Ref<GameObject>* into = f.field;
    const std::string path = it->get<std::string>();
    ctx.ResolveLater(path, [into, path, &ctx](GameObject* go) {
      if (!go) ctx.Warn("avatar holder path '" + path + "' finds nothing");
      *into = go;
    });
  }
}

template <class Rig>
void ReadRig(Component& c, const json& j, LoadContext& ctx) {
  auto& r = static_cast<Rig&>(c);
  ResolveHolders(j, ctx,
                 {{"eye", &r.eye},         {"eyebrow", &r.eyebrow},     {"lip", &r.lip},
                  {"nose", &r.nose},       {"hair", &r.hair},           {"face", &r.face},
                  {"facedecor", &r.facedecor}, {"earrings", &r.earrings}, {"necklace", &r.necklace},
                  {"top", &r.top},         {"pants", &r.pants},         {"shoes", &r.shoes},
                  {"hat", &r.hat},         {"glasses", &r.glasses}});
  ReadIf(j, "cDressType", r.cDressType);
  ReadIf(j, "hairNum", r.hairNum);
}

void ReadRigUi(Component& c, const json& j, LoadContext& ctx) {
  auto& r = static_cast<BoyDressUI&>(c);
  ResolveHolders(j, ctx,
                 {{"eye", &r.eye},         {"eyebrow", &r.eyebrow},     {"lip", &r.lip},
                  {"nose", &r.nose},       {"hair", &r.hair},           {"face", &r.face},
                  {"facedecor", &r.facedecor}, {"earrings", &r.earrings}, {"necklace", &r.necklace},
                  {"top", &r.top},         {"hat", &r.hat},             {"glasses", &r.glasses}});
  ReadIf(j, "cDressType", r.cDressType);
  ReadIf(j, "hairNum", r.hairNum);
}

// Marks a closed-eye piece as covering the open eye. Each piece keeps its own
// flag, so one piece going back to rest never uncovers the eye another one
// is shutting in the same frame.
class EyeCover final : public Component {
  BS_COMPONENT(EyeCover)
 public:
  bool covering = false;
};

// The open eye around the pieces: the white on the holder, the outline, the
// iris and its sparkle, shown while no piece covers it.
void RefreshOpenEye(GameObject& holder) {
  bool covered = false;
  for (Transform* ch : holder.transform().children())
    if (auto* c = ch->gameObject()->GetComponent<EyeCover>(); c && c->covering) covered = true;
  auto show = [covered](GameObject* go) {
    if (!go) return;
    if (auto* r = go->GetComponent<SpriteRenderer>()) r->setEnabled(!covered);
  };
  show(&holder);
  show(holder.Find("eye1"));
  show(holder.Find("eye2"));
  show(holder.Find("eye2/eye4"));
}

void RegisterEyeOpenChannel() {
  AnimatableProperty p;
  p.name = "avatar.eyeOpen";
  p.kind = AnimatableProperty::Kind::Number;
  p.size = 1;
  p.stepped = true;
  p.defaults[0] = 1;
  p.get = [](GameObject& go, float* out) {
    auto* c = go.GetComponent<EyeCover>();
    out[0] = c && c->covering ? 0.f : 1.f;
    return go.transform().parent() != nullptr;
  };
  p.set = [](GameObject& go, const float* in) {
    Transform* holder = go.transform().parent();
    if (!holder) return false;
    auto* c = go.GetComponent<EyeCover>();
    if (!c) c = go.AddComponent<EyeCover>();
    c->covering = in[0] < 0.5f;
    RefreshOpenEye(*holder->gameObject());
    return true;
  };
  AnimatableProperties::Get().Register(std::move(p));
}
}  // namespace

void RegisterWardrobeAvatarComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterRenderComponents();
  RegisterUiComponents();
  RegisterAnimComponents();
  RegisterEyeOpenChannel();
  auto& reg = ComponentRegistry::Get();
  reg.Register<BoyDress>(ReadRig<BoyDress>);
  reg.Register<NpcDress>(ReadRig<NpcDress>);
  reg.Register<BoyDressUI>(ReadRigUi);
}

}  // namespace bs
