// moreController: the more-games panel. It shows the freshest list it has —
// the local copy the loader completed, else the list built into the game —
// as cells of picture, icon, description and download button, flips the game
// icons on its button every 3 seconds, and opens the panel on a press (behind
// the parental gate in the children's edition). A cell's download button
// opens the game's store listing.
//
// Template contract (children of the object that carries it): "btn_more"
// (Image + Button bound to MoreBtnClick), "bg" (behind the button), "more"
// (the panel, inactive at first) with "more/btn_quit" (bound to backMore) and
// "more/Rect" (a ScrollRect) holding "Content_h" (landscape) and "Content_v"
// (portrait). Built-in resources: the list "MoreImage/more_googleplay", the
// cell template "MoreImage/Prefab/cell" (children "bg_icon", "bg_game",
// "txt_info", "bg_download/txt_download", "btn_more") and the pictures
// "MoreImage/logo/<id>", "MoreImage/bg/<id>", "MoreImage/logo/space".
#pragma once
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "menus/gate_link.h"
#include "platform/more/more_list.h"

namespace bs {

class Button;
class ParentalGate;
class RectTransform;
class ScrollRect;
class UiImage;

class moreController final : public Component {
  BS_COMPONENT(moreController)
 public:
  static constexpr float kFlipSeconds = 3;
  static constexpr float kTurnSeconds = 0.5f;
  static constexpr const char* kCellTemplate = "MoreImage/Prefab/cell";
  static constexpr const char* kBuiltInList = "MoreImage/more_googleplay";
  static inline const std::string bgPath = "MoreImage/bg/";
  static inline const std::string logoPath = "MoreImage/logo/";

  std::string jsonStr;
  RectTransform* currentContent = nullptr;
  /// The list came from the local copy.
  bool isloaded = false;
  float timer = 0;
  int currentBgNum = 0;
  std::vector<SpriteRef> allSprite;
  Ref<ParentalGate> parentalGate;

  /// Builds the cells of `list` into the content of the screen's orientation.
  void InitializedItem(const std::vector<MoreEntry>& list);
  /// A saved icon (108 x 108) or picture (434 x 240) from private storage;
  /// null when it is missing or not a PNG.
  SpriteRef LoadImageFromLocal(const std::string& texName, bool islogo);
  /// The more button: opens the panel (through the gate in the children's edition).
  void MoreBtnClick();
  /// The quit button: hides the panel and brings the banner back.
  void backMore();
  void OnParentAgree();
  void OnParentNotAgree();
  /// The store's listing address up to the game's id (a fixed setting).
  static std::string GooglePlayURL();
  /// The store listing a cell's download button opens; the id is encoded.
  static std::string ListingAddress(const std::string& downLoadPath);

 protected:
  void OnCreate() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowPanel();
  void OpenListing(const std::string& downLoadPath);
  static SpriteRef BuiltInSprite(const std::string& path);

  Button* btnMore_ = nullptr;
  UiImage* btnMoreImage_ = nullptr;
  GameObject* btnQuit_ = nullptr;
  ScrollRect* moreRect_ = nullptr;
  GameObject* moreTrans_ = nullptr;
  GameObject* logobgTrans_ = nullptr;
  GateLink gate_{parentalGate};
};

}  // namespace bs
