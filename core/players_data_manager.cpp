#include "core/players_data_manager.h"

#include <unistd.h>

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
// A free name beside `path` for a damaged file, stamped with the wall clock.
std::string AsideName(const std::string& path) {
  std::string stamp = WallClock::Now().Format();
  for (char& c : stamp)
    if (c == '/' || c == ' ' || c == ':') c = '-';
  const std::string base = path + ".damaged-" + stamp;
  std::string aside = base;
  std::error_code ec;
  for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
  return aside;
}

std::string SetAside(const std::string& path) {
  const std::string aside = AsideName(path);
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

  data_.Clear();
  if (found.empty()) {
    // Nothing readable: start as on a first launch. Moving the file needs no space.
    const std::string aside = SetAside(ProtoPath);
    LogError("wardrobe file " + ProtoPath + " cannot be read; kept aside as " +
             (aside.empty() ? std::string("(could not move it)") : aside) + "; the band starts fresh");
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
  LogError("wardrobe file " + ProtoPath + " is damaged or incomplete; " + std::to_string(found.size()) +
           " record(s) recovered");
  // The damaged file stays where it is until the repaired one has replaced it.
  damaged_ = bytes;
  if (!SaveData())
    LogError("the repaired wardrobe could not be written; " + ProtoPath +
             " is left as it was and the band plays from memory");
}

void PlayersDataManager::KeepDamagedCopy(bool replaced) {
  // Before the replacement a second name keeps the old bytes without using
  // space; after it (no links on this disk) they are written out again.
  if (!replaced) {
    damagedAside_ = AsideName(ProtoPath);
    if (::link(ProtoPath.c_str(), damagedAside_.c_str()) != 0) damagedAside_.clear();
    return;
  }
  if (damagedAside_.empty()) {
    const std::string aside = AsideName(ProtoPath);
    if (ReplaceFile(aside, damaged_)) damagedAside_ = aside;
  }
  LogError("the damaged wardrobe file is kept aside as " +
           (damagedAside_.empty() ? std::string("(could not copy it)") : damagedAside_));
  damaged_.clear();
  damagedAside_.clear();
}

bool PlayersDataManager::SaveData() {
  Log("----------------SaveData");
  std::string bytes;
  if (!data_.SerializeToString(&bytes)) {
    LogError("cannot encode the wardrobe");
    return false;
  }
  if (!damaged_.empty()) KeepDamagedCopy(false);
  // A crash or a full disk leaves the old band or the new one, never half of it.
  if (std::string why; !ReplaceFile(ProtoPath, bytes, &why)) {
    LogError("cannot write the wardrobe file: " + why);
    if (!damagedAside_.empty()) {
      std::error_code ec;
      fs::remove(damagedAside_, ec);  // the damaged file is still in its place
      damagedAside_.clear();
    }
    return false;
  }
  if (!damaged_.empty()) KeepDamagedCopy(true);
  return true;
}

}  // namespace bs
