/*
 * Writes pictures as PNG files on a worker thread and lists, loads and deletes those in the album
 * folder. Save queues a job, WorkerLoop writes it, and DrainFinished passes the result to Deliver,
 * called each frame by a world routine or directly by FinishPendingSaves. The lock mu_ guards the
 * queue, the finished list, the stop flag and the count of jobs in flight; callbacks run outside
 * it.
 */
#include "platform/picture_manager.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/game_world.h"
#include "core/singleton.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/storage/paths.h"
#include "platform/android_helper.h"
#include "platform/plugin_manager.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

// The picture's time stamp, or nothing for a name that is not one of ours.
std::optional<std::int64_t> StampOf(const fs::path& file) {
  const std::string name = file.filename().string();
  if (name.size() <= 4 || name.substr(name.size() - 4) != ".png") return std::nullopt;
  const std::string digits = name.substr(0, name.size() - 4);
  std::int64_t v = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  // The whole name must be digits: "20240305091507.png" gives 20240305091507, while "123a.png"
  // stops at the "a" and is refused.
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return v;
}

std::string TwoDigits(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

bool IsInside(const fs::path& p, const fs::path& dir) {
  std::error_code ec;
  // Resolving both paths first removes ".." and symbolic links, so a path that merely starts with
  // the folder's name does not pass. A relative path starting with ".." lies outside, and "." is
  // the folder itself.
  const fs::path a = fs::weakly_canonical(p, ec), b = fs::weakly_canonical(dir, ec);
  const auto rel = a.lexically_relative(b);
  return !rel.empty() && *rel.begin() != ".." && *rel.begin() != ".";
}

}  // namespace

PictureManager& PictureManager::Instance() { return Singleton<PictureManager>::Instance(); }

PictureManager::PictureManager() : PicturePath(Paths::PersistentData() + "/GamePicture") {
  Paths::EnsureDir(PicturePath);
  // Started in the body, when all members are already constructed, because the loop uses the lock
  // and the queue at once.
  worker_ = std::thread([this] { WorkerLoop(); });
}

PictureManager::~PictureManager() {
  {
    // Set under the lock so that the worker cannot test the flag, miss the notification and then
    // sleep for good.
    std::lock_guard lock(mu_);
    stop_ = true;
  }
  cv_.notify_all();
  // The worker finishes every queued file before it stops: nothing asked for is lost.
  if (worker_.joinable()) worker_.join();
}

// Fixed-width fields make numeric order equal time order: 5 March 2024, 09:15:07 becomes
// "20240305091507.png". PictureFiles sorts by that number.
std::string PictureManager::PictureName(const DateTime& t) {
  return std::to_string(t.year) + TwoDigits(t.month) + TwoDigits(t.day) + TwoDigits(t.hour) + TwoDigits(t.minute) +
         TwoDigits(t.second) + ".png";
}

std::string PictureManager::Save(const TextureRef& texture, SaveType type, SavedFn saved) {
  if (!texture) {
    LogWarning("picture: no photo to save");
    return {};
  }
  // The pixels are read here on the calling thread, so the worker never touches the texture.
  return Save(texture->ReadPixels(), type, std::move(saved));
}

// The path is returned before the file exists; whether it was written is known only when the
// callback runs. An empty path means nothing was queued and no callback will come.
std::string PictureManager::Save(Image pixels, SaveType type, SavedFn saved) {
  if (type == SaveType::NotSave) return {};
  if (pixels.empty()) {
    LogWarning("picture: no photo to save");
    return {};
  }
  const std::string name = PictureName(WallClock::Now());
  const std::string dir = type == SaveType::SaveToAlbum ? Paths::PersistentData() : PicturePath;
  if (!Paths::EnsureDir(dir)) return {};
  auto job = std::make_unique<Job>();
  job->path = dir + "/" + name;
  job->pixels = std::move(pixels);
  job->type = type;
  job->saved = std::move(saved);
  const std::string path = job->path;
  {
    std::lock_guard lock(mu_);
    queue_.push_back(std::move(job));
    // Raised together with the queue and lowered just before delivery, so it covers jobs waiting,
    // being written and finished but not yet delivered.
    ++inFlight_;
  }
  cv_.notify_all();
  EnsurePump();
  return path;
}

void PictureManager::WorkerLoop() {
  for (;;) {
    std::unique_ptr<Job> job;
    {
      std::unique_lock lock(mu_);
      cv_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      // Testing the queue rather than stop_ lets the worker empty it before leaving; an empty
      // queue here means stop_ was set.
      if (queue_.empty()) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    // Written without the lock, so Save and PendingSaves need not wait for the disk.
    job->written = SavePngFile(job->path, job->pixels);
    job->pixels = Image{};
    {
      std::lock_guard lock(mu_);
      finished_.push_back(std::move(job));
    }
    // WaitForWorker sleeps on the same condition variable, so finishing a job must wake it too.
    cv_.notify_all();
  }
}

int PictureManager::PendingSaves() const {
  std::lock_guard lock(mu_);
  return inFlight_;
}

void PictureManager::EnsurePump() {
  if (pumping_) return;
  World* world = GameWorld();
  if (!world) return;  // FinishPendingSaves delivers them
  pumping_ = true;
  // The routine takes its values as parameters, which are copied into its frame; captures would
  // die with this temporary lambda at the first suspension.
  world->StartRoutine([](PictureManager* self, std::weak_ptr<bool> alive) -> Routine {
    // Runs with the world; a world that goes away first leaves the rest to FinishPendingSaves.
    struct Reset {
      PictureManager* pm;
      std::weak_ptr<bool> alive;
      // Runs both when the loop ends and when the routine is destroyed early, so a later Save can
      // start a new pump.
      ~Reset() {
        if (!alive.expired()) pm->pumping_ = false;
      }
    } reset{self, alive};
    while (!alive.expired() && self->PendingSaves() > 0) {
      co_await NextFrame();
      // The manager may have been destroyed while the routine was suspended, so self is checked
      // again before use.
      if (alive.expired()) co_return;
      self->DrainFinished();
    }
  }(this, alive_));
}

void PictureManager::DrainFinished() {
  std::vector<std::unique_ptr<Job>> done;
  {
    std::lock_guard lock(mu_);
    // Taken out in one swap, so callbacks run without the lock and may themselves call Save.
    done.swap(finished_);
  }
  for (auto& job : done) {
    {
      std::lock_guard lock(mu_);
      --inFlight_;
    }
    Deliver(*job);
  }
}

void PictureManager::WaitForWorker() {
  std::unique_lock lock(mu_);
  // With two jobs, one finished and one being written, the queue is empty but 1 is not 2, so the
  // wait goes on.
  cv_.wait(lock, [this] { return queue_.empty() && int(finished_.size()) == inFlight_; });
}

void PictureManager::FinishPendingSaves() {
  WaitForWorker();
  DrainFinished();
}

// Both callbacks hear of failures as well; permission is requested only for a picture that was
// written.
void PictureManager::Deliver(Job& job) {
  if (job.saved) job.saved(job.path, job.written);
  if (onSaved) onSaved(job.path, job.written);
  if (!job.written) return;
  PluginManager* pm = PluginManager::Instance();
  if (!pm) return;
  // One continuation serves every picture waiting for an answer: a second
  // save before the first answer must not drop the first picture.
  waitingForAnswer_.push_back(job.path);
  std::weak_ptr<bool> alive = alive_;
  pm->OnPermissionAction = [this, alive](bool granted) {
    if (alive.expired()) return;
    // The list is taken over whole, so a repeated answer finds nothing left to announce twice.
    auto paths = std::move(waitingForAnswer_);
    waitingForAnswer_.clear();
    if (!granted) {
      // The pictures stay in the game's folder.
      Log("ImageSaveFailed");
      return;
    }
    NativeObjectRef obj = AndroidHelper::getInstance().getInternalAndroidObject();
    for (const std::string& path : paths)
      if (obj) obj->Call(kRefreshDCIM, {path});
    Log("ImageSaveSucced");
  };
  // Asked last, so that even an immediate answer finds the handler and the waiting path in place.
  pm->RequestPermission();
}

std::vector<std::string> PictureManager::PictureFiles() const {
  std::vector<std::pair<std::int64_t, std::string>> found;
  std::error_code ec;
  if (!fs::is_directory(PicturePath, ec)) return {};
  // An error while walking the folder ends the loop, and the pictures found up to then are still
  // returned.
  for (fs::recursive_directory_iterator it(PicturePath, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const fs::path p = it->path();
    if (p.extension() != ".png") continue;
    if (auto stamp = StampOf(p))
      found.emplace_back(*stamp, p.string());
    else
      LogWarning("album: skipped " + p.filename().string() + ", not a picture of ours");
  }
  // Newest first; equal stamps keep the order in which they were found.
  std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first > b.first; });
  std::vector<std::string> out;
  for (auto& [stamp, path] : found) out.push_back(path);
  return out;
}

std::vector<AlbumPicture> PictureManager::GetAlbum() {
  std::vector<AlbumPicture> out;
  for (const std::string& path : PictureFiles()) {
    // Decoded here in full, so a broken file is left out now rather than drawn as nothing.
    Image img = LoadPngFile(path);
    if (img.empty()) {
      LogWarning("album: skipped " + fs::path(path).filename().string() + ", it does not decode");
      continue;
    }
    out.push_back({path, Texture::FromImage(std::move(img), fs::path(path).filename().string())});
  }
  return out;
}

std::vector<TextureRef> PictureManager::GetAllTetures(int, int) {
  std::vector<TextureRef> out;
  for (auto& p : GetAlbum()) out.push_back(p.texture);
  return out;
}

SpriteRef AlbumSprite(const TextureRef& texture) {
  if (!texture) return nullptr;
  auto s = Sprite::Whole(texture, texture->debugName());
  s->pivot = {0, 0};
  return s;
}

std::vector<SpriteRef> PictureManager::GetAllSprites(int width, int height) {
  std::vector<SpriteRef> out;
  for (auto& t : GetAllTetures(width, height)) out.push_back(AlbumSprite(t));
  return out;
}

// Goes from the newest file down and stops at the first that decodes, so the rest of the album is
// not loaded. The size arguments are ignored.
TextureRef PictureManager::GetLastestTexture(int, int) {
  for (const std::string& path : PictureFiles()) {
    Image img = LoadPngFile(path);
    if (!img.empty()) return Texture::FromImage(std::move(img), fs::path(path).filename().string());
    LogWarning("album: skipped " + fs::path(path).filename().string() + ", it does not decode");
  }
  return nullptr;
}

SpriteRef PictureManager::GetLastestSprite(int width, int height) {
  return AlbumSprite(GetLastestTexture(width, height));
}

// The index counts in PictureFiles order, with 0 the newest file; one out of range does nothing.
void PictureManager::DeletePic(int index) {
  const auto files = PictureFiles();
  if (index < 0 || index >= int(files.size())) return;
  DeletePicture(files[std::size_t(index)]);
}

bool PictureManager::DeletePicture(const std::string& path) {
  if (!IsInside(path, PicturePath) || !StampOf(path)) {
    LogWarning("album: refused to delete a file that is not an album picture");
    return false;
  }
  std::error_code ec;
  // remove also returns false, without an error code, when the file is already gone.
  if (!fs::remove(path, ec)) {
    LogWarning("album: could not delete " + fs::path(path).filename().string());
    return false;
  }
  return true;
}

}  // namespace bs
