// The wardrobe store: the seven boys' records and their save file
// (persistent data + "/GameProto.txt", raw protobuf bytes of one DressPerson).
//
// Saving replaces the file atomically (write beside it, flush, rename), so a
// process killed mid-save keeps the previous band. A file that cannot be
// decoded is repaired: the records that can still be read are kept in their
// slots and the rest start fresh. The repaired file is written first; only
// then is the damaged one kept aside under a new name. When the repaired file
// cannot be written (a full disk), the damaged one stays in place, the band
// plays from memory and the next save tries again. A file with no readable
// record is moved aside and the band starts fresh.
#pragma once
#include <string>

#include "PlayersData.pb.h"

namespace bs {

class PlayersDataManager {
 public:
  /// Loads the save file, or creates it empty when there is none.
  PlayersDataManager();

  /// The save file's path.
  std::string ProtoPath;
  /// Whether the file existed (and held a band) when the manager was created.
  bool HaveDatas = false;

  DressPerson& data() { return data_; }
  const DressPerson& data() const { return data_; }
  void set_data(const DressPerson& d) { data_ = d; }

  /// Writes the whole list to the file; false (and a log line) on failure,
  /// leaving the previous file in place.
  bool SaveData();

  /// Number of slots in the band.
  static constexpr int kSlots = 7;
  /// A fresh record for slot `index` (only its dressNum set).
  static DressData FreshRecord(int index);

 private:
  void Recover(const std::string& bytes);
  void KeepDamagedCopy(bool replaced);
  DressPerson data_;
  std::string damaged_;       // bytes of a repaired file not yet replaced on disk
  std::string damagedAside_;  // its second name while the replacement is written
};

}  // namespace bs
