/*
 * Builds a grid of the album's pictures by cloning a hidden template cell, and lets the player
 * delete them one at a time. OnCreate finds the scrolling content and the template cell; Start
 * needs both to fill the grid. Each clone is recorded with its picture's path, and the buttons
 * pass their own cell back, so a deletion finds its file through that record and not through a
 * position in the album.
 */
#include "menus/photo_page.h"

#include <cmath>

#include "core/audio_player.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/ui/ui.h"
#include "platform/picture_manager.h"
#include "platform/plugin_manager_ad.h"

namespace bs {

// Integer division gives the rows: 3 pictures make 2 rows, 1040 units, and 4 make 3 rows, 1560. An
// empty album still gets one row of 520.
float PhotoPageUI::ContentHeight(int pictures) { return float(pictures / 2 + 1) * kRowHeight; }

void PhotoPageUI::OnCreate() {
  if (GameObject* c = gameObject().Find("Rect/Content")) ContentTrans = c->GetComponent<RectTransform>();
  singleTrans = gameObject().Find("single");
  if (!ContentTrans || !singleTrans) LogWarning("photo page: needs Rect/Content and single");
}

void PhotoPageUI::Start() {
  const auto album = PictureManager::Instance().GetAlbum();
  // Both lists are filled in album order, so index i below means the same picture in all three.
  AllTex.clear();
  AllSprite.clear();
  for (const auto& p : album) {
    AllTex.push_back(p.texture);
    AllSprite.push_back(AlbumSprite(p.texture));
  }
  if (GameObject* empty = gameObject().Find("empty")) empty->SetActive(album.empty());
  RectTransform* content = ContentTrans.get();
  GameObject* single = singleTrans.get();
  // The "empty" notice is already set by now, so it is right even when the grid cannot be built.
  if (!content || !single) return;
  content->sizeDelta = {kContentWidth, ContentHeight(int(album.size()))};
  for (std::size_t i = 0; i < album.size(); ++i) {
    GameObject* cell = CloneObject(*single, &content->transform());
    if (!cell) return;
    cell->transform().setLocalScale({1, 1, 1});
    cell->setName(std::to_string(i));
    if (GameObject* main = cell->Find("main"))
      if (auto* img = main->GetComponent<UiImage>()) {
        img->sprite = AllSprite[i];
        img->SetNativeSize();
        // One factor for both axes keeps the picture's proportions: a texture 600 wide is scaled
        // by 0.5 to show 300. It relies on the native size set just before.
        const float s = kPictureWidth / float(AllTex[i]->width());
        main->transform().setLocalScale({s, s, 1});
      }
    // The click handler holds references, not raw pointers, and does nothing once the page has
    // gone.
    Ref<PhotoPageUI> self(this);
    Ref<GameObject> ref(cell);
    auto wire = [&](const char* child, void (PhotoPageUI::*handler)(GameObject*)) {
      GameObject* b = cell->Find(child);
      auto* button = b ? b->GetComponent<Button>() : nullptr;
      if (!button) return;
      button->onClick.Add([self, ref, handler] {
        if (PhotoPageUI* page = self.get()) (page->*handler)(ref.get());
      });
    };
    wire("share", &PhotoPageUI::SharebtnClick);
    wire("delete", &PhotoPageUI::DeleteBtnClick);
    // Shown only after the picture and buttons are set, because the template cell it was cloned
    // from is hidden.
    cell->SetActive(true);
    cells_.push_back({cell, album[i].path});
  }
}

std::string PhotoPageUI::PictureOf(const GameObject* cell) const {
  for (const Cell& c : cells_)
    if (c.object.get() == cell) return c.path;
  return {};
}

void PhotoPageUI::SharebtnClick(GameObject*) { AudioPlayer::PlayUIButtonSound(); }

void PhotoPageUI::DeleteBtnClick(GameObject* cell) {
  AudioPlayer::PlayUIButtonSound();
  for (auto it = cells_.begin(); it != cells_.end(); ++it) {
    // The null test matters: a record whose object has gone also yields null and would otherwise
    // match a null cell, deleting the wrong picture.
    if (it->object.get() != cell || !cell) continue;
    PictureManager::Instance().DeletePicture(it->path);
    world().Destroy(cell);
    // Erasing invalidates the iterator and ends the use of its path, so this comes after the file
    // is deleted, and the loop is left by returning.
    cells_.erase(it);
    if (cells_.empty())
      if (GameObject* empty = gameObject().Find("empty")) empty->SetActive(true);
    return;
  }
}

void PhotoPageUI::QuitBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  if (PluginManagerAD* ads = PluginManagerAD::Instance()) ads->ShowInterstitial();
  world().Destroy(&gameObject());
}

}  // namespace bs
