/*
 * Dresses one band member's canvas avatar when it starts: in the saved look of its slot, or in a
 * built-in showcase look if that person was never dressed. A slot with no person hides the whole
 * object.
 */
#include "wardrobe/avatar/band_member.h"

#include "core/game_data.h"
#include "engine/core/log.h"
#include "wardrobe/avatar/boy_dress_ui.h"

namespace bs {
namespace {

// eye, brow, lip, nose, hair, hair colour, face, top, hat, glasses, earrings
struct Look {
  int eye, brow, lip, nose, hair, hairColour, face, top, hat, glasses, earrings;
};
// Rows are filled by position, so their order must match the fields of Look.
constexpr Look kShowcase[] = {
    {3, 5, 4, 2, 7, 3, 2, 5, 0, 0, 0},
    {5, 2, 6, 3, 10, 6, 1, 12, 4, 0, 3},
    {2, 7, 3, 1, 3, 9, 3, 18, 0, 6, 0},
    {7, 4, 8, 4, 14, 1, 2, 22, 1, 0, 5},
};

}  // namespace

DressData BandMember::ShowcaseLook(int slot) {
  // Negative slots use row 0 and large ones wrap round: slot 5 of 4 rows gives row 1.
  const Look& l = kShowcase[static_cast<std::size_t>(slot < 0 ? 0 : slot) % std::size(kShowcase)];
  DressData d;
  d.set_eyenum(l.eye);
  d.set_eyebrownum(l.brow);
  d.set_lipnum(l.lip);
  d.set_nosenum(l.nose);
  d.set_hairnum(l.hair);
  d.set_haircolor(l.hairColour);
  d.set_facenum(l.face);
  d.set_topnum(l.top);
  d.set_hatnum(l.hat);
  d.set_glassesnum(l.glasses);
  d.set_earringsnum(l.earrings);
  return d;
}

void BandMember::Start() {
  auto* rig = GetComponent<BoyDressUI>();
  const auto& band = GameData::Instance().playerData.data();
  // Checked before person(slot) is read, since the index must lie within the saved band.
  if (!rig || slot < 0 || slot >= band.person_size()) {
    if (!rig) LogWarning("BandMember on " + transform().Path() + ": no BoyDressUI to dress");
    gameObject().SetActive(false);
    return;
  }
  const DressData& saved = band.person(slot);
  rig->ChangeDress(saved.hasdressed() ? saved : ShowcaseLook(slot));
}

}  // namespace bs
