// The sprite avatar's parts and face: what the player's boy (BoyDress) and the
// extras (NpcDress) share. The fourteen part holders are objects of the
// template (a holder the template does not name is the root's child of the
// same name); the face pieces are found by fixed names when the component is
// created. A missing holder or piece is logged once and its steps are skipped.
//
// Holders, sprite names per item number and draw orders are those of the
// parts table (avatar_parts.h); eye{n}_3 also shapes the eye's mask. A name
// the catalogue lacks empties the part.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace bs {

class SpriteRenderer;

/// Draw-order rule of hats against the two hair layers: some hats sit under
/// the fringe, the hood under the back hair, every other hat on top.
int HatSortingOrder(int hat, int hairOrder, int hair2Order);

class AvatarRig : public Component {
 public:
  // Part holders, set in the template.
  Ref<GameObject> eye, eyebrow, lip, nose, hair, face, facedecor, earrings, necklace, top, pants, shoes, hat,
      glasses;
  // Face pieces found at creation.
  Ref<GameObject> eyeAnimators;    ///< root's "eye": animator of the laugh face
  Ref<GameObject> eyeSmile;        ///< root's "eyesmile": the laughing eyes
  Ref<GameObject> eye1;            ///< eye/eye1: outline
  Ref<GameObject> eye2;            ///< eye/eye2: the iris, tinted and moved
  Ref<GameObject> eye4;            ///< eye/eye2/eye4: sparkle, moves with the iris
  Ref<GameObject> eyeClose;        ///< eye/close: both eyes shut
  Ref<GameObject> eyeSingleClose;  ///< eye/singleclose: one eye shut
  Ref<GameObject> hair2;           ///< hair/hair2: back hair layer
  Ref<GameObject> top1;            ///< top/top1: back layer of the top

  /// Colour category: "hair", "eyes" or anything else (colour does nothing).
  std::string cDressType;
  /// Hair style on show; names the hair colour sprites.
  int hairNum = 18;
  /// The running iris movement.
  SequenceHandle seq;

  /// Sets the colour category.
  void SetcDressType(const std::string& tempStr) { cDressType = tempStr; }

  /// Back to the open, still face: every face animator to "normal", iris centred.
  void StopPlayAllAninmation();
  /// Both eyes shut for a moment.
  void BlinkEyes();
  /// One eye shut for a moment.
  void BlinksingleEye();
  /// The laughing face.
  void ShowLaughfacial();
  /// The iris glances left, right and back.
  virtual void MoveEyes();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

  /// The six eye sprites of item n and the default iris tint.
  void ShowEye(int n);
  /// Both hair layers in style / colour.
  void ShowHair(int style, int colour);
  /// Front and back layer of top n.
  void ShowTop(int n);
  /// Hat n, with the draw order the hair layers ask for.
  void ShowHat(int n);
  /// Iris tint from the eye colour table; false (logged) for an unknown key.
  bool TintIris(int colour);
  /// The three-step iris glance as a new `seq`.
  void BuildEyeGlance();

  /// Looks up `spriteName` and shows it on the holder (nothing found: empty).
  static void Show(const Ref<GameObject>& holder, const std::string& spriteName);
  static void Empty(const Ref<GameObject>& holder);
  /// Item `n` of an accessory holder; 0 is nothing worn: empty, nothing looked up.
  static void ShowItem(const Ref<GameObject>& holder, std::string_view kind, int n);
  static SpriteRenderer* RendererOf(const Ref<GameObject>& holder);

 private:
  void CrossFade(const Ref<GameObject>& holder, const char* state, float fraction);
};

}  // namespace bs
