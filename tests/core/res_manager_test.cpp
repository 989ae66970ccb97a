#include "core/res_manager.h"

#include <gtest/gtest.h>

#include "engine/storage/paths.h"

namespace bs {
namespace {

// The table is fixed on first use; this is the only test touching it.
TEST(ResManager, PathsAreFolderPlusSlashAndFileUrls) {
  Paths::SetStreamingAssets("/tmp/bs_sa");
  Paths::SetPersistentData("/tmp/bs_pd");
  Paths::SetTemporaryCache("/tmp/bs_tc");
  EXPECT_EQ(ResManager::streamingAssetPath(), "/tmp/bs_sa/");
  EXPECT_EQ(ResManager::persistentDataPath(), "file:///tmp/bs_pd/");
  EXPECT_EQ(ResManager::temporaryCachePath(), "file:///tmp/bs_tc/");
  // Later overrides do not change it.
  Paths::SetStreamingAssets("/elsewhere");
  EXPECT_EQ(ResManager::streamingAssetPath(), "/tmp/bs_sa/");
  Paths::ResetOverrides();
}

}  // namespace
}  // namespace bs
