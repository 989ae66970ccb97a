// The scene catalogue: any text is read line by line; every bundle name kept
// stays inside the bundle folder, and loading what it lists fails cleanly.
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/game_world.h"
#include "core/resources_manager.h"
#include "engine/core/world.h"
#include "engine/storage/paths.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  bs::fuzz::Quiet();
  // An empty bundle folder: the common bundles the catalogue names are missing.
  std::filesystem::create_directories(bs::fuzz::Scratch("catalogue") / "AssetBundle" / "SceneInfor");
  bs::Paths::SetStreamingAssets(bs::fuzz::Scratch("catalogue").string());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bs::World world;
  world.setDrawing(false);
  bs::SetGameWorld(&world);
  auto* rm = world.CreateObject("ResourcesManager")->AddComponent<bs::ResourcesManager>();
  rm->ReadCatalogue(std::string(reinterpret_cast<const char*>(data), size));
  for (const auto& [scene, entry] : rm->sceneMap) {
    for (const auto& n : entry.prefabName) BS_FUZZ_CHECK(bs::Paths::IsSafeRelative(n));
    for (const auto& n : entry.resName) BS_FUZZ_CHECK(bs::Paths::IsSafeRelative(n));
  }
  for (int i = 0; i < 3; ++i) world.Step(1.f / 60);
  world.Clear();
  bs::SetGameWorld(nullptr);
  return 0;
}
