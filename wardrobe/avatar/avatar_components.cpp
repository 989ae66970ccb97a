#include "wardrobe/avatar/avatar_components.h"

#include "wardrobe/avatar/band_member.h"

#include "engine/anim/anim_components.h"
#include "engine/anim/property.h"
#include "engine/core/registry.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui.h"

namespace bs {

namespace {

// Part holders by path from the avatar's root, then the starting colour
// category and hair style.
template <class Rig>
Fields<Rig> HolderFields() {
  return Fields<Rig>()
      .Reference("eye", &Rig::eye)
      .Reference("eyebrow", &Rig::eyebrow)
      .Reference("lip", &Rig::lip)
      .Reference("nose", &Rig::nose)
      .Reference("hair", &Rig::hair)
      .Reference("face", &Rig::face)
      .Reference("facedecor", &Rig::facedecor)
      .Reference("earrings", &Rig::earrings)
      .Reference("necklace", &Rig::necklace)
      .Reference("top", &Rig::top);
}

template <class Rig>
FieldList RigFields() {
  return HolderFields<Rig>()
      .Reference("pants", &Rig::pants)
      .Reference("shoes", &Rig::shoes)
      .Reference("hat", &Rig::hat)
      .Reference("glasses", &Rig::glasses)
      .Text("cDressType", &Rig::cDressType)
      .Number("hairNum", &Rig::hairNum);
}

FieldList RigUiFields() {
  return HolderFields<BoyDressUI>()
      .Reference("hat", &BoyDressUI::hat)
      .Reference("glasses", &BoyDressUI::glasses)
      .Text("cDressType", &BoyDressUI::cDressType)
      .Number("hairNum", &BoyDressUI::hairNum);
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
  RegisterRenderComponents();
  RegisterUiComponents();
  RegisterAnimComponents();
  RegisterEyeOpenChannel();
  auto& reg = ComponentRegistry::Get();
  reg.Register<BoyDress>(RigFields<BoyDress>());
  reg.Register<NpcDress>(RigFields<NpcDress>());
  reg.Register<BoyDressUI>(RigUiFields());
  reg.Register<BandMember>(Fields<BandMember>().Number("slot", &BandMember::slot, NumberRange::AtLeast(0)));
}

}  // namespace bs
