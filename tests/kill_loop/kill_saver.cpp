// The saver of the kill loop (run.sh): saves the band and the preferences over
// and over in one data folder until it is killed. With --check it reports
// whether what a kill left behind is whole: the wardrobe file decodes with
// seven records and the preferences database passes its integrity check.
//   kill_saver DIR          save forever
//   kill_saver --check DIR  exit 0 when the folder is whole, 1 otherwise
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "core/players_data_manager.h"
#include "engine/core/log.h"
#include "engine/storage/paths.h"
#include "engine/storage/prefs.h"

namespace {

int Check(const std::string& dir) {
  int bad = 0;
  std::ifstream in(dir + "/GameProto.txt", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  DressPerson band;
  if (!in || !band.ParseFromString(ss.str()) || band.person_size() != bs::PlayersDataManager::kSlots) {
    std::printf("wardrobe file does not decode with seven records (%d)\n", band.person_size());
    ++bad;
  }
  sqlite3* db = nullptr;
  std::string verdict = "(not opened)";
  if (sqlite3_open_v2((dir + "/prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  if (verdict != "ok") {
    std::printf("preferences database: %s\n", verdict.c_str());
    ++bad;
  }
  return bad ? 1 : 0;
}

[[noreturn]] void SaveForever(const std::string& dir) {
  bs::SetLogToStderr(false);
  bs::Paths::SetPersistentData(dir);
  bs::Prefs::Shared().Open(dir + "/prefs.db");
  bs::PlayersDataManager band;
  if (!band.HaveDatas || band.data().person_size() < bs::PlayersDataManager::kSlots) {
    band.data().Clear();
    for (int i = 0; i < bs::PlayersDataManager::kSlots; ++i)
      *band.data().add_person() = bs::PlayersDataManager::FreshRecord(i);
  }
  for (unsigned n = 0;; ++n) {
    DressData& boy = *band.data().mutable_person(static_cast<int>(n % bs::PlayersDataManager::kSlots));
    boy.set_hasdressed(true);
    boy.set_boyname("Boy " + std::to_string(n));
    boy.set_hatnum(static_cast<int>(n % 40));
    band.SaveData();
    bs::Prefs::Shared().SetInt("GoldNum", static_cast<int>(n));
    bs::Prefs::Shared().SetString("LastBoy" + std::to_string(n % 16), boy.boyname());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--check") return Check(argv[2]);
  if (argc == 2) SaveForever(argv[1]);
  std::fprintf(stderr, "usage: kill_saver DIR | kill_saver --check DIR\n");
  return 2;
}
