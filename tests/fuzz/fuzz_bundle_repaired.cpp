// Bundles with their checksums repaired, so mutations reach the table and payloads.
#include "tests/fuzz/bundle_reader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  bs::fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return bs::fuzz::ReadBundle(data, size, true, "bundle_repaired");
}
