// moreInfo: loads the studio's more-games list and its pictures.
//
// When it starts it asks the list server (a setting; https only) for the
// list. A list whose version differs from the one whose pictures were all
// saved ("MoreVersion") has every icon and picture downloaded into private
// storage; once the last arrives, the list is saved beside them as the local
// copy and the version stored. The panel (moreController) reads the loader's
// state when it starts. With no server set, nothing is requested at all and
// the panel keeps to its last complete copy or the list built into the game.
//
// Nothing about the player is sent; answers are taken only within the web
// limits (timeouts, a size cap, verified TLS) and only as a list of plain ids.
#pragma once
#include <string>

#include "engine/core/object.h"
#include "engine/web/web_requests.h"

namespace bs {

class moreInfo final : public Component {
  BS_COMPONENT(moreInfo)
 public:
  /// The last created loader (null once it is destroyed).
  static moreInfo* instance;
  /// The local copy matches the server's list.
  bool isFinishUpdate = false;
  /// The local list file below private storage.
  static std::string localTxTpath;
  static const std::string savelogoPath;
  static const std::string savebgPath;
  /// Picture folders on the server (the platform name is appended at start).
  std::string logopath = "/MoreImage/logo";
  std::string bgpath = "/MoreImage/bg";
  /// The list's address; empty while no server is set.
  std::string txtUrl;
  /// The server's picture root.
  static std::string TexUrl;
  int totalTexNum = 0;
  int bgTexNum = 0;
  int logoTexNum = 0;
  std::string jsonStr;
  std::string VersionStr;

  /// Asks for the list and starts the downloads it calls for.
  void GetMoreInfo();
  /// Downloads one icon / picture into private storage.
  void SaveLogotoLocalPath(const std::string& texname);
  void SaveBgtoLocalPath(const std::string& texname);

  /// The limits every request of the loader runs with.
  static WebLimits& Limits();

 protected:
  void OnCreate() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnList(const WebResponse& r);
  // Saves a downloaded picture; false when the answer is incomplete or not a PNG.
  bool SavePicture(const WebResponse& r, const std::string& folder, const std::string& id);
  void CheckComplete();
  // Fetches one picture into `localFolder`, counting it in `saved` once kept.
  void Download(const std::string& texname, const std::string& serverFolder, const std::string& localFolder,
                int& saved);
};

}  // namespace bs
