/*
 * Builds the two native objects the bridge serves on the desktop and the album copy behind one of
 * them. Their methods are lambdas registered by name with their argument kinds. A permission
 * request reads the receiver stored by an earlier setVorbelName call, takes its verdict from the
 * settings and sends the answer as a message from a routine on a later frame. A picture passes
 * checks on its real location, name and content before it is written to the album.
 */
#include "platform/desktop_plugin.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/game_world.h"
#include "engine/core/events.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/storage/file_writer.h"
#include "engine/storage/paths.h"
#include "platform/native_bridge.h"
#include "platform/platform_settings.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

// Whether `p` lies inside `dir` (both canonical).
bool IsInside(const fs::path& p, const fs::path& dir) {
  // The comparison is purely textual, which is why both paths must be canonical. With dir /d,
  // /d/save/a.png gives save/a.png and is inside, /e/a.png gives ../e/a.png and is not, and /d
  // itself gives "." and is not.
  auto rel = p.lexically_relative(dir);
  if (rel.empty()) return false;
  auto first = *rel.begin();
  return first != ".." && first != ".";
}

bool HasPngSignature(const fs::path& p) {
  static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::ifstream in(p, std::ios::binary);
  unsigned char head[8] = {};
  // A file shorter than eight bytes fails this read and so counts as no PNG.
  if (!in.read(reinterpret_cast<char*>(head), 8)) return false;
  for (int i = 0; i < 8; ++i)
    if (head[i] != kSig[i]) return false;
  return true;
}

// Album names keep letters, digits, '.', '-' and '_'; anything else becomes
// '_' and leading dots go, so a name can never hide or climb.
std::string CleanAlbumName(const std::string& name) {
  std::string out;
  // Works on bytes, not characters: a letter stored as two UTF-8 bytes becomes two underscores.
  for (unsigned char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
              c == '-' || c == '_';
    out += ok ? static_cast<char>(c) : '_';
  }
  while (!out.empty() && out.front() == '.') out.erase(out.begin());
  // Cuts from the front so that the extension survives: a name of 130 characters loses its first
  // two.
  if (out.size() > 128) out = out.substr(out.size() - 128);
  return out;
}

bool EndsWithPng(const std::string& name) {
  // At least one character must stand before the extension.
  if (name.size() <= 4) return false;
  std::string ext = name.substr(name.size() - 4);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".png";
}

// The first active object of that name in the game's world.
GameObject* FindNamedObject(World& world, const std::string& name) {
  for (GameObject* go : world.AllObjects(false))
    if (go->activeInHierarchy() && go->name() == name) return go;
  return nullptr;
}

struct PermissionState {
  std::string receiver;  // scene object named by setVorbelName
};

void Answer(std::string receiver, std::string method, std::string code) {
  World* world = GameWorld();
  if (!world) {
    LogWarning("native: permission answer dropped, the game has no world");
    return;
  }
  // A phone answers after the system dialog, never inside the request: the
  // answer goes out on a later frame.
  // Counting frames rather than awaiting the next one: a routine started
  // during a frame's updates would otherwise resume in that same frame.
  const auto asked = world->time().frameCount;
  // The lambda captures nothing and takes everything as parameters: a coroutine's frame keeps its
  // parameters, while captures would go with the temporary closure before the routine resumes.
  world->StartRoutine([](World* w, std::uint64_t f, std::string to, std::string m, std::string c) -> Routine {
    co_await Until([w, f] { return w->time().frameCount > f; });
    // The receiver is looked up when the answer is due, not when it was asked for, so an object
    // created in between is found and one removed in between is not.
    GameObject* go = FindNamedObject(*w, to);
    if (!go) {
      LogWarning("native: no scene object named '" + to + "' to take " + m);
      co_return;
    }
    SendMessage(*go, m, {std::any(c)});
  }(world, asked, std::move(receiver), std::move(method), std::move(code)));
}

NativeObjectRef MakeInternalInterface() {
  auto obj = std::make_shared<NativeObject>(kInternalInterfaceClass);
  // Makes a handler from a pointer to one of the identifier fields. The settings are read on each
  // call, not at registration, so a changed identifier shows in the next call.
  auto text = [](std::string AdUnitIds::*field) {
    return [field](const std::vector<NativeValue>&) -> NativeValue { return Settings().ids.*field; };
  };
  obj->Define("GetGoogleAppId", {}, text(&AdUnitIds::googleAppId));
  obj->Define("GetGoogleBannerId", {}, text(&AdUnitIds::googleBannerId));
  obj->Define("GetGoogleInterstitialId", {}, text(&AdUnitIds::googleInterstitialId));
  obj->Define("GetGoogleRewardId", {}, text(&AdUnitIds::googleRewardId));
  obj->Define("GetVungleAppId", {}, text(&AdUnitIds::vungleAppId));
  obj->Define("GetVungleInterstitialId", {}, text(&AdUnitIds::vungleInterstitialId));
  obj->Define("GetVungleRewardId", {}, text(&AdUnitIds::vungleRewardId));
  obj->Define("refreshDCIM", {NativeKind::Text}, [](const std::vector<NativeValue>& a) -> NativeValue {
    // The copy's result is dropped here; a refusal shows only in the log.
    CopyIntoDesktopAlbum(std::get<std::string>(a[0]));
    return {};
  });
  obj->Define("getSdCardPath", {}, [](const std::vector<NativeValue>&) -> NativeValue { return DesktopAlbumDir(); });
  return obj;
}

NativeObjectRef MakePermissionHelper() {
  auto obj = std::make_shared<NativeObject>(kPermissionHelperClass);
  // Both handlers share this state through the pointer they capture, so the name set by one is
  // seen by the other and lives as long as either handler.
  auto state = std::make_shared<PermissionState>();
  obj->Define("setVorbelName", {NativeKind::Text}, [state](const std::vector<NativeValue>& a) -> NativeValue {
    state->receiver = std::get<std::string>(a[0]);
    return {};
  });
  obj->Define("requestRuntimePermissionsForKestrel", {NativeKind::Int, NativeKind::Long},
              [state](const std::vector<NativeValue>& a) -> NativeValue {
                // Only the code is read; the permission flags in the second argument have no
                // effect on the answer.
                const std::int32_t code = std::get<std::int32_t>(a[0]);
                if (state->receiver.empty()) {
                  LogWarning("native: permission requested before setVorbelName; no one to answer");
                  return {};
                }
                const bool granted = Settings().grantPermissions;
                // The receiver's name is copied now, so a later setVorbelName does not redirect an
                // answer already on its way. Code 7 arrives as the text "7".
                Answer(state->receiver, granted ? "onPermissionGranted" : "onPermissionDenied",
                       std::to_string(code));
                return {};
              });
  return obj;
}

}  // namespace

void InstallDesktopPlugin(NativeBridge& bridge) {
  bridge.RegisterClass(kInternalInterfaceClass, MakeInternalInterface());
  bridge.RegisterClass(kPermissionHelperClass, MakePermissionHelper());
}

std::string DesktopAlbumDir() { return Paths::Pictures() + "/" + Settings().albumFolder; }

std::optional<std::string> CopyIntoDesktopAlbum(const std::string& sourcePath) {
  std::error_code ec;
  // Resolves links and fails for a missing path, so the checks below judge the real file and not a
  // link to it.
  const fs::path src = fs::canonical(sourcePath, ec);
  if (ec || !fs::is_regular_file(src, ec)) {
    LogWarning("desktop album: no picture file to copy (" + fs::path(sourcePath).filename().string() + ")");
    return std::nullopt;
  }
  const fs::path data = fs::weakly_canonical(Paths::PersistentData(), ec);
  if (ec || !IsInside(src, data)) {
    LogWarning("desktop album: refused a file outside the game's data folder");
    return std::nullopt;
  }
  // The name comes from the resolved path, so a link is filed under its target's name.
  const std::string name = CleanAlbumName(src.filename().string());
  if (!EndsWithPng(name) || !HasPngSignature(src)) {
    LogWarning("desktop album: refused '" + name + "', not a PNG picture");
    return std::nullopt;
  }
  const std::string dir = DesktopAlbumDir();
  if (!Paths::EnsureDir(dir)) return std::nullopt;
  // Pictures whose cleaned names are equal share one album path.
  const fs::path dest = fs::path(dir) / name;
  // The album never shows half a picture.
  std::ifstream in(src, std::ios::binary);
  // The whole picture is read into memory first and then handed to ReplaceFile in a single call.
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string why;
  if (!in || !ReplaceFile(dest.string(), bytes.str(), &why)) {
    LogError("desktop album: could not copy '" + name + "'" + (why.empty() ? "" : ": " + why));
    return std::nullopt;
  }
  Log("desktop album: added " + name);
  return dest.string();
}

}  // namespace bs
