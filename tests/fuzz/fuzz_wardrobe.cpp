// The wardrobe file: whatever is on disk, the game starts with either a fresh
// band or a band of at least seven records, and what it then saves reads back.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/players_data_manager.h"
#include "engine/storage/paths.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  bs::fuzz::Quiet();
  bs::Paths::SetPersistentData((bs::fuzz::Scratch("wardrobe") / "data").string());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto dir = bs::fuzz::Scratch("wardrobe") / "data";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  bs::fuzz::WriteFile(dir / "GameProto.txt", data, size);
  bs::PlayersDataManager m;
  if (!m.HaveDatas) return 0;
  BS_FUZZ_CHECK(m.data().person_size() >= bs::PlayersDataManager::kSlots);
  BS_FUZZ_CHECK(m.SaveData());
  std::ifstream in(m.ProtoPath, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  DressPerson back;
  BS_FUZZ_CHECK(back.ParseFromString(ss.str()));
  BS_FUZZ_CHECK(back.person_size() == m.data().person_size());
  return 0;
}
