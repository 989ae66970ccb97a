// ResManager: the path table the audio player uses to fetch files from the
// streamed-assets folder, plus the saved-data and cache folders in the same
// "URL-ish" form. Values are computed once, on first use, from engine Paths;
// overrides set on Paths after that first use are not seen here.
#pragma once
#include <string>

namespace bs {

class ResManager {
 public:
  /// The streamed-assets folder followed by "/".
  static const std::string& streamingAssetPath();
  /// "file://" + the saved-data folder + "/".
  static const std::string& persistentDataPath();
  /// "file://" + the temporary cache folder + "/".
  static const std::string& temporaryCachePath();
};

}  // namespace bs
