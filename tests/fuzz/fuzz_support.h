// What the fuzz harnesses share: a scratch folder of their own, writing an
// input to a file for readers that only read files, and a check that stops
// the run (a finding) when a reader breaks a promise it makes.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"

namespace bs::fuzz {

/// A folder for this process, made on first use and emptied by nobody (the
/// harness overwrites its files input after input).
inline const std::filesystem::path& Scratch(const char* target) {
  static const std::filesystem::path dir = [target] {
    auto d = std::filesystem::temp_directory_path() / ("bs_fuzz_" + std::string(target) + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

inline void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

/// Log lines cost more than most inputs; a harness reads quietly.
inline void Quiet() { SetLogToStderr(false); }

/// A broken promise of the reader under test: reported and the run stops.
#define BS_FUZZ_CHECK(cond)                                                              \
  do {                                                                                   \
    if (!(cond)) {                                                                       \
      std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)

}  // namespace bs::fuzz
