// PictureManager: the game's album of photos (PNG files named by the local
// time of saving, newest first) and handing a photo to the device's album.
//
// Saving encodes the PNG on a background worker and writes it there, so the
// frame that asks never waits for the encode; the rest of the save (asking
// for the storage permission, telling the device album) runs back on the
// main thread once the file is written. Saves are written in the order asked;
// two in the same second share a name and the later one wins.
// Reading skips files that are not pictures of ours (a name that is not a
// time stamp, bytes that do not decode) with a log line.
// Needs: the persistent data folder, the game's world (to be called back on
// the main thread), PluginManager and the plug-in's "refreshDCIM".
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/clock.h"
#include "engine/render/png.h"
#include "engine/render/texture.h"

namespace bs {

/// What to do with a capture.
enum class SaveType { NotSave = 0, SaveToAlbum = 1, SaveToManagePath = 2 };

/// One picture of the album.
struct AlbumPicture {
  std::string path;
  TextureRef texture;
};

class PictureManager {
 public:
  static constexpr const char* kRefreshDCIM = "refreshDCIM";
  static constexpr const char* kGetSdCardPath = "getSdCardPath";

  /// The game's album folder (made here when missing).
  PictureManager();
  ~PictureManager();
  static PictureManager& Instance();

  /// Persistent data + "/GamePicture".
  std::string PicturePath;

  /// "yyyyMMddHHmmss.png" of moment `t`.
  static std::string PictureName(const DateTime& t);

  /// Called on the main thread once a save's file is written (path, written).
  using SavedFn = std::function<void(const std::string&, bool)>;
  /// Saves a texture's pixels (see above). Returns the path being written,
  /// "" when there is nothing to save (then `saved` is never called).
  std::string Save(const TextureRef& texture, SaveType type, SavedFn saved = {});
  /// Same, from pixels already read.
  std::string Save(Image pixels, SaveType type, SavedFn saved = {});

  /// Saves handed to the worker whose main-thread part has not run yet.
  int PendingSaves() const;
  /// Waits until the worker has written every save asked for (their
  /// main-thread part still runs on a later frame).
  void WaitForWorker();
  /// Waits for the worker and runs every finished save's main-thread part
  /// now (closing the game, tests).
  void FinishPendingSaves();
  /// Called on the main thread after every save was written (path, written).
  SavedFn onSaved;

  /// The album's pictures, newest first, each with its file.
  std::vector<AlbumPicture> GetAlbum();
  /// Textures of the album, newest first. The size only hints the decode.
  std::vector<TextureRef> GetAllTetures(int width, int height);
  /// Whole-texture sprites of the album, pivot at the lower-left corner.
  std::vector<SpriteRef> GetAllSprites(int width, int height);
  TextureRef GetLastestTexture(int width, int height);
  SpriteRef GetLastestSprite(int width, int height);
  /// Deletes the picture at `index` of the newest-first order (out of range: nothing).
  void DeletePic(int index);
  /// Deletes one picture file of the album (anything outside it: refused).
  bool DeletePicture(const std::string& path);
  /// Picture files of the album, newest first (names checked, contents not).
  std::vector<std::string> PictureFiles() const;

 private:
  struct Job {
    std::string path;
    Image pixels;
    SaveType type;
    SavedFn saved;
    bool written = false;
  };
  void WorkerLoop();
  void Deliver(Job& job);
  void DrainFinished();
  void EnsurePump();

  mutable std::mutex mu_;
  std::condition_variable cv_;
  std::deque<std::unique_ptr<Job>> queue_;
  std::vector<std::unique_ptr<Job>> finished_;
  int inFlight_ = 0;
  bool stop_ = false;
  bool pumping_ = false;
  std::thread worker_;
  std::vector<std::string> waitingForAnswer_;  // written, waiting for the permission answer
  // The frame pump checks it, so a manager dropped first is never touched.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// Sprite of a whole texture with its pivot at the lower-left corner.
SpriteRef AlbumSprite(const TextureRef& texture);

}  // namespace bs
