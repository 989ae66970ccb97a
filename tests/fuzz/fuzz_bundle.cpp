// Bundles as found on disk: most mutations stop at a checksum.
#include "tests/fuzz/bundle_reader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  bs::fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return bs::fuzz::ReadBundle(data, size, false, "bundle");
}
