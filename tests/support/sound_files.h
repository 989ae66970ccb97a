// Sound files for tests that need real clips on disk: only their length
// matters to the game's audio, so one writer serves every test.
#pragma once
#include <filesystem>

namespace bs::test {

/// Writes a mono 16-bit PCM WAV of a 440 Hz sine, `seconds` long, creating
/// the folders on the way.
void WriteSineWav(const std::filesystem::path& path, double seconds, int rate = 22050);

}  // namespace bs::test
