// Runs a fuzz harness over files without libFuzzer, so an ordinary build and
// its test run replay the seed corpus and every reproducer:
//   fuzz_<target>_replay FILE_OR_FOLDER...
// Like libFuzzer, an allocation larger than the limit is a finding (the
// program links with --wrap for malloc, calloc and realloc).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

extern "C" {
void* __real_malloc(std::size_t size);
void* __real_calloc(std::size_t n, std::size_t size);
void* __real_realloc(void* p, std::size_t size);
}

namespace {

// libFuzzer's default limit: a malloc over 2 GiB is reported as a finding.
constexpr std::size_t kMallocLimit = std::size_t(2048) << 20;
const char* g_current = "(none)";

[[noreturn]] void TooLarge(std::size_t size) {
  std::fprintf(stderr, "replay: %s asks for %zu bytes in one allocation (limit %zu)\n", g_current, size,
               kMallocLimit);
  std::abort();
}

}  // namespace

extern "C" {
void* __wrap_malloc(std::size_t size) {
  if (size >= kMallocLimit) TooLarge(size);
  return __real_malloc(size);
}
void* __wrap_calloc(std::size_t n, std::size_t size) {
  if (size && n >= kMallocLimit / size) TooLarge(n * size);
  return __real_calloc(n, size);
}
void* __wrap_realloc(void* p, std::size_t size) {
  if (size >= kMallocLimit) TooLarge(size);
  return __real_realloc(p, size);
}
}

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  std::vector<std::filesystem::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path p(argv[i]);
    if (std::filesystem::is_directory(p)) {
      for (const auto& e : std::filesystem::recursive_directory_iterator(p))
        if (e.is_regular_file()) files.push_back(e.path());
    } else if (std::filesystem::is_regular_file(p)) {
      files.push_back(p);
    } else {
      std::fprintf(stderr, "replay: no such file or folder: %s\n", argv[i]);
      return 2;
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "replay: no inputs given\n");
    return 2;
  }
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string name = f.string();
    g_current = name.c_str();
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  std::printf("replay: %zu input(s) ran cleanly\n", files.size());
  return 0;
}
