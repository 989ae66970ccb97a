/*
 * Fetches a JSON list over the web, then two PNG files per entry, and keeps them in private
 * storage. Start builds the addresses and asks for the list, OnList checks it and starts the
 * downloads, and each picture saved raises a counter and calls CheckComplete. The counters and
 * jsonStr carry the state between these callbacks, so OnList sets the total before the first
 * download.
 */
#include "platform/more/more_info.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/storage/file_writer.h"
#include "engine/storage/paths.h"
#include "engine/storage/prefs.h"
#include "engine/web/web_requests.h"
#include "platform/more/more_list.h"
#include "platform/platform_settings.h"

namespace bs {
namespace {

namespace fs = std::filesystem;
constexpr const char* kPlatform = "googleplay";
constexpr const char* kListEndpoint = "/more/MoreGame/test2.php";
constexpr const char* kPictureRoot = "/more/MoreGame";

bool LooksLikePng(const std::string& bytes) {
  // The array has no terminating zero, so the length 8 is given explicitly when it becomes a
  // string.
  static const char kSig[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
  return bytes.size() > 8 && bytes.compare(0, 8, std::string(kSig, 8)) == 0;
}

// Folders are made on demand; the file is replaced whole or not at all.
bool WriteWhole(const std::string& path, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  std::string error;
  if (ReplaceFile(path, bytes, &error)) return true;
  LogWarning("more games: " + error);
  return false;
}

}  // namespace

moreInfo* moreInfo::instance = nullptr;
std::string moreInfo::localTxTpath = "/more.txt";
const std::string moreInfo::savelogoPath = "/MoreImage/logo";
const std::string moreInfo::savebgPath = "/MoreImage/bg";
std::string moreInfo::TexUrl;

// The lambda runs on the first call; later calls return the same object by mutable reference, so a
// change made through it holds for later requests.
WebLimits& moreInfo::Limits() {
  static WebLimits limits = [] {
    WebLimits l;
    l.connectSeconds = 5;
    l.totalSeconds = 20;
    l.maxBytes = 2u << 20;  // a list or one picture; ours are far smaller
    return l;
  }();
  return limits;
}

void moreInfo::OnCreate() { instance = this; }

void moreInfo::OnDestroy() {
  // Another loader may have taken the pointer since, and it must stay registered.
  if (instance == this) instance = nullptr;
}

void moreInfo::Start() {
  const std::string root = Paths::PersistentData();
  std::error_code ec;
  fs::create_directories(root + savelogoPath, ec);
  fs::create_directories(root + savebgPath, ec);
  const std::string& server = Settings().moreGamesServer;
  if (!server.empty()) {
    txtUrl = server + kListEndpoint + "?platform=" + kPlatform;
    TexUrl = server + kPictureRoot;
  }
  // The suffix is appended in place, so this must run once per object: "/MoreImage/logo" becomes
  // "/MoreImage/logo_googleplay". The local folders keep their names without it.
  logopath += std::string("_") + kPlatform;
  bgpath += std::string("_") + kPlatform;
  localTxTpath = std::string("/more_") + kPlatform + ".txt";
  GetMoreInfo();
}

void moreInfo::GetMoreInfo() {
  if (txtUrl.empty()) {
    Log("more games: no list server set; nothing is downloaded");
    return;
  }
  world().Service<WebRequests>().Get(txtUrl, Limits(), [this](const WebResponse& r) { OnList(r); }, this);
}

void moreInfo::OnList(const WebResponse& r) {
  if (!r.ok) {
    LogWarning("more games: list not loaded: " + r.error);
    return;
  }
  jsonStr = r.body;
  std::string why;
  const auto list = ParseMoreList(jsonStr, &why);
  if (!list) {
    LogWarning("more games: list ignored: " + why);
    return;
  }
  totalTexNum = static_cast<int>(list->size());
  VersionStr = list->empty() ? std::string() : list->front().version;
  if (VersionStr == Prefs::Shared().GetString("MoreVersion")) {
    isFinishUpdate = true;
    return;
  }
  for (const MoreEntry& e : *list) {
    SaveLogotoLocalPath(e.mainID);
    SaveBgtoLocalPath(e.mainID);
  }
}

bool moreInfo::SavePicture(const WebResponse& r, const std::string& folder, const std::string& id) {
  if (!r.ok) return false;
  const auto len = r.headers.find("content-length");
  // A missing length header counts as incomplete as well, since the body cannot be checked without
  // it.
  if (len == r.headers.end() || len->second != std::to_string(r.body.size())) {
    LogWarning("more games: picture " + id + " arrived incomplete; not saved");
    return false;
  }
  if (!LooksLikePng(r.body)) {
    LogWarning("more games: picture " + id + " is not a PNG; not saved");
    return false;
  }
  // substr(1) drops the leading slash: "/MoreImage/logo" with the id "abc" gives
  // "MoreImage/logo/abc.png" below the root.
  const auto path = Paths::JoinSafe(Paths::PersistentData(), folder.substr(1) + "/" + id + ".png");
  if (!path || !WriteWhole(*path, r.body)) {
    LogWarning("more games: picture " + id + " could not be saved");
    return false;
  }
  return true;
}

// The counter is held by reference until the answer comes, so it must be a member of this object,
// not a local of the caller.
void moreInfo::Download(const std::string& texname, const std::string& serverFolder,
                        const std::string& localFolder, int& saved) {
  if (!IsPlainMoreId(texname) || TexUrl.empty()) return;
  const std::string url = TexUrl + serverFolder + "/" + texname + ".png";
  world().Service<WebRequests>().Get(url, Limits(), [this, texname, localFolder, &saved](const WebResponse& r) {
    if (!SavePicture(r, localFolder, texname)) return;
    ++saved;
    // Checked after icons too: the last picture to arrive may be an icon.
    CheckComplete();
  }, this);
}

void moreInfo::SaveLogotoLocalPath(const std::string& texname) { Download(texname, logopath, savelogoPath, logoTexNum); }

void moreInfo::SaveBgtoLocalPath(const std::string& texname) { Download(texname, bgpath, savebgPath, bgTexNum); }

void moreInfo::CheckComplete() {
  // With 3 entries this passes at 3 icons and 3 pictures, while 3 and 2 return here. One picture
  // that is not saved thus keeps the whole list from counting as complete.
  if (bgTexNum != logoTexNum || bgTexNum != totalTexNum) return;
  Log("DownLoadFinfished------------");
  const auto path = Paths::JoinSafe(Paths::PersistentData(), localTxTpath.substr(1));
  if (!path || !WriteWhole(*path, jsonStr)) {
    LogWarning("more games: the list could not be saved; it is fetched again next time");
    return;
  }
  isFinishUpdate = true;
  // Stored only after the list is on disk: with the version saved first, a failed write would make
  // OnList skip the downloads next time.
  Prefs::Shared().SetString("MoreVersion", VersionStr);
}

}  // namespace bs
