#include "core/players_data_manager.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/storage/file_writer.h"
#include "engine/storage/paths.h"

namespace bs {
namespace fs = std::filesystem;
using google::protobuf::internal::WireFormatLite;

namespace {
std::string SetAside(const std::string& path) {
  std::string stamp = WallClock::Now().Format();
  for (char& c : stamp)
    if (c == '/' || c == ' ' || c == ':') c = '-';
  std::string aside = path + ".damaged-" + stamp;
  std::error_code ec;
  fs::rename(path, aside, ec);
  return ec ? std::string() : aside;
}
}  // namespace

DressData PlayersDataManager::FreshRecord(int index) {
  DressData d;
  d.set_dressnum(index);
  return d;
}

PlayersDataManager::PlayersDataManager() {
  const std::string dir = Paths::PersistentData();
  Paths::EnsureDir(dir);
  ProtoPath = dir + "/GameProto.txt";
  std::error_code ec;
  if (fs::exists(ProtoPath, ec)) {
    Log("====================> else");
    HaveDatas = true;
    std::ifstream in(ProtoPath, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string bytes = ss.str();
    if (bytes.empty()) {
      // Created on a first launch that ended before its seeding save.
      HaveDatas = false;
    } else if (!data_.ParseFromString(bytes) || data_.person_size() < kSlots) {
      Recover(bytes);
    }
  } else {
    Log("====================> if");
    std::ofstream(ProtoPath, std::ios::binary).close();
    HaveDatas = false;
  }
}

void PlayersDataManager::Recover(const std::string& bytes) {
  // Pull out every record that still decodes, even when the list as a whole does not.
  std::vector<DressData> found;
  google::protobuf::io::CodedInputStream in(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                            static_cast<int>(bytes.size()));
  for (;;) {
    std::uint32_t tag = in.ReadTag();
    if (tag == 0) break;
    if (WireFormatLite::GetTagFieldNumber(tag) == 1 &&
        WireFormatLite::GetTagWireType(tag) == WireFormatLite::WIRETYPE_LENGTH_DELIMITED) {
      std::string entry;
      std::uint32_t len = 0;
      if (!in.ReadVarint32(&len) || !in.ReadString(&entry, static_cast<int>(len))) break;
      DressData d;
      if (d.ParseFromString(entry)) found.push_back(std::move(d));
    } else if (!WireFormatLite::SkipField(&in, tag)) {
      break;
    }
  }

  const std::string aside = SetAside(ProtoPath);
  LogError("wardrobe file " + ProtoPath + " is damaged or incomplete; kept aside as " +
           (aside.empty() ? std::string("(could not move it)") : aside) + "; " + std::to_string(found.size()) +
           " record(s) recovered");

  data_.Clear();
  if (found.empty()) {
    // Nothing readable: start as on a first launch.
    std::ofstream(ProtoPath, std::ios::binary).close();
    HaveDatas = false;
    return;
  }
  // Recovered records go back to their own slots; slots nobody claims start fresh.
  std::vector<DressData> slots(kSlots);
  std::vector<bool> taken(kSlots, false);
  std::vector<DressData> homeless;
  for (auto& d : found) {
    int at = d.dressnum();
    if (at >= 0 && at < kSlots && !taken[static_cast<std::size_t>(at)]) {
      slots[static_cast<std::size_t>(at)] = std::move(d);
      taken[static_cast<std::size_t>(at)] = true;
    } else {
      homeless.push_back(std::move(d));
    }
  }
  for (auto& d : homeless) {
    for (int i = 0; i < kSlots; ++i) {
      if (!taken[static_cast<std::size_t>(i)]) {
        d.set_dressnum(i);
        slots[static_cast<std::size_t>(i)] = std::move(d);
        taken[static_cast<std::size_t>(i)] = true;
        break;
      }
    }
  }
  for (int i = 0; i < kSlots; ++i) {
    if (!taken[static_cast<std::size_t>(i)]) slots[static_cast<std::size_t>(i)] = FreshRecord(i);
    *data_.add_person() = std::move(slots[static_cast<std::size_t>(i)]);
  }
  HaveDatas = true;
  SaveData();
}

bool PlayersDataManager::SaveData() {
  Log("----------------SaveData");
  std::string bytes;
  if (!data_.SerializeToString(&bytes)) {
    LogError("cannot encode the wardrobe");
    return false;
  }
  // A crash or a full disk leaves the old band or the new one, never half of it.
  if (std::string why; !ReplaceFile(ProtoPath, bytes, &why)) {
    LogError("cannot write the wardrobe file: " + why);
    return false;
  }
  return true;
}

}  // namespace bs
