/*
 * Writes a 44-byte WAV header by hand, then the samples one by one.
 */
#include "tests/support/sound_files.h"

#include <cmath>
#include <cstdint>
#include <fstream>

namespace bs::test {

void WriteSineWav(const std::filesystem::path& path, double seconds, int rate) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  // Partial frames are dropped: 0.5 s at 22050 Hz gives 11025 frames, hence 22050 data bytes.
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  const std::uint32_t dataBytes = frames * 2;
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes, so 44 - 8 = 36 plus the samples.
  u32(36 + dataBytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate) * 2);
  // Bytes per frame, one 2-byte sample, then bits per sample.
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(dataBytes);
  for (std::uint32_t i = 0; i < frames; ++i)
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 2 * 3.14159265 * 440 / rate))));
}

}  // namespace bs::test
