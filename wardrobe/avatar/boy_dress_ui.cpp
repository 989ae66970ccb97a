/*
 * Draws a wardrobe record with canvas images. OnCreate finds the image holders and notes the hat's
 * place among its siblings; the changes rely on both. Each change builds a sprite name with
 * avatar::SpriteOf and hands it to Show, which sets the sprite and lets Fit copy its pivot and
 * size. ChangeColor goes by cDressType, left behind by the last eye or hair change, so ChangeDress
 * sends each colour straight after its part.
 */
#include "wardrobe/avatar/boy_dress_ui.h"

#include "core/game_data.h"
#include "core/resources_searcher.h"
#include "engine/core/log.h"
#include "engine/ui/ui.h"
#include "wardrobe/avatar/avatar_parts.h"

namespace bs {

namespace {
std::string S(int n) { return std::to_string(n); }

// Null for an empty holder as well as for one without an image, so callers need a single test and
// a missing part is skipped.
UiImage* ImageOf(const Ref<GameObject>& holder) {
  GameObject* go = holder.get();
  return go ? go->GetComponent<UiImage>() : nullptr;
}

// Children of a part keep their anchor at the part's pivot, whatever size
// and pivot its sprite gives it.
void AnchorAtPivot(const Ref<GameObject>& child, const RectTransform& parent) {
  GameObject* go = child.get();
  if (!go) return;
  if (auto* rt = go->GetComponent<RectTransform>()) {
    // Equal anchors pin the child to one point instead of stretching it. With a parent pivot of
    // (0.5, 0.2) both anchors become (0.5, 0.2), and the child's offset counts from there.
    rt->anchorMin = parent.pivot;
    rt->anchorMax = parent.pivot;
  }
}
}  // namespace

void BoyDressUI::OnCreate() {
  GameObject& root = gameObject();
  struct Named {
    Ref<GameObject>* field;
    const char* name;
  };
  // Pointers to the fields let one table serve the lookup, the warnings and the first fit. A
  // holder already set in the template is kept.
  const Named holders[] = {{&eye, "eye"},           {&eyebrow, "eyebrow"},   {&lip, "lip"},
                           {&nose, "nose"},         {&hair, "hair"},         {&face, "face"},
                           {&facedecor, "facedecor"}, {&earrings, "earrings"}, {&necklace, "necklace"},
                           {&top, "top"},           {&hat, "hat"},           {&glasses, "glasses"}};
  for (const Named& h : holders)
    if (!*h.field) *h.field = root.Find(h.name);
  eye1 = root.Find("eye1");
  hair2 = root.Find("hair2");
  // These two hang below the eye, so they can be looked up only after the loop above has settled
  // `eye`.
  eye2 = eye ? eye->Find("eye2") : nullptr;
  eye4 = eye ? eye->Find("eye4") : nullptr;
  for (const Named& h : holders)
    if (!*h.field) LogWarning(transform().Path() + ": avatar image has no '" + h.name + "'");
  const Named pieces[] = {{&eye1, "eye1"}, {&hair2, "hair2"}, {&eye2, "eye/eye2"}, {&eye4, "eye/eye4"}};
  for (const Named& p : pieces)
    if (!*p.field) LogWarning(transform().Path() + ": avatar image has no '" + p.name + "'");
  // The neighbour is remembered as an object and not as an index, because indices shift whenever a
  // hat moves. Without a neighbour, hatWasLast_ records that the hat's place is the end.
  if (GameObject* h = hat.get()) {
    Transform* parent = h->transform().parent();
    const int i = h->transform().GetSiblingIndex();
    if (parent && i + 1 < parent->childCount()) hatFollower_ = parent->GetChild(i + 1)->gameObject();
    else hatWasLast_ = true;
  }
  // The template's own sprites get the same placement as changed ones.
  for (const Named& h : holders) Fit(*h.field);
  // Fit(eye) in the loop above has anchored eye2 and eye4; this gives them their own pivot and
  // size.
  for (const Named& p : pieces) Fit(*p.field);
}

void BoyDressUI::Show(const Ref<GameObject>& holder, const std::string& spriteName) {
  UiImage* im = ImageOf(holder);
  if (!im) return;
  im->sprite = ResourecesSearcher::Instance().GetSprite(spriteName);
  // Must follow the assignment, since Fit reads pivot and size from the new sprite.
  Fit(holder);
}

void BoyDressUI::ShowItem(const Ref<GameObject>& holder, std::string_view kind, int n) {
  if (n != 0) {
    Show(holder, avatar::SpriteOf(kind, n));
  } else if (UiImage* im = ImageOf(holder)) {
    im->sprite = nullptr;
  }
}

void BoyDressUI::Fit(const Ref<GameObject>& holder) {
  UiImage* im = ImageOf(holder);
  if (!im || !im->sprite) return;
  if (auto* rt = im->rectTransform()) {
    rt->pivot = im->sprite->pivot;
    im->SetNativeSize();
    // The eye's pivot may differ from shape to shape, so the iris and sparkle are anchored anew
    // each time it changes.
    if (holder == eye) {
      AnchorAtPivot(eye2, *rt);
      AnchorAtPivot(eye4, *rt);
    }
  }
}

void BoyDressUI::CheckShowPart(const Ref<GameObject>& tempTrans) {
  GameObject* go = tempTrans.get();
  if (!go) return;
  UiImage* im = go->GetComponent<UiImage>();
  // Works both ways: it also switches a part on again when an item follows "none".
  go->SetActive(im && im->sprite);
}

void BoyDressUI::Tint(int colour) {
  // Colour 0 is looked up like the others, so the table needs an entry for it if a new eye shape
  // is to lose the old tint.
  const auto& table = GameData::Instance().EyeColors;
  auto it = table.find(colour);
  if (it == table.end()) {
    LogWarning(transform().Path() + ": no eye colour " + S(colour) + "; tint kept");
    return;
  }
  if (UiImage* im = ImageOf(eye2)) im->color = it->second;
}

void BoyDressUI::ChangeEye(int temp, bool /*savedata*/) {
  // The category is set even for 0, as on the sprite avatar: otherwise a
  // record without an eye number would paint its eye colour onto the hair.
  cDressType = "eyes";
  if (temp == 0) return;
  Show(eye, avatar::SpriteOf("eye", temp));
  Show(eye1, avatar::SpriteOf("eye/eye1", temp));
  Show(eye2, avatar::SpriteOf("eye/eye2", temp));
  Show(eye4, avatar::SpriteOf("eye/eye2/eye4", temp));
  // Back to entry 0 for the new shape, so an eye colour set before this call is lost and has to be
  // applied after it.
  Tint(0);
}

void BoyDressUI::ChangeFace(int temp, bool /*savedata*/) {
  if (temp != 0) Show(face, avatar::SpriteOf("face", temp));
}
void BoyDressUI::ChangeEyebrow(int temp) {
  if (temp != 0) Show(eyebrow, avatar::SpriteOf("eyebrow", temp));
}
void BoyDressUI::ChangeLip(int temp) {
  if (temp != 0) Show(lip, avatar::SpriteOf("lip", temp));
}
void BoyDressUI::ChangeNose(int temp) {
  if (temp != 0) Show(nose, avatar::SpriteOf("nose", temp));
}

void BoyDressUI::ShowHair(int style, int colour) {
  Show(hair, avatar::SpriteOf("hair", style, colour));
  Show(hair2, avatar::SpriteOf("hair/hair2", style, colour));
  // If no back piece was found for this style, hair2 is switched off.
  CheckShowPart(hair2);
}

void BoyDressUI::ChangeHair(int temp) {
  cDressType = "hair";
  if (temp == 0) return;
  ShowHair(temp, 1);
  // Kept for ChangeColor. It starts at 18, so on a fresh avatar a record with hair 0 and colour 3
  // shows style 18 in colour 3.
  hairNum = temp;
}

void BoyDressUI::ChangeFacedecor(int temp) {
  ShowItem(facedecor, "facedecor", temp);
  CheckShowPart(facedecor);
}
void BoyDressUI::ChangeEarrings(int temp) {
  ShowItem(earrings, "earrings", temp);
  CheckShowPart(earrings);
}
void BoyDressUI::ChangeNecklace(int temp) {
  ShowItem(necklace, "necklace", temp);
  CheckShowPart(necklace);
}
void BoyDressUI::ChangeGlasses(int temp) {
  ShowItem(glasses, "glasses", temp);
  CheckShowPart(glasses);
}

void BoyDressUI::ChangeTop(int temp) {
  if (temp != 0) Show(top, avatar::SpriteOf("top", temp));
}

void BoyDressUI::ChangeHat(int temp) {
  GameObject* h = hat.get();
  if (h) {
    Transform& t = h->transform();
    if (temp == 11 || temp == 12) {
      if (GameObject* front = hair.get()) {
        // Just before the hair, from either side of it.
        const int at = front->transform().GetSiblingIndex();
        // Taking the hat out moves later siblings down by one. With the hair at 5, a hat at 2 goes
        // to 4 and one at 7 goes to 5; either way the hair follows directly.
        t.SetSiblingIndex(t.GetSiblingIndex() < at ? at - 1 : at);
      }
    } else if (temp == 20) {
      t.SetAsFirstSibling();
    } else if (GameObject* next = hatFollower_.get()) {
      // Back to the template's place, so a hood worn before does not leave
      // the next hat behind the head.
      const int at = next->transform().GetSiblingIndex();
      t.SetSiblingIndex(t.GetSiblingIndex() < at ? at - 1 : at);
    } else if (hatWasLast_) {
      t.SetAsLastSibling();
    }
  }
  ShowItem(hat, "hat", temp);
  CheckShowPart(hat);
}

void BoyDressUI::ChangeColor(int colorTemp) {
  if (colorTemp == 0) return;
  if (cDressType == "hair") ShowHair(hairNum, colorTemp);
  else if (cDressType == "eyes") Tint(colorTemp);
}

// Accessories with number 0 are cleared, but other parts with 0 keep what the avatar showed
// before, which matters when one avatar is reused for several records.
void BoyDressUI::ChangeDress(const DressData& d) {
  ChangeEye(d.eyenum());
  ChangeColor(d.eyecolor());
  ChangeEyebrow(d.eyebrownum());
  ChangeLip(d.lipnum());
  ChangeNose(d.nosenum());
  ChangeHair(d.hairnum());
  ChangeColor(d.haircolor());
  ChangeFace(d.facenum());
  ChangeFacedecor(d.facedecornum());
  ChangeEarrings(d.earringsnum());
  ChangeNecklace(d.necklacenum());
  ChangeTop(d.topnum());
  ChangeHat(d.hatnum());
  ChangeGlasses(d.glassesnum());
}

}  // namespace bs
